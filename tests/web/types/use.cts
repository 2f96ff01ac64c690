// The package's declarations as CommonJS uses them.
import radix68 = require("radix68");

const r = radix68.convert("FF.8", 16, 10, { digits: 3 });
const exact: string | undefined = r.error ? undefined : r.exact;
console.log(exact, radix68.layout(2));
// @ts-expect-error: layout takes a number.
radix68.layout("x");
