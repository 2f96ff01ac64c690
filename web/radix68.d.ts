/**
 * radix68: numbers with an optional fraction from any base 2 to 68 into
 * any other, exactly, and their digits packed into two 32-bit words.
 *
 * One alphabet of 68 digit characters serves every base: 0-9, A-Z, the
 * six signs [ \ ] ^ _ ` and a-z, a digit's value its place in it.
 */
declare namespace radix68 {
	/** What may be asked besides the bases; null is the same as absent. */
	interface Options {
		/**
		 * Fraction digits, 0 to 100000.  By default, every digit of a
		 * fraction that ends in the output base, otherwise the fewest
		 * that give the numeral back, and no fewer than a word holds.
		 */
		digits?: number | null;
		/**
		 * Two's complement in this many bits, 1 to 65536: a negative
		 * value is written as the bits' unsigned value, and a value
		 * below -2^(width-1) or from 2^width up has an error of kind
		 * "range".
		 */
		width?: number | null;
		/** Read numerals as two's complement of width bits (needs width). */
		signed?: boolean | null;
		/**
		 * Digits between two separators ('), 1 to 1000; "auto" for 4
		 * in bases 2 and 16, 3 in 8 and 10 and none in the others;
		 * "none", the same as absent, for none.
		 */
		group?: number | "auto" | "none" | null;
		/** Write 0x, 0o and 0b before digits of base 16, 8 and 2. */
		prefix?: boolean | null;
		/**
		 * Write a fraction that does not end exactly, its repeating
		 * digits in parentheses: 0.1 in base 2 is "0.0(0011)".  Not
		 * with digits.  A numeral with repeating digits, "0.(3)", is
		 * written so without it too, unless digits is given.
		 */
		repeat?: boolean | null;
		/**
		 * Round each numeral to the nearest float of this format, ties
		 * to even, and answer with its bit pattern as an unsigned
		 * number: 0.1 as "32" in base 16 is "3DCCCCCD".  Past the
		 * largest finite value, the format's infinity, else its NaN,
		 * else that value, with overflow true.  "inf", "-inf" and "nan"
		 * are read up to input base 23; into a format without them an
		 * error of kind "noinfinity" or "nonan".  Not with width,
		 * signed, digits or repeat.
		 */
		float?: Format | null;
		/**
		 * Read each numeral as a bit pattern of this format (in base 16
		 * where the input base is null), and answer with the float's
		 * exact value; a pattern wider than the format, negative or with
		 * a fraction has an error of kind "pattern".  Not with width or
		 * signed.
		 */
		fromFloat?: Format | null;
		/**
		 * With fromFloat: the shortest numeral of the output base that
		 * reads back to the same float.  Not with float, digits or
		 * repeat.
		 */
		shortest?: boolean | null;
		/**
		 * With float: the pattern's bytes in place of the pattern as
		 * a number, as memory holds them, "little" the lowest first,
		 * "big" the highest, a space between two.
		 */
		bytes?: "little" | "big" | null;
		/**
		 * With float: a numeral past the largest finite value, and an
		 * infinity, rounded to the largest finite value, as saturating
		 * conversions do: 1000 as "e4m3" is "7E", 448.
		 */
		saturate?: boolean | null;
		/**
		 * Write the value's digits, as exact shows them, and a float's
		 * exact value and shortest numeral, with an exponent where
		 * that is shorter: "5e-324" in base 10, the C hexadecimal
		 * float "0x1p-1074" in base 16, and "1.2@-5", times the base
		 * to the -5, in the others.  digits stays without it.
		 */
		exponent?: boolean | null;
	}

	/**
	 * binary16, bfloat16, binary32, binary64 and binary128; x87's 80
	 * bits; the 8-bit formats e5m2 and e4m3 (no infinity, one NaN), and
	 * e4m3fnuz and e5m2fnuz (no infinity or -0, one NaN, 80); the 6- and
	 * 4-bit e3m2, e2m3 and e2m1 (no infinity or NaN); and eXmY, any
	 * IEEE-like layout of X exponent bits, 2 to 15, and Y fraction bits,
	 * 1 to 112 ("e8m23" is "32").  A name of the eXmY shape out of those
	 * ranges has an error of kind "float".
	 */
	type Format =
		| "16" | "b16" | "32" | "64" | "128" | "x87"
		| "e5m2" | "e4m3" | "e4m3fnuz" | "e5m2fnuz"
		| "e3m2" | "e2m3" | "e2m1"
		| `e${number}m${number}`;

