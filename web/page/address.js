/*
 * The address: the fields are kept in its fragment, in the command line's
 * words, #i=10&o=2,8,10,16&t=32&g=4&n=-5 (with s=1, r=1, prefix=1, p=1 and
 * sat=1; g=auto, g=none or a number, auto where it is left out), so that
 * a link opens the same conversion and Back and Forward step through the
 * edits: each field's run of keystrokes is one step.
 */
import { field, state, quick } from "./fields.js";

/* The most of a numeral the address keeps: a sign, a prefix, the most
 * digits with a separator between each two, and a character more, so
 * that a longer numeral is refused as too long from the address as from
 * the field; set once the limits are known. */
var kept = 0;
var editing = null;	/* the field whose edits make the current step */
var storing = 0, stored = 0;

export function keep(maxlen) {
	kept = 2 * maxlen + 4;
}

/* A value for the fragment: escaped, but for the commas of a list. */
function escaped(v) {
	return encodeURIComponent(v).replace(/%2C/g, ",");
}

/* The first n units of s, or one fewer where the nth begins a pair of
 * surrogates: never half a character. */
function cut(s, n) {
	if (s.length <= n)
		return s;
	var c = s.charCodeAt(n - 1);
	return s.slice(0, c >= 0xD800 && c <= 0xDBFF ? n - 1 : n);
}

/* The fragment of a state, the numeral last and cut; the output bases
 * without an empty entry. */
export function fragment(s) {
	var parts = [];
	var o = s.o.split(",").filter(function (b) {
		return b !== "";
	}).join(",");
	var values = { i: s.i, o: o, d: s.d, t: s.t, f: s.f };
	["i", "o", "d", "t", "f"].forEach(function (k) {
		if (values[k] !== "")
			parts.push(k + "=" + escaped(values[k]));
	});
	parts.push("g=" + escaped(s.g === "" ? "none" : s.g));
	["s", "r", "prefix", "p", "sat"].forEach(function (k) {
		if (s[k])
			parts.push(k + "=1");
	});
	parts.push("n=" + escaped(cut(s.n, kept)));
	return "#" + parts.join("&");
}

/*
 * Sets the fields from the fragment's values, each decoded as it was
 * encoded: a + stays.  A value that cannot be decoded leaves its field
 * empty; returns false then, and the page says that the link could not be
 * read rather than answer the rest.
 */
export function load(hash) {
	var got = {}, read = true;
	hash.replace(/^#/, "").split("&").forEach(function (part) {
		var at = part.indexOf("=");
		if (at < 0)
			return;
		try {
			got[part.slice(0, at)] = decodeURIComponent(part.slice(at +
			    1));
		} catch (e) {
			read = false;
			got[part.slice(0, at)] = "";
		}
	});
	field.i.value = got.i || "";
	field.o.value = got.o !== undefined ? got.o : "16";
	field.n.value = got.n !== undefined ? got.n : read ? "255.5" : "";
	field.d.value = got.d || "";
	field.t.value = got.t || "";
	/* Grouping is auto unless the address says otherwise. */
	field.g.value = got.g === undefined ? "auto" : got.g === "none" ? "" :
	    got.g;
	["s", "prefix", "r", "p", "sat"].forEach(function (k) {
		field[k].checked = got[k] === "1";
	});
	field.f.value = got.f || "";
	quick();
	editing = null;
	return read;
}

/*
 * An edit: the first of a field's run of keystrokes makes a new step in
 * the history, the others change that step, at most a few times a
 * second.
 */
export function remember(name) {
	var f = fragment(state());
	clearTimeout(storing);
	storing = 0;
	if (f === location.hash)
		return;
	if (editing !== name) {
		history.pushState(null, "", f);
		stored = performance.now();
	} else if (performance.now() - stored > 250)
		store();
	else
		storing = setTimeout(store, 250);
	editing = name;
}

function store() {
	storing = 0;
	history.replaceState(null, "", fragment(state()));
	stored = performance.now();
}

/* The step's last change, at once, as its field is left, and the next
 * edit a step of its own: Back goes to the step before, never to part of
 * this one. */
export function flush() {
	if (storing) {
		clearTimeout(storing);
		store();
	}
	editing = null;
}

/* An edit made at once, by a button: a step of its own. */
export function step(name) {
	editing = null;
	remember(name);
	editing = null;
}
