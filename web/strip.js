/*
 * Writes a file of the page without its comments, blank lines and the
 * spaces and tabs that begin a line, and in a style sheet the space after
 * a property's colon and before a brace, as the page is built: every browser
 * that opens the page loads it, and the comments and the indentation are
 * for the sources.  Only the comments of this project's style are taken:
 * a block on lines of its own, and one at the end of a line of code.
 * Nothing else changes: the sources have no string that runs on over a
 * line, so a line that is kept means what it did; the browser test runs
 * on what this writes.
 * Usage: node strip.js FILE
 */
"use strict";

var fs = require("fs");

var lines = fs.readFileSync(process.argv[2], "utf8").split("\n");
var out = [], inside = false, css = /\.css$/.test(process.argv[2]);

lines.forEach(function (line) {
	if (inside) {
		var end = line.indexOf("*/");
		if (end < 0)
			return;
		inside = false;
		line = line.slice(end + 2);
	} else {
		var open = /^\s*\/\*/.exec(line);
		if (open) {
			var close = line.indexOf("*/", open[0].length);
			if (close < 0) {
				inside = true;
				return;
			}
			line = line.slice(close + 2);
		}
	}
	/* A comment that ends a line of code, with nothing after it. */
	line = line.replace(/\s*\/\*(?:[^*]|\*(?!\/))*\*\/\s*$/, "");
	line = line.replace(/^[ \t]+/, "");
	/* In a style sheet, the space after a property's colon and before
	 * a block's brace go too. */
	if (css)
		line = line.replace(/^([a-z-]+): /, "$1:").replace(/ \{$/, "{");
	if (line.trim() !== "")
		out.push(line);
});
process.stdout.write(out.join("\n") + "\n");
