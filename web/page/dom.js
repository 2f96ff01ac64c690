/*
 * The page's elements: found by id, made, and changed only where they
 * differ from what should be shown.
 */

export function $(id) {
	return document.getElementById(id);
}

export function el(tag, cls, text) {
	var e = document.createElement(tag);
	if (cls)
		e.className = cls;
	if (text !== undefined)
		e.textContent = text;
	return e;
}

/* Sets a text where it changes, and only there, so that the browser
 * lays out again no more than changed. */
export function settext(e, text) {
	if (e.textContent !== text)
		e.textContent = text;
}

/*
 * Makes the children of a the same as those of b, changing only what
 * differs: as a numeral is typed, the columns keep their elements and
 * only their texts change, which costs the browser far less than new
 * elements to style and lay out.
 */
export function morph(a, b) {
	var from = a.childNodes, to = Array.prototype.slice.call(b.childNodes);
	for (var i = 0; i < to.length; i++) {
		var x = from[i], y = to[i];
		if (!x)
			a.appendChild(y);
		else if (x.nodeName !== y.nodeName)
			a.replaceChild(y, x);
		else if (x.nodeType === 3) {
			if (x.data !== y.data)
				x.data = y.data;
		} else {
			attributes(x, y);
			morph(x, y);
		}
	}
	while (from.length > to.length)
		a.removeChild(a.lastChild);
}

function attributes(x, y) {
	var i, at;
	for (i = x.attributes.length - 1; i >= 0; i--)
		if (!y.hasAttribute(x.attributes[i].name))
			x.removeAttribute(x.attributes[i].name);
	for (i = 0; i < y.attributes.length; i++) {
		at = y.attributes[i];
		if (x.getAttribute(at.name) !== at.value)
			x.setAttribute(at.name, at.value);
	}
	if (x.disabled !== y.disabled)
		x.disabled = y.disabled;
}
