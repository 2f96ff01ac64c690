/*
 * Copying and saying: text copied through the clipboard's interface
 * where there is one, and otherwise through a selection; and the one
 * polite announcement of the results, once typing pauses.
 */
import { $, el } from "./dom.js";

var announce = $("announce");
var saying = 0;

/* Copies text, and says whether it could; a button that asked says it
 * too. */
export function copy(text, button) {
	function done(ok) {
		announce.textContent = ok ? "Copied." : "Could not copy.";
		if (button)
			button.textContent = ok ? "Copied" : "Copy";
	}
	if (navigator.clipboard && window.isSecureContext) {
		navigator.clipboard.writeText(text).then(function () {
			done(true);
		}, function () {
			done(selected(text));
		});
		return;
	}
	done(selected(text));
}

function selected(text) {
	var area = el("textarea");
	area.value = text;
	area.setAttribute("readonly", "");
	area.className = "hidden";
	document.body.appendChild(area);
	area.select();
	var ok = false;
	try {
		ok = document.execCommand("copy");
	} catch (e) {
		ok = false;
	}
	document.body.removeChild(area);
	return ok;
}

/* Says text once typing pauses; a later call takes its place. */
export function say(text) {
	clearTimeout(saying);
	saying = setTimeout(function () {
		announce.textContent = text;
	}, 900);
}

/* What the results say, in a few words: each base's digits, or why it
 * has none. */
export function spoken(results) {
	return results.map(function (r) {
		return r.error ? "base " + r.outbase + ": no result, " +
		    r.error.message : "base " + r.outbase + ": " +
		    (r.exact.length > 80 ? r.exact.length + " characters" :
		    r.exact);
	}).join("; ");
}
