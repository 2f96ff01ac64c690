/*
 * How the page reads its fields, on the main thread and in the worker
 * alike: reading() uses nothing from outside itself, so that its text
 * alone makes it again in the worker (conversion.js).
 */
export function reading() {
	/* A whole number of a field, signed, or null if it is empty, or
	 * NaN: the core judges its range in its own words. */
	function number(s) {
		return s === "" ? null : /^[-+]?[0-9]+$/.test(s) ? Number(s) : NaN;
	}

	/* The output bases of their field: numbers, or NaN where not; an
	 * empty entry, as of a base still to be typed after a comma, is
	 * none. */
	function bases(s) {
		return s.split(",").filter(function (b) {
			return b !== "";
		}).map(number);
	}

	/* A numeral without the spaces and tabs around it. */
	function trimmed(n) {
		return n.replace(/^[ \t]+|[ \t]+$/g, "");
	}

	/* What the fields ask, as the module takes it: the core judges it.
	 * A pattern is read only with a format. */
	function asked(s) {
		return { i: number(s.i), o: bases(s.o), options: {
		    digits: number(s.d), width: number(s.t), signed: s.s,
		    group: s.g === "auto" ? "auto" : s.g === "none" ? null :
		    number(s.g), prefix: s.prefix, repeat: s.r,
		    fromFloat: s.p && s.f ? s.f : null } };
	}

	return { number: number, bases: bases, trimmed: trimmed,
	    asked: asked };
}
