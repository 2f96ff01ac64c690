// The module as its users meet it, from the package that make web packs:
// its declarations checked by tsc (types/, where each misuse marked
// @ts-expect-error must be refused); require() and import giving the same
// converter; a script element's global, radix68, and no other; and the
// edges of its arguments, each a TypeError or a result with an error, as
// the README says.  Expected values are worked out by hand.
// Usage: node package.js TARBALL TSC
"use strict";
const assert = require("assert");
const cp = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const vm = require("vm");

const [tarball, tsc] = process.argv.slice(2).map((p) => path.resolve(p));
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "radix68-package-"));
let failed = 0;

/*
 * An example of the README made a check: each statement whose comment
 * is a value on one line, a string or an array, is checked to give it;
 * the others only run.
 */
function checked(code) {
	const out = ["/** @param {unknown} got @param {unknown} want */",
	    "function check(got, want) {",
	    "\tif (JSON.stringify(got) !== JSON.stringify(want))",
	    "\t\tthrow new Error(JSON.stringify(got) + \", not \" +",
	    "\t\t    JSON.stringify(want));", "}"];
	let statement = [];
	for (const line of code.split("\n")) {
		const at = line.indexOf("//");
		const text = at < 0 ? line : line.slice(0, at);
		const said = at < 0 ? "" : line.slice(at + 2).trim();
		if (text.trim() === "" && statement.length === 0) {
			out.push(line);
			continue;
		}
		statement.push(text);
		if (!/;\s*$/.test(text))
			continue;
		const whole = statement.join("\n").replace(/;\s*$/, "");
		statement = [];
		let want;
		try {
			want = /^["[]/.test(said) ? JSON.parse(said) : undefined;
		} catch (e) {
			want = undefined;
		}
		out.push(want === undefined || /^\s*import /.test(whole) ||
		    /^\s*const /.test(whole) ? whole + ";" : "check(" + whole +
		    ", " + JSON.stringify(want) + ");");
	}
	return out.join("\n") + "\n";
}

function row(name, run) {
	try {
		run();
		console.log("ok    " + name);
	} catch (e) {
		failed++;
		console.log("FAIL  " + name + ": " + e.message);
	}
}

try {
	const pkg = path.join(dir, "node_modules", "radix68");
	fs.mkdirSync(pkg, { recursive: true });
	cp.execFileSync("tar", ["xzf", tarball, "-C", pkg,
	    "--strip-components=1"]);
	for (const f of fs.readdirSync(path.join(__dirname, "types")))
		fs.copyFileSync(path.join(__dirname, "types", f),
		    path.join(dir, f));

	row("the declarations, checked by tsc", () => {
		const r = cp.spawnSync(process.execPath, [tsc, "-p", dir],
		    { encoding: "utf8" });
		assert.strictEqual(r.status, 0, r.stdout + r.stderr);
	});

	row("the README's examples pass tsc --strict and give what they " +
	    "say", () => {
		const md = fs.readFileSync(path.join(pkg, "README.md"), "utf8");
		const blocks = [...md.matchAll(/```js\n([\s\S]*?)```/g)]
		    .map((m) => m[1]);
		assert.strictEqual(blocks.length, 2);
		const files = blocks.map((b, k) => "readme" + k +
		    (/^import /m.test(b) ? ".mjs" : ".cjs"));
		blocks.forEach((b, k) => fs.writeFileSync(path.join(dir,
		    files[k]), checked(b)));
		fs.writeFileSync(path.join(dir, "readme.json"), JSON.stringify({
		    compilerOptions: { module: "nodenext",
		    moduleResolution: "nodenext", target: "es2020", strict: true,
		    noEmit: true, allowJs: true, checkJs: true, types: [] },
		    files: files }));
		const r = cp.spawnSync(process.execPath, [tsc, "-p",
		    path.join(dir, "readme.json"), "--pretty", "false"],
		    { encoding: "utf8" });
		assert.strictEqual(r.status, 0, r.stdout + r.stderr);
		for (const f of files)
			cp.execFileSync(process.execPath, [path.join(dir, f)],
			    { cwd: dir, encoding: "utf8" });
	});

	row("the tarball has its licence, README and changes", () => {
		for (const f of ["LICENSE", "README.md", "CHANGELOG.md"])
			assert.ok(fs.statSync(path.join(pkg, f)).size > 0, f);
		assert.match(fs.readFileSync(path.join(pkg, "LICENSE"), "utf8"),
		    /^Copyright \(c\) \d{4} /);
		const json = JSON.parse(fs.readFileSync(path.join(pkg,
		    "package.json"), "utf8"));
		assert.strictEqual(json.license, "ISC");
		assert.ok(json.bugs && json.bugs.email, "bugs");
		assert.match(fs.readFileSync(path.join(pkg, "README.md"),
		    "utf8"), /^npm install radix68$/m);
	});

	row("tsc reports a misspelt or mistyped option at that option", () => {
		// wrong.mts on its own: each line's error at the word its
		// comment names, and no other error.
		const conf = JSON.parse(fs.readFileSync(path.join(dir,
		    "tsconfig.json"), "utf8"));
		conf.files = ["wrong.mts"];
		fs.writeFileSync(path.join(dir, "wrong.json"),
		    JSON.stringify(conf));
		const r = cp.spawnSync(process.execPath, [tsc, "-p",
		    path.join(dir, "wrong.json"), "--pretty", "false"],
		    { encoding: "utf8" });
		const got = r.stdout.split("\n").filter((l) => l !== "")
		    .map((l) => /wrong\.mts\((\d+),(\d+)\)/.exec(l))
		    .map((m) => m && m[1] + ":" + m[2]);
		const want = [];
		fs.readFileSync(path.join(dir, "wrong.mts"), "utf8").split("\n")
		    .forEach((line, i) => {
			const m = /\/\/ at: (\w+)$/.exec(line);
			if (m)
				want.push(i + 1 + ":" + (line.indexOf(m[1]) + 1));
		});
		assert.strictEqual(want.length, 6);
		assert.deepStrictEqual(got, want, r.stdout);
	});

	row("require() and import give one converter", () => {
		const script = `
			import radix68, { convert, layout, alphabet, reasons }
			    from "radix68";
			import { createRequire } from "module";
			const cjs = createRequire(import.meta.url)("radix68");
			const a = convert("255.5", 10, 16), b = cjs.convert("255.5",
			    10, 16);
			if (a.exact !== "FF.8" || b.exact !== "FF.8" ||
			    radix68.layout !== layout || typeof cjs.layout !==
			    "function" || !Object.isFrozen(radix68) ||
			    alphabet.length !== 68 || alphabet[67] !== "z" ||
			    cjs.alphabet !== alphabet || reasons.join() !== cjs.reasons.join() ||
			    !Object.isFrozen(reasons) || reasons[0] !== "empty")
				process.exit(1);`;
		fs.writeFileSync(path.join(dir, "both.mjs"), script);
		cp.execFileSync(process.execPath, [path.join(dir, "both.mjs")]);
	});

	row("reasons: each kind once, and each a Kind of the declarations",
	    () => {
		const { reasons } = require(pkg);
		const d = fs.readFileSync(path.join(pkg, "radix68.d.ts"), "utf8");
		const kinds = /type Kind =([^;]*);/.exec(d)[1].match(/"\w+"/g)
		    .map((k) => JSON.parse(k));
		assert.deepStrictEqual([...new Set(reasons)], reasons);
		assert.deepStrictEqual([...reasons].sort(), [...kinds].sort());
	});

	row("a script element defines radix68 and nothing else", () => {
		const code = fs.readFileSync(path.join(pkg, "radix68.js"),
		    "utf8");
		const page = vm.createContext({ WebAssembly, TextEncoder,
		    TextDecoder, atob });
		const before = Object.getOwnPropertyNames(page);
		vm.runInContext(code, page);
		const added = Object.getOwnPropertyNames(page).filter((k) =>
		    !before.includes(k));
		assert.deepStrictEqual(added, ["radix68"]);
		assert.strictEqual(vm.runInContext(
		    "radix68.convert('1000.5', 10, 68).exact", page), "Eg.Y");
	});

	const radix68 = require(pkg);
	const thrown = [
		["a number as the numeral", () => radix68.convert(255, 16, 10)],
		["null as the numeral", () => radix68.convert(null, 10, 16)],
		["a string as the input base", () => radix68.convert("10", "10",
		    16)],
		["a string among the output bases", () => radix68.convert("10",
		    10, [16, "2"])],
		["a string as digits", () => radix68.convert("1", 10, 16,
		    { digits: "3" })],
		["a number as signed", () => radix68.convert("1", 10, 16,
		    { width: 8, signed: 1 })],
		["options that are no object", () => radix68.convert("1", 10,
		    16, 5)],
		["a string as layout()'s base", () => radix68.layout("x")],
		["a group of a string that is no word it knows", () =>
		    radix68.convert("1", 10, 16, { group: "4" })],
	];
	for (const [name, call] of thrown)
		row("TypeError: " + name, () => assert.throws(call, TypeError));
	row("TypeError: options it does not know, named", () => {
		assert.throws(() => radix68.convert("1", 10, 16, { widht: 8,
		    width: 8, Group: 4 }), { name: "TypeError", message:
		    /^no option widht, no option Group; the options are digits, /
		});
		// Inherited names are not options: only the object's own.
		assert.strictEqual(radix68.convert("1", 10, 16,
		    Object.create({ widht: 8 })).exact, "1");
	});
	row("group \"auto\" and \"none\"", () => {
		const auto = radix68.convert("4294967295", 10, [2, 10, 16, 36],
		    { group: "auto" }).results.map((r) => r.exact);
		assert.deepStrictEqual(auto, ["1111'1111'1111'1111'1111'1111'" +
		    "1111'1111", "4'294'967'295", "FFFF'FFFF", "1Z141Z3"]);
		assert.strictEqual(radix68.convert("65535", 10, 16,
		    { group: "none" }).exact, "FFFF");
	});
	row("every error has an index: a base beyond the width", () => {
		const r = radix68.convert("256", 10, [16, 2], { width: 8 });
		assert.deepStrictEqual(r.results[0].error, { kind: "range",
		    index: -1, message: r.results[0].error.message });
	});

	const refused = [
		["layout(1)", () => radix68.layout(1), "outbase",
		    "output base must be 2 to 68: 1"],
		["layout(69)", () => radix68.layout(69), "outbase",
		    "output base must be 2 to 68: 69"],
		["layout(2.5)", () => radix68.layout(2.5), "outbase",
		    "output base must be 2 to 68: not a whole number"],
		["input base 1", () => radix68.convert("1", 1, 16), "inbase",
		    "input base must be 2 to 68: 1"],
		["output base NaN", () => radix68.convert("1", 10, NaN),
		    "outbase", "output base must be 2 to 68: not a whole number"],
		// A whole number out of range is named, as the command line
		// names it; one past 64 bits, at the end of 64 bits.
		["output base 2^32 + 16", () => radix68.convert("1", 10,
		    2 ** 32 + 16), "outbase",
		    "output base must be 2 to 68: 4294967312"],
		["output base 99999999999", () => radix68.convert("1", 10,
		    99999999999), "outbase",
		    "output base must be 2 to 68: 99999999999"],
		["output base -2", () => radix68.convert("1", 10, -2),
		    "outbase", "output base must be 2 to 68: -2"],
		["width -8", () => radix68.convert("1", 10, 16, { width: -8 }),
		    "width", "width must be 1 to 65536 bits: -8"],
		["output base 1e30", () => radix68.convert("1", 10, 1e30),
		    "outbase", "output base must be 2 to 68: 9223372036854775807"],
		["output base Infinity", () => radix68.convert("1", 10,
		    Infinity), "outbase",
		    "output base must be 2 to 68: not a whole number"],
		["no output base", () => radix68.convert("1", 10, []),
		    "outbases", "1 to 16 output bases: 0 given"],
		["17 output bases", () => radix68.convert("1", 10,
		    Array(17).fill(2)), "outbases",
		    "1 to 16 output bases: 17 given"],
		["digits -1", () => radix68.convert("1", 10, 16,
		    { digits: -1 }), "digits",
		    "digits after the point must be 0 to 100000: -1"],
		["digits 100001", () => radix68.convert("1", 10, 16,
		    { digits: 100001 }), "digits",
		    "digits after the point must be 0 to 100000: 100001"],
		["width 0", () => radix68.convert("1", 10, 16, { width: 0 }),
		    "width", "width must be 1 to 65536 bits: 0"],
		["width 65537", () => radix68.convert("1", 10, 16,
		    { width: 65537 }), "width",
		    "width must be 1 to 65536 bits: 65537"],
		["group 1001", () => radix68.convert("1", 10, 16,
		    { group: 1001 }), "group",
		    "digits in a group must be auto, none or 1 to 1000: 1001"],
		["signed without a width", () => radix68.convert("1", 10, 16,
		    { signed: true }), "signed", "signed reading needs a width"],
	];
	for (const [name, call, kind, message] of refused)
		row("refused: " + name, () => assert.deepStrictEqual(
		    call().error, { kind, index: -1, message }));

	row("a refused character's index counts the string's units", () => {
		// U+1F600 takes two units; the x after it is at 3.
		const r = radix68.convert("1\u{1F600}x", 10, 16);
		assert.strictEqual(r.error.kind, "digit");
		assert.strictEqual(r.error.index, 1);
		const s = radix68.convert("12x", 10, 16);
		assert.strictEqual(s.error.index, 2);
	});

	row("null options and null fields are the defaults", () => {
		const a = radix68.convert("0.1", 10, 2, null);
		const b = radix68.convert("0.1", 10, 2, { digits: null,
		    width: null, group: null, signed: null, prefix: null });
		assert.deepStrictEqual(a, b);
	});
} finally {
	fs.rmSync(dir, { recursive: true, force: true });
}
console.log(failed ? failed + " failed" : "all passed");
process.exit(failed ? 1 : 0);
