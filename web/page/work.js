/*
 * The page's work with the module, off the main thread: every answer a
 * state of the fields needs, worked out at once, as plain values the main
 * thread draws (render.js); and the numeral a bit flipped makes.  work()
 * uses nothing from outside itself, so that its text alone makes it again
 * in the worker (conversion.js); it is given the converter and reading().
 *
 * What a state needs: the conversion of the numeral into the output
 * bases; the first output base's layout, for the note on digits; under a
 * width, the numeral's bits, read unsigned and signed; under a float
 * format, the numeral rounded to it; for a numeral that only a float
 * reads (inf, nan, an exponent past the rooms), the float in each output
 * base; and for each line that may be offered as a literal, its digits
 * in base 16 and whether it is exactly a double.  A module that throws is
 * an answer too: its message, in place of every result.
 */
export function work(radix68, rd, q) {
	/* The most bits drawn to flip. */
	var MAXBITS = 128;

	/* The numeral with bit i of its bits flipped, in the input base. */
	function flip(f) {
		var k = f.width - 1 - f.i;
		var bits = f.bits.slice(0, k) + (f.bits[k] === "1" ? "0" : "1") +
		    f.bits.slice(k + 1);
		var r = radix68.convert(bits + f.fraction, 2, f.inbase, f.signed ?
		    { width: f.width, signed: true, repeat: true,
		    prefix: f.prefix } : { repeat: true, prefix: f.prefix });
		return r.error ? { error: r.error.message } : { numeral: r.exact };
	}

	/* Base 2 at the width, exactly, and read unsigned and signed; null
	 * where the value has no bits there (the lines say why). */
	function bits(n, a, t) {
		var b = radix68.convert(n, a.i, 2, { width: t, repeat: true });
		if (b.error || b.repeat && b.repeat.over)
			return null;
		var point = b.digits.indexOf(".");
		var whole = point < 0 ? b.digits : b.digits.slice(0, point);
		if (whole.length !== t)
			return null;
		var fraction = point < 0 ? "" : b.digits.slice(point);
		/* The bits read unsigned and signed are the numeral's value at
		 * the width, read both ways, which the core writes for a
		 * width of any size.  Past MAXBITS the bits are not drawn, but
		 * read all the same. */
		return { bits: whole, fraction: fraction, complement: b.complement,
		    over: t > MAXBITS ? MAXBITS : 0,
		    unsigned: radix68.convert(n, a.i, 10, { width: t,
		    repeat: true }).digits,
		    signed: radix68.convert(n, a.i, 10, { width: t, signed: true,
		    repeat: true }).digits };
	}

	/* A line's digits as a literal may need them: in base 16, and
	 * whether the value is exactly a double, which C's hexadecimal
	 * float must be to be read as itself. */
	function literal(res) {
		if (res.error)
			return null;
		var b = res.outbase, n = res.digits.replace(/^-/, "");
		/* No literal is offered past 4300 digits (literals.js). */
		if ([2, 8, 10, 16].indexOf(b) < 0 || res.rounded !== null ||
		    res.repeat || /[a-z]/.test(n) || n.indexOf(".") < 0 ||
		    n.length > 4300)
			return null;
		var h = radix68.convert(n, b, 16), d = radix68.convert(n, b, 16,
		    { float: "64" });
		if (h.error || h.rounded !== null || h.repeat || d.error)
			return null;
		return { hex: h.digits, double: !d.float.inexact &&
		    !d.float.overflow };
	}

	if (q.flip)
		return flip(q.flip);
	var s = q.s, a = rd.asked(s), n = rd.trimmed(s.n), w = { a: a };
	try {
		var r = w.r = radix68.convert(n, a.i, a.o, a.options);
		var first = a.o[0];
		w.layout = first === undefined ? null : radix68.layout(first);
		var t = a.options.width;
		if (!r.error && typeof t === "number" && t >= 1 &&
		    t <= radix68.limits.maxwidth)
			w.bits = bits(n, a, t);
		/* The float chosen, of a numeral not read as its pattern, in
		 * the input base; and of one that only a float reads, in
		 * each output base as well.  Its values with an exponent
		 * too, in the base the panel writes them in. */
		if (s.f !== "") {
			var base = a.o[0], o = a.options;
			if (!s.p) {
				base = r.error ? a.i === null ? 10 : a.i : r.inbase;
				o = { float: s.f, saturate: s.sat };
				w.float = radix68.convert(n, a.i, base, o);
				if (r.error && !w.float.error)
					w.floatlines = radix68.convert(n, a.i, a.o,
					    o);
			}
			var x = base === undefined ? null : radix68.convert(n,
			    a.i, base, Object.assign({}, o, { exponent: true }));
			w.expressed = !x || x.error || !x.float ? null :
			    { exact: x.float.exact, shortest: x.float.shortest };
		}
		if (!r.error)
			w.literals = r.results.map(literal);
	} catch (e) {
		w.thrown = String(e && e.message || e);
	}
	return w;
}
