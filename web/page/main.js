/*
 * The page: every edit converts through the module, off the main thread
 * (conversion.js), and the newest answer is drawn (render.js); the
 * fields are kept in the address (address.js).  This file starts the
 * page and wires its events: edits, the buttons one click away, Swap,
 * Copy, the bits, the packed words and the address's steps.
 */
import { core, C } from "./core.js";
import { $ } from "./dom.js";
import { start, ask, rd } from "./conversion.js";
import { field, state, quick, buildtable, mirrored } from "./fields.js";
import { fragment, keep, load, remember, flush, step } from
    "./address.js";
import { request, shown, limit, busy } from "./render.js";
import { opened, unfolded, unreadable } from "./lines.js";
import { move, choose, light } from "./packed.js";
import { bitkey, bitfocus } from "./bits.js";
import { copy } from "./copying.js";
import { places } from "./float.js";

/* The core's limits, under the names the module gives them. */
var limits = C;
var unread = false;	/* the address could not be read */
var swapbutton = $("swap"), columns = $("columns");

start(core(), C);
keep(limits.maxlen);
limit(limits);

function edited(e) {
	var name = e.target.id;
	unread = false;
	$("link").textContent = "Copy the link";
	if (name === "outbases" || name === "width")
		quick();
	remember(name);
	request(name === "inbase" || name === "outbases");
}

/* An edit made at once, by a button: a step of its own in the history,
 * converted at once. */
function whole(name) {
	quick();
	step(name);
	request(false);
}

/*
 * Sets the fields to read a column's result in its base: the base the
 * numeral was read in, a prefix's if it named one, takes that column's
 * place among the output bases, and the others stay.
 */
function swap(c) {
	var r = shown.r ? shown.r.results[c] : null;
	if (unreadable(r, limits.maxlen))
		return;
	var list = rd.bases(shown.s.o).map(String);
	list[c] = String(shown.r.inbase);
	field.o.value = list.join(",");
	field.i.value = String(r.outbase);
	field.n.value = r.digits;
	field.s.checked = r.complement;
	whole("swap");
}

/* Flips bit i of the bits drawn: the numeral rewritten in the input base,
 * signed where it was negative or read signed, its fraction kept. */
function flip(i) {
	var s = state(), a = rd.asked(s), t = a.options.width;
	var bits = document.querySelectorAll(".bitrow .bit");
	if (!shown.r || bits.length !== t)
		return;
	var b = "";
	for (var k = 0; k < bits.length; k++)
		b += bits[k].textContent;
	var fraction = document.querySelector(".bitsbox").dataset.fraction ||
	    "";
	/* Busy from the flip asked for to the numeral it makes drawn. */
	busy(true);
	ask({ flip: { bits: b, fraction: fraction, width: t, i: i,
	    inbase: shown.r.inbase, signed: s.s || document.querySelector(
	    ".bitsbox").dataset.complement === "true",
	    prefix: s.i === "" && shown.r.inbase !== 10 } }, function (f) {
		if (f.error) {
			request(false);
			return;
		}
		field.n.value = f.numeral;
		whole("numeral");
	});
}

/* The notes that give the ranges, in the core's own numbers. */
$("inbase-note").textContent = limits.minbase + " to " + limits.maxbase +
    "; empty: 10, or the base a prefix 0x, 0o or 0b names";
$("outbases-note").textContent = "Up to " + limits.maxbases +
    ", with commas between them";
$("width-note").textContent = "1 to " + limits.maxwidth +
    ": a negative value as that many bits";
buildtable(C.alphabet);
unread = !load(location.hash);
Object.keys(field).forEach(function (k) {
	field[k].addEventListener("input", edited);
	field[k].addEventListener("change", function () {
		flush();
		request(false, unread);
	});
});
/* Spaces and tabs around a pasted numeral go. */
field.n.addEventListener("paste", function () {
	setTimeout(function () {
		var v = rd.trimmed(field.n.value);
		if (v !== field.n.value) {
			field.n.value = v;
			remember("numeral");
			request(false);
		}
	}, 0);
});
field.n.addEventListener("scroll", mirrored);
$("form").addEventListener("click", function (e) {
	var b = e.target.closest(".quick button");
	if (!b)
		return;
	if (b.dataset.width) {
		/* A width one click away: set, or cleared if it is set. */
		field.t.value = field.t.value.trim() === b.dataset.width ? "" :
		    b.dataset.width;
		whole("width");
		return;
	}
	var list = rd.bases(state().o);
	var base = Number(b.dataset.base), at = list.indexOf(base);
	if (at >= 0)
		list.splice(at, 1);
	else
		list.push(base);
	field.o.value = list.join(",");
	whole("outbases");
});
swapbutton.addEventListener("click", function () {
	swap(0);
});
$("link").addEventListener("click", function (e) {
	copy(location.href.split("#")[0] + fragment(state()), e.target);
});
columns.addEventListener("click", function (e) {
	var b = e.target.closest("button");
	if (b && b.classList.contains("bit")) {
		bitfocus(Number(b.dataset.bit));
		flip(Number(b.dataset.bit));
	} else if (b && b.classList.contains("copy"))
		copy(b.dataset.copy, b);
	else if (b && b.classList.contains("swapone"))
		swap(Number(b.dataset.column));
	else if (b && b.classList.contains("unfold")) {
		unfolded[b.dataset.key] = !unfolded[b.dataset.key];
		request(false);
	} else if (b && b.classList.contains("places")) {
		places.shown = !places.shown;
		request(false);
	}
});
/* A literal chosen is copied, and the choice goes back to none. */
columns.addEventListener("change", function (e) {
	var s = e.target;
	if (!s.classList.contains("as") || s.selectedIndex === 0)
		return;
	copy(s.value);
	s.selectedIndex = 0;
});
columns.addEventListener("keydown", function (e) {
	if (e.target.getAttribute("role") === "listbox" &&
	    move(e.target, e.key) || bitkey(e))
		e.preventDefault();
});
columns.addEventListener("focusin", function (e) {
	var t = e.target;
	if (t.getAttribute("role") === "listbox" &&
	    !t.getAttribute("aria-activedescendant")) {
		var o = t.querySelector('[role="option"]:not(.unused)') ||
		    t.querySelector('[role="option"]');
		if (o)
			choose(t, o);
	}
	if (t.classList.contains("bit"))
		bitfocus(Number(t.dataset.bit));
});
/* The toggle of a details does not bubble: caught on its way down. */
columns.addEventListener("toggle", function (e) {
	var c = Number(e.target.dataset.column);
	if (!e.target.classList.contains("more") ||
	    opened[c] === e.target.open)
		return;
	opened[c] = e.target.open;
	request(false);
}, true);
columns.addEventListener("focusout", function () {
	light(null);
});
columns.addEventListener("mouseover", function (e) {
	var t = e.target.closest("[data-k]");
	if (t)
		light(t.dataset.column, t.dataset.word, t.dataset.k);
});
columns.addEventListener("mouseout", function (e) {
	if (e.target.closest("[data-k]"))
		light(null);
});
window.addEventListener("popstate", function () {
	unread = !load(location.hash);
	request(false, unread);
});
window.addEventListener("hashchange", function () {
	if (location.hash === fragment(state()))
		return;
	unread = !load(location.hash);
	request(false, unread);
});
request(false, unread);
