// Converts what standard input asks, one JSON object a line, {n, i, o,
// opts}, with the page's module, and writes each result as a JSON line,
// with the results of every output base in results.
// Usage: node module.js MODULE
"use strict";
const radix68 = require(require("path").resolve(process.argv[2]));
const lines = require("fs").readFileSync(0, "utf8").split("\n");
const out = [];
for (const line of lines) {
	if (line === "")
		continue;
	const q = JSON.parse(line);
	out.push(JSON.stringify(radix68.convert(q.n, q.i, q.o, q.opts)));
}
process.stdout.write(out.join("\n") + "\n");
