/*
 * The core for the page: the WebAssembly that embed.js wrote, decoded,
 * inflated by the browser's own DecompressionStream and compiled, off the
 * main thread, as the page starts; and the constants that describe.cpp
 * wrote, which hold the alphabet and the limits.  The module's own
 * inflater, which keeps require() of the module synchronous, is not
 * carried: the page waits for its first answer anyway.
 */
import { wasm, packed } from "../module/wasm.js";
import constants from "../module/constants.json";
import { unembed } from "../module/unembed.js";

export var C = constants;

/* The core compiled: a promise of it. */
export function core() {
	try {
		var s = new Blob([unembed(wasm, packed)]).stream().pipeThrough(
		    new DecompressionStream("deflate-raw"));
		return new Response(s).arrayBuffer().then(function (b) {
			return WebAssembly.compile(b);
		});
	} catch (e) {
		return Promise.reject(e);
	}
}
