/* The module's own scope, which api.js ends, and its one name: see there. */
var radix68 = (function () {
"use strict";
