/*
 * The results, drawn from the answers of the fields as they stand
 * (work.js), and never beside fields they do not answer: each edit asks
 * for new answers at once, and the newest answer is drawn when it comes;
 * an answer that takes longer than WAIT gives way to a note that the
 * conversion is working, and a refusal, or a fault of the module, to its
 * reason in place of every result.  The title, Swap, the bits, the float
 * and the announcement follow the results.
 */
import { $, el, morph, settext } from "./dom.js";
import { ask } from "./conversion.js";
import { owner, state, clearerrors, fail, note, showbad, marktable } from
    "./fields.js";
import { column, floatcolumn, unreadable, opened } from "./lines.js";
import { bitsbox } from "./bits.js";
import { floatbox } from "./float.js";
import { say, spoken } from "./copying.js";

var WAIT = 150;

var columns = $("columns"), swapbutton = $("swap");
var plaintitle = document.title;
var limits = null;
var later = 0;		/* the faults of a base half typed, to show */
var waiting = 0;	/* the note that a conversion is working */
var drawn = false;	/* whether a result has been drawn yet */

/* The last conversion shown, for Swap. */
export var shown = { s: null, r: null };

export function limit(l) {
	limits = l;
}

/* For the tests and the figures of the page, without a global: the
 * results are aria-busy while a conversion is asked for, and the first
 * result drawn is marked on the performance timeline. */
export function busy(on) {
	if (on)
		columns.setAttribute("aria-busy", "true");
	else if (columns.hasAttribute("aria-busy"))
		columns.removeAttribute("aria-busy");
}

/*
 * Nothing of an earlier answer stays in view beside fields it does not
 * answer: the results give way to why there are none, or to nothing
 * while a base is half typed, and the title and Swap with them.
 */
function noresult(text) {
	var box = el("div");
	if (text)
		box.appendChild(el("p", "why", text));
	morph(columns, box);
	if (document.title !== plaintitle)
		document.title = plaintitle;
	swapbutton.disabled = true;
	settext($("swap-why"), "");
	shown.s = shown.r = null;
}

/*
 * Asks for the answers of the fields as they stand, and draws them when
 * they come.  quiet: a base may be half typed, such as the 1 of 16, and
 * its fault is told only when typing pauses.  unread: the address could
 * not be read.
 */
export function request(quiet, unread) {
	clearTimeout(later);
	clearTimeout(waiting);
	busy(true);
	if (unread) {
		busy(false);
		noresult("This link could not be read: it has an escape that " +
		    "is no character. Edit the fields to convert.");
		first();
		return;
	}
	var s = state();
	ask({ s: s }, function (w) {
		draw(s, w, quiet);
	});
	waiting = setTimeout(function () {
		noresult("Converting\u2026");
	}, WAIT);
}

/* The note on digits, with the first output base's own count. */
function digitsnote(lay, first) {
	settext($("digits-note"), "Empty: every digit of a value that ends " +
	    "in the base, otherwise the fewest that give the numeral back, " +
	    "and no fewer than a word holds" + (lay && !lay.error ? " (" +
	    lay.ndigits + " in base " + first + ")" : "") + ".");
}

function draw(s, w, quiet) {
	clearTimeout(waiting);
	busy(false);
	clearerrors();
	digitsnote(w.layout, w.a.o[0]);
	if (s.p && s.f === "")
		note("f", "A bit pattern is read only of a float format: " +
		    "choose one.");
	if (w.thrown) {
		noresult("No result: " + w.thrown + ".");
		say(w.thrown);
		return first();
	}
	var r = w.r, out = el("div");
	marktable(r.inbase || 10);
	var k = r.error ? owner[r.error.kind] : null;
	if (k) {
		/* A base half typed, such as the 1 of 16, is told of only
		 * when typing pauses. */
		if (quiet && (k === "i" || k === "o")) {
			noresult("");
			later = setTimeout(function () {
				request(false);
			}, 1500);
			return first();
		}
		fail(k, r.error.message);
		noresult("No result: " + r.error.message + ".");
		say(r.error.message);
		return first();
	}
	if (r.error && !w.floatlines) {
		fail("n", r.error.message);
		if (r.error.index >= 0)
			showbad(r.error.index);
		noresult("No result: the numeral is refused.");
		document.title = "radix68: " + r.error.message;
		say("The numeral is refused: " + r.error.message);
		return first();
	}
	var results = r.error ? w.floatlines.results : r.results;
	/* Packed words opened or shut by a click whose toggle has not yet
	 * been told of stay so. */
	columns.querySelectorAll(".more").forEach(function (d) {
		opened[Number(d.dataset.column)] = d.open;
	});
	if (!r.error && results.every(function (x) {
		return x.error && x.error.kind === "range";
	})) {
		fail("t", results[0].error.message);
		noresult("No result: " + results[0].error.message + ".");
		say(results[0].error.message);
		return first();
	}
	/* The float first, where a format is chosen: on a phone it is on
	 * the first screen, above lines of a thousand places. */
	if (s.f !== "")
		floats(s, w, out);
	results.forEach(function (res, c) {
		out.appendChild(r.error ? floatcolumn(c, res) : column(c, res, s,
		    w.literals[c], limits.maxlen));
	});
	var bits = bitsbox(w.bits, w.a.options.width);
	if (bits)
		out.appendChild(bits);
	var one = results[0], value = r.error ? one.float && one.float.exact :
	    one.exact;
	var title = (s.n.length > 30 ? s.n.slice(0, 30) + "\u2026" : s.n) +
	    " in base " + (r.error ? w.float.inbase : r.inbase) +
	    (one.error ? "" : " is " + (value.length > 30 ? value.slice(0,
	    30) + "\u2026" : value) + " in base " + one.outbase) +
	    " \u2013 radix68";
	morph(columns, out);
	if (document.title !== title)
		document.title = title;
	shown.s = s;
	shown.r = r.error ? null : r;
	var reason = r.error ? "a float's value is read in no base" :
	    unreadable(one, limits.maxlen);
	swapbutton.disabled = reason !== "";
	settext($("swap-why"), reason ? "Cannot swap: " + reason + "." : "");
	say(spoken(r.error ? results.map(function (x) {
		return x.error ? x : { outbase: x.outbase, exact: x.float.exact };
	}) : results));
	return first();
}

/* The float box, or the float field's fault: its values in the first
 * output base for a pattern read, and in the input base for a numeral
 * rounded. */
function floats(s, w, out) {
	var t = s.p ? w.r : w.float;
	if (!t)
		return;
	if (t.error && owner[t.error.kind]) {
		fail(owner[t.error.kind], t.error.message);
		return;
	}
	out.appendChild(floatbox(s.f, t, w.expressed, s.p ? w.a.o[0] :
	    t.inbase));
}

function first() {
	if (!drawn) {
		drawn = true;
		performance.mark("radix68-first-result");
	}
}

