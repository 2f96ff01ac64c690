/*
 * The core, compiled once, and what the module knows of it: the
 * WebAssembly that embed.js wrote, decoded, inflated and compiled as the
 * script loads, and the constants that describe.cpp wrote.  Both are
 * made as the module is built, beside this file.
 */
import { wasm, packed, size } from "./wasm.js";
import constants from "./constants.json";
import { inflate } from "./inflate.js";
import { unembed } from "./unembed.js";

export var compiled = new WebAssembly.Module(inflate(unembed(wasm, packed),
    size));
export var C = constants;
