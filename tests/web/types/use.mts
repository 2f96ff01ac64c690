// The package's declarations as an ES module uses them: each call below
// type-checks, and each marked @ts-expect-error is refused by tsc.
import radix68, { convert, layout } from "radix68";
import type { Answer, Options, Unanswered } from "radix68";

const options: Options = { width: 8, group: 4, prefix: true };
const auto: Options = { group: "auto" };
const one = convert("-5", 10, 16, options);
if (!one.error) {
	const digits: string = one.digits;
	const n: number | null = one.intout;
	console.log(digits, n, one.layout.ndigits);
}
const several = radix68.convert("255.5", null, [2, 16]);
if (several.results) {
	const answers: (Answer | Unanswered)[] = several.results;
	for (const a of answers)
		console.log(a.error ? a.error.kind + a.error.index :
		    a.fields?.intout[0].bits);
}
const l = layout(68);
if (!("error" in l))
	console.log(l.bits + l.unused);
console.log(radix68.alphabet.length, radix68.reasons[0], auto);
// Every error has an index, a refusal's and a base's alike.
const e = convert("x", 10, [2, 16]);
console.log(e.error ? e.error.index : e.results.map((r) =>
    r.error ? r.error.index : r.exact));
// An outbase of either kind gives either result.
const either = convert("1", 10, Math.random() < 0.5 ? 2 : [2, 16]);
console.log(either.error ? either.error.index : "results" in either);

const f = convert("0.1", 10, 16, { float: "32" });
if (!f.error && f.float)
	console.log(f.float.pattern, f.float.inexact, f.float.class);
const back = convert("3DCCCCCD", null, 10, { fromFloat: "32",
    shortest: true });
if (!back.error)
	console.log(back.digits, back.float?.exponent);

// The small formats, x87 and any eXmY, and saturating.
const small = convert("1000", 10, 16, { float: "e4m3", saturate: true });
if (!small.error && small.float)
	console.log(small.float.overflow, small.float.class === "normal");
convert("1", 10, 16, { float: "e5m10" });
convert("1", 10, 16, { fromFloat: "x87" });
const odd = convert("3FFF0000000000000001", null, 16, { fromFloat: "x87" });
if (!odd.error && odd.float?.class === "unnormal")
	console.log(odd.exact);

// @ts-expect-error: no such format.
convert("1", 10, 16, { float: "80" });
// @ts-expect-error: no such format.
convert("1", 10, 16, { float: "e4" });
// @ts-expect-error: saturate is true or false.
convert("1", 10, 16, { float: "e2m1", saturate: 1 });
// @ts-expect-error: a format is a string.
convert("1", 10, 16, { fromFloat: 32 });
// @ts-expect-error: the numeral is a string.
convert(255, 16, 10);
// @ts-expect-error: a base is a number.
convert("10", "10", 16);
// @ts-expect-error: no such option.
convert("10", 10, 16, { digit: 3 });
// @ts-expect-error: signed is true or false.
convert("10", 10, 16, { width: 8, signed: 1 });
// @ts-expect-error: several bases give results, not one answer's parts.
convert("10", 10, [2, 16]).exact;
