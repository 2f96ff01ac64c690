#ifndef RADIX68_TABLE_H
#define RADIX68_TABLE_H

/*
 * The value of make(args...), a constant table of the core.  The compiler
 * works each table out as a constant expression, and a native program
 * carries it as the compiler worked it out.
 *
 * The page carries its WebAssembly to every browser that opens it, where
 * the tables would be two thirds of its size, so there table() is not a
 * constant expression: the table is worked out by the same function as
 * the module loads.  WebAssembly evaluates a double in binary64, with no
 * excess precision and nothing fused, so a value the function rounds is
 * rounded as the compiler rounds it; the unit tests that check the tables
 * run on wasm32 too (make cross).  Bounds on a table are checked by
 * static_assert on make() itself, which is a constant expression
 * everywhere.
 */
template <typename T, typename... A>
#ifndef __EMSCRIPTEN__
constexpr
#endif
T
table(T (*make)(A...), A... args)
{
	return make(args...);
}

#endif
