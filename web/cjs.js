/* Under node, the module is what require() returns. */
if (typeof module === "object" && module.exports)
	module.exports = radix68;