	/** A float, under the options float or fromFloat. */
	interface Float {
		/** The format: float's where both are given. */
		format: Format;
		/** x87's patterns whose integer bit its exponent gainsays are
		 * named so: a pseudo-denormal has the value processors give it,
		 * the others are read as a NaN. */
		class: "zero" | "subnormal" | "normal" | "infinity" | "nan"
		    | "pseudo-denormal" | "unnormal" | "pseudo-infinity"
		    | "pseudo-nan";
		sign: 0 | 1;
		/** Of the significand's first bit; null for zero, infinity and NaN. */
		exponent: number | null;
		/** The fraction field and the whole pattern, in hexadecimal. */
		fraction: string;
		/** A NaN's quiet bit, the top of its fraction, and its payload,
		 * the rest, in hexadecimal; null for any other float. */
		quiet: boolean | null;
		payload: string | null;
		pattern: string;
		/** The float's exact value in the output base; where its
		 * digits would repeat past 100000 its shortest numeral
		 * instead, rounded at that many digits, as rounded says. */
		exact: string;
		rounded: number | null;
		/** Where the exact value's digits repeat, or that they would
		 * past 100000 digits; null where they end. */
		repeat: Repeat | null;
		/** Its shortest numeral in the output base. */
		shortest: string;
		/** Under float: whether the float is not the numeral's value,
		 * and whether it was past the largest finite value. */
		inexact?: boolean;
		overflow?: boolean;
		/** Under float: the float less the numeral, exactly, its
		 * repeating digits in parentheses; null for an infinity or a
		 * NaN, or where they would repeat past 100000 digits. */
		error?: string | null;
	}

	/**
	 * Where the digits repeat: from fraction digit start, length of
	 * them; or, where they would pass 100000 digits, over, and the
	 * digits are rounded.
	 */
	type Repeat =
		| { start: number; length: number; over?: undefined }
		| { over: number; start?: undefined; length?: undefined };

	/** How a base's digits are packed: ndigits fields of bits bits each. */
	interface Layout {
		base: number;
		bits: number;
		ndigits: number;
		/** The bits no field takes: the top of intout, the bottom of fracout. */
		unused: number;
	}

	/** A field of a packed word, from its top bit down. */
	type Field =
		| { bits: string; value: number; digit: string; unused?: undefined }
		| { bits: string; unused: true };

	/**
	 * Why there is no answer.  Reasons of the numeral: "empty",
	 * "nodigits" (a sign, a prefix or a point without a digit), "long"
	 * (more than 16496 characters), "digit", "separator", "repeat" (a
	 * parenthesis out of place); of an output base:
	 * "range" (beyond the width); why there are no packed words:
	 * "large", "negative"; "large" too for an exponent that takes a
	 * numeral past 16496 fraction digits or 65536 integer bits; of the
	 * request, as the core judges it: a
	 * base, digits, width or group out of range ("inbase", "outbase",
	 * "digits", "width", "group"), no output base or more than 16
	 * ("outbases"), signed reading without a width ("signed"), and
	 * repeat with digits ("repeatdigits"), a float format it does not
	 * know ("float"), a float with what it cannot go with ("floatwith"),
	 * and shortest without fromFloat, or with float, digits or repeat
	 * ("shortest"), bytes without float ("bytes"), saturate without
	 * float ("saturate"); "pattern" for a numeral that is no bit
	 * pattern of the format read; "zero" for a fraction p/q whose q is
	 * 0; "noinfinity" and "nonan" for inf and nan, or a NaN of
	 * fromFloat, into a format without them.
	 */
	type Kind =
		| "empty" | "nodigits" | "long" | "digit" | "separator"
		| "large" | "negative" | "range" | "repeat"
		| "pattern" | "zero" | "noinfinity" | "nonan"
		| "inbase" | "outbase" | "outbases" | "digits" | "width" | "group"
		| "signed" | "repeatdigits" | "float" | "floatwith" | "shortest"
		| "bytes" | "saturate";

	interface Problem {
		kind: Kind;
		/** In the program's own words. */
		message: string;
	}

