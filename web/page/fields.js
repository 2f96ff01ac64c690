/*
 * The fields: the form's controls by the short names of the address, the
 * state they stand in, the notes under them that say why they are
 * refused, the buttons one click away, and the table of digits.
 */
import { $, el, settext } from "./dom.js";
import { rd } from "./conversion.js";

export var field = {
	i: $("inbase"), o: $("outbases"), n: $("numeral"), d: $("digits"),
	t: $("width"), g: $("group"), s: $("signed"), prefix: $("prefix"),
	r: $("repeat"), f: $("float"), p: $("pattern"), sat: $("saturate")
};
var why = {
	i: $("inbase-why"), o: $("outbases-why"), n: $("numeral-why"),
	d: $("digits-why"), t: $("width-why"), g: $("group-why"),
	f: $("float-why")
};
/* The field of each kind of request the module may refuse. */
export var owner = { inbase: "i", outbase: "o", outbases: "o", digits: "d",
    width: "t", group: "g", signed: "t", repeatdigits: "d", float: "f",
    floatwith: "f", shortest: "f", saturate: "f" };
var mirror = $("mirror"), alphabet = $("alphabet");
var markedbase = 0;

/* The fields, in the words of the fragment. */
export function state() {
	return { i: field.i.value.trim(), o: field.o.value.replace(/\s/g, ""),
	    n: field.n.value, d: field.d.value.trim(),
	    t: field.t.value.trim(), g: field.g.value.trim(),
	    s: field.s.checked, prefix: field.prefix.checked,
	    r: field.r.checked, f: field.f.value.trim(),
	    p: field.p.checked, sat: field.sat.checked };
}

/* The buttons one click away pressed where their base is among the
 * output bases, or their width is the width. */
export function quick() {
	var s = state(), list = rd.bases(s.o);
	Array.prototype.forEach.call(document.querySelectorAll(".quick button"),
	    function (b) {
		b.setAttribute("aria-pressed", String(b.dataset.base ?
		    list.indexOf(Number(b.dataset.base)) >= 0 :
		    b.dataset.width === s.t));
	});
}

export function clearerrors() {
	Object.keys(why).forEach(function (k) {
		settext(why[k], "");
		if (field[k].hasAttribute("aria-invalid"))
			field[k].removeAttribute("aria-invalid");
	});
	settext(mirror, "");
}

export function fail(k, message) {
	why[k].textContent = message;
	field[k].setAttribute("aria-invalid", "true");
}

/* A note at a field that refuses nothing. */
export function note(k, message) {
	why[k].textContent = message;
}

/* The numeral under its field, the refused character marked, and in
 * view. */
export function showbad(index) {
	var s = field.n.value;
	var c = String.fromCodePoint(s.codePointAt(index));
	mirror.textContent = "";
	mirror.appendChild(document.createTextNode(s.slice(0, index)));
	var mark = el("mark", "", c);
	mirror.appendChild(mark);
	mirror.appendChild(document.createTextNode(s.slice(index + c.length)));
	var left = mark.offsetLeft, width = mirror.clientWidth;
	if (left < field.n.scrollLeft ||
	    left + mark.offsetWidth > field.n.scrollLeft + width)
		field.n.scrollLeft = Math.max(0, left - width / 2);
	mirror.scrollLeft = field.n.scrollLeft;
}

export function marktable(base) {
	if (base === markedbase)
		return;
	markedbase = base;
	var cells = alphabet.getElementsByTagName("td");
	for (var v = 0; v < cells.length; v++)
		cells[v].className = v < base ? "in" : "";
	$("alphabet-title").textContent = "The digits, those of base " +
	    base + " marked";
}

export function buildtable(digits) {
	var row = el("tr");
	for (var v = 0; v < digits.length; v++) {
		var td = el("td", "", digits[v]);
		td.appendChild(el("small", "", String(v)));
		row.appendChild(td);
	}
	var body = el("tbody");
	body.appendChild(row);
	alphabet.appendChild(body);
}

/* The mirror follows the numeral's field as it scrolls. */
export function mirrored() {
	mirror.scrollLeft = field.n.scrollLeft;
}
