/*
 * Writes the core's WebAssembly, the file named by the one argument, as
 * JavaScript: var wasm = its bytes in base64, which api.js compiles.  The
 * module carries it inline, so that the page works opened from disk,
 * where nothing can be fetched.
 */
var bytes = require("fs").readFileSync(process.argv[2]);
process.stdout.write("var wasm = \"" + bytes.toString("base64") + "\";\n");