	/**
	 * Why there is no answer, in a result or a base's answer: every
	 * error has an index.
	 */
	interface Refusal extends Problem {
		/**
		 * The string index of the refused character, or -1 where no
		 * character is at fault (an argument, or an output base).
		 */
		index: number;
	}

	/**
	 * The answer in one output base.  Where the value has no packed
	 * form, missing says why and the packed parts are null.
	 */
	interface Answer {
		outbase: number;
		/** The exact value's digits, its sign, no separators or prefix. */
		digits: string;
		/** The same as shown, with separators and prefix as asked. */
		exact: string;
		/** null where the digits are exact, else the digits they are rounded at. */
		rounded: number | null;
		/** null for digits that end; where they repeat. */
		repeat: Repeat | null;
		/** The digits are a negative value's two's complement, plus 2^width. */
		complement: boolean;
		/** The packed digits, as the dialogue writes them. */
		packed: string | null;
		/** The same as shown, with separators and prefix as asked. */
		packedshown: string | null;
		/** The two words, unsigned. */
		intout: number | null;
		fracout: number | null;
		/** The two words in hexadecimal, 8 digits each. */
		intouthex: string | null;
		fracouthex: string | null;
		layout: Layout;
		fields: { intout: Field[]; fracout: Field[] } | null;
		missing: Problem | null;
		/** Under the options float or fromFloat. */
		float?: Float;
		error?: undefined;
	}

	/**
	 * An output base the value cannot be written in: beyond the width of
	 * two's complement ("range").
	 */
	interface Unanswered {
		outbase: number;
		digits: null;
		exact: null;
		rounded: null;
		repeat: null;
		complement: false;
		packed: null;
		packedshown: null;
		intout: null;
		fracout: null;
		intouthex: null;
		fracouthex: null;
		layout: Layout;
		fields: null;
		missing: null;
		error: Refusal;
	}

	/**
	 * A numeral that was not read, or an argument out of range.  It has
	 * none of an answer's fields, so that each may be read of any
	 * result, undefined here: convert("12x", 10, 16).exact.
	 */
	interface Refused {
		numeral: string;
		/** The base read, or the one given. */
		inbase: number | null;
		error: Refusal;
		results?: undefined;
		outbase?: undefined;
		digits?: undefined;
		exact?: undefined;
		rounded?: undefined;
		repeat?: undefined;
		complement?: undefined;
		packed?: undefined;
		packedshown?: undefined;
		intout?: undefined;
		fracout?: undefined;
		intouthex?: undefined;
		fracouthex?: undefined;
		layout?: undefined;
		fields?: undefined;
		missing?: undefined;
		float?: undefined;
	}

	/** A numeral read, answered in one output base. */
	type One = Refused |
		((Answer | Unanswered) & { numeral: string; inbase: number });

	/** A numeral read, answered in each of several output bases. */
	type Several = Refused | {
		numeral: string;
		/** The base read: the one given, or a prefix's, or 10. */
		inbase: number;
		error?: undefined;
		results: (Answer | Unanswered)[];
	};

	/**
	 * Reads numeral in inbase (2 to 68, or null: 10, or the base a
	 * prefix 0x, 0o or 0b names) and answers it in outbase, 2 to 68, or
	 * in each of up to 16 output bases: One for a number, Several for
	 * an array.  Throws a TypeError for an argument of the wrong type or
	 * an option it does not know.  One signature, not two overloads, so
	 * that a misspelt or mistyped option is reported at that option.
	 */
	function convert<B extends number | readonly number[]>(numeral: string,
		inbase: number | null, outbase: B,
		options?: Options | null): B extends number ? One : Several;

	/** The layout of an output base, or an error of kind "outbase". */
	function layout(base: number): Layout | { error: Refusal };

	/** The 68 digit characters, in the order of their values. */
	const alphabet: string;
	/** The kinds of the core's reasons, in its order. */
	const reasons: readonly Kind[];
	/** The core's limits, which its own check of a request holds to. */
	const limits: {
		readonly minbase: number;
		readonly maxbase: number;
		/** The most characters of a numeral after its sign and prefix. */
		readonly maxlen: number;
		readonly maxplaces: number;
		readonly maxwidth: number;
		readonly maxbases: number;
		readonly maxgroup: number;
	};
}

export = radix68;
