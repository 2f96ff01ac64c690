/*
 * The value's bits at the width, bit 0 on the right, each a button that
 * flips it, with the bits read unsigned and signed and the bytes in both
 * orders; past the most bits drawn, a note instead of the bits, and the
 * readings still.  The bits are one stop of the Tab key, as a toolbar
 * is: Left and Right, Home and End move between them, Space and Enter
 * flip the one in focus, and each says its position and value.
 */
import { el } from "./dom.js";
import { fact } from "./lines.js";

/* The bit that takes the focus, as the toolbar was left. */
var focused = -1;

/* The bytes of hex, a pattern's hexadecimal digits, in both orders:
 * little-endian first, as most machines store them; a width of bits that
 * are no whole bytes fills its top byte with zeros. */
export function byteorders(dl, hex, bits) {
	var digits = 2 * Math.ceil(bits / 8);
	var bytes = ("0".repeat(Math.max(0, digits - hex.length)) + hex)
	    .match(/../g);
	fact(dl, "Bytes, little-endian", bytes.slice().reverse().join(" "));
	fact(dl, "Bytes, big-endian", bytes.join(" "));
}

/* The box of the bits, b as work.js found them at width t; null where
 * there are none. */
export function bitsbox(b, t) {
	if (!b)
		return null;
	var box = el("section", "bitsbox");
	/* What a flip needs besides the bits: the fraction kept, and
	 * whether the value stays signed. */
	box.dataset.fraction = b.fraction || "";
	box.dataset.complement = String(!!b.complement);
	var title = el("h3", "", "Bits");
	title.id = "bits-title";
	box.setAttribute("aria-labelledby", title.id);
	box.appendChild(title);
	/* Past the most bits drawn, the readings alone. */
	if (b.over)
		box.appendChild(el("p", "note", "Bits are drawn up to " + b.over +
		    "."));
	else
		box.appendChild(bitrow(b, t));
	var read = el("dl", "readings");
	fact(read, "Unsigned", b.unsigned);
	fact(read, "Signed", b.signed);
	byteorders(read, BigInt("0b" + b.bits).toString(16).toUpperCase(), t);
	box.appendChild(read);
	return box;
}

/* The row of bits, a button each, a toolbar. */
function bitrow(b, t) {
	if (focused < 0 || focused >= t)
		focused = t - 1;
	var row = el("div", "bitrow");
	row.setAttribute("role", "toolbar");
	row.setAttribute("aria-label", "Bits to flip, bit 0 last; the " +
	    "arrow keys move, Space flips");
	var byte = null, nibble = null;
	for (var i = t - 1; i >= 0; i--) {
		if (byte === null || i % 8 === 7)
			byte = row.appendChild(el("span", "byte"));
		if (nibble === null || i % 4 === 3) {
			nibble = byte.appendChild(el("span", "nibble"));
			nibble.appendChild(el("span", "bitcells"));
			var low = el("small", "", String(i - i % 4));
			low.setAttribute("aria-hidden", "true");
			nibble.appendChild(low);
		}
		var one = b.bits[t - 1 - i] === "1";
		var button = el("button", "bit", one ? "1" : "0");
		button.type = "button";
		button.dataset.bit = i;
		button.tabIndex = i === focused ? 0 : -1;
		button.setAttribute("aria-pressed", String(one));
		button.setAttribute("aria-label", "bit " + i + " of " + t + ", " +
		    (one ? "1" : "0"));
		nibble.firstChild.appendChild(button);
	}
	return row;
}

/* A key in the bits: moves the focus, and says whether it did. */
export function bitkey(e) {
	var b = e.target;
	if (!b.classList.contains("bit"))
		return false;
	var row = b.closest(".bitrow"), all = row.querySelectorAll(".bit");
	var t = all.length, i = Number(b.dataset.bit);
	var to = e.key === "ArrowLeft" ? i + 1 : e.key === "ArrowRight" ?
	    i - 1 : e.key === "Home" ? t - 1 : e.key === "End" ? 0 : null;
	if (to === null)
		return false;
	to = Math.max(0, Math.min(t - 1, to));
	var next = all[t - 1 - to];
	b.tabIndex = -1;
	next.tabIndex = 0;
	next.focus();
	focused = to;
	return true;
}

/* The bit given the focus, by a click or a key. */
export function bitfocus(i) {
	focused = i;
}
