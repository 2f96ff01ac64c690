/*
 * The module as radix68.mjs, an ES module: radix68 is the default export,
 * and each of its parts a named one.
 */
import { make } from "./api.js";
import { compiled, C } from "./core.js";

var radix68 = make(compiled, C);
export default radix68;
export var convert = radix68.convert, layout = radix68.layout,
    alphabet = radix68.alphabet, reasons = radix68.reasons,
    limits = radix68.limits;
