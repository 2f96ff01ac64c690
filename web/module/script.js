/*
 * The module as radix68.js, which the build wraps as a script that
 * defines radix68 and nothing else when a script element loads it, and
 * is what node's require() returns (CMakeLists.txt).
 */
import { make } from "./api.js";
import { compiled, C } from "./core.js";

export default make(compiled, C);
