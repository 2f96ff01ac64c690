// Misuses that tsc must report at the option or argument at fault: each
// line names, after "at:", the word its error must point at.
import { convert } from "radix68";

convert("10", 10, 16, { widht: 8 }); // at: widht
convert("10", 10, 16, { width: "8" }); // at: width
convert("10", 10, [2, 16], { gruop: 4 }); // at: gruop
convert("10", 10, 16, { group: "4" }); // at: group
convert("10", 10, 16, { float: "80" }); // at: float
convert("10", 10, 16, { float: "x86" }); // at: float
