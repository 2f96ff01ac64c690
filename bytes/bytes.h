#ifndef BYTES_H
#define BYTES_H

#include <array>
#include <cstdint>
#include <cstring>

/*
 * What the console and the numerals share, below both: white space,
 * eight bytes at a time as one 64-bit word with the first byte lowest,
 * whatever the machine's own order, for scanning text quickly; the bits
 * of a word counted, for the arithmetic too; and the hexadecimal digits.
 */

/*
 * The hexadecimal digits, upper case, and the two of every byte, as a
 * table: one for every hexadecimal number the program writes.
 */
inline constexpr char hexdigits[] = "0123456789ABCDEF";

constexpr std::array<char, 512>
makehexpairs(void)
{
	std::array<char, 512> t{};

	for (int b = 0; b < 256; b++) {
		t[2 * b] = hexdigits[b >> 4];
		t[2 * b + 1] = hexdigits[b & 15];
	}
	return t;
}

inline constexpr std::array<char, 512> hexpairs = makehexpairs();

/*
 * Puts v in decimal at p, at most INTSHOWN bytes (a sign and the ten
 * digits of 2^31), and returns where they end.
 */
enum { INTSHOWN = 11 };

inline char *
putint(char *p, int v)
{
	char digits[INTSHOWN];
	char *d = digits + sizeof digits;
	unsigned int u = v < 0 ? 0u - (unsigned int)v : (unsigned int)v;

	do {
		*--d = (char)('0' + u % 10);
		u /= 10;
	} while (u != 0);
	if (v < 0)
		*--d = '-';
	while (d < digits + sizeof digits)
		*p++ = *d++;
	return p;
}

/* Puts the two hexadecimal digits of a byte at p; returns where they end. */
inline char *
puthexbyte(char *p, unsigned char b)
{
	std::memcpy(p, &hexpairs[2 * b], 2);
	return p + 2;
}

/*
 * Puts a byte of what was typed at p in a form that is safe to show, at
 * most BYTESHOWN bytes, and returns where they end: printable ASCII stands
 * for itself, any other byte is \x and two hexadecimal digits, so that no
 * control code reaches a terminal and the output stays ASCII.
 */
enum { BYTESHOWN = 4 };

inline char *
putbyte(char *p, char c)
{
	unsigned char u = (unsigned char)c;

	if (u >= ' ' && u <= '~') {
		*p++ = (char)u;
		return p;
	}
	*p++ = '\\';
	*p++ = 'x';
	return puthexbyte(p, u);
}

const uint64_t ONES = 0x0101010101010101;

/* Space, or one of tab, line feed, vertical tab, form feed, return. */
inline int
white(int c)
{
	return c == ' ' || (unsigned int)(c - '\t') <= '\r' - '\t';
}

/* The eight bytes at p, the first lowest. */
inline uint64_t
load8(const void *p)
{
	uint64_t w;

	std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	w = __builtin_bswap64(w);
#endif
	return w;
}

/*
 * Marks the bytes of w that are below 33, as white space is, with their
 * top bit: taking 33 from each byte borrows from its top bit exactly for
 * a byte below 33, since one of 128 or more has that bit set already.  A
 * borrow only ever runs up from a byte that is below 33 itself, so marks
 * above the lowest may be wrong but the lowest is right.
 */
inline uint64_t
below33(uint64_t w)
{
	return (w - 33 * ONES) & ~w & 128 * ONES;
}

/* The number of zero bits above the highest set bit of x, which is not 0. */
constexpr int
leadingzeros(uint64_t x)
{
#if defined(__GNUC__)
	return __builtin_clzll(x);
#else
	int n = 0;

	while (!(x >> 63)) {
		x <<= 1;
		n++;
	}
	return n;
#endif
}

/* The place of the highest set bit of x, which is not 0: 0 to 63. */
constexpr int
highbit(uint64_t x)
{
	return 63 - leadingzeros(x);
}

/* The number of zero bits below the lowest set bit of x, which is not 0. */
constexpr int
trailingzeros(uint64_t x)
{
#if defined(__GNUC__)
	return __builtin_ctzll(x);
#else
	int n = 0;

	while (!(x & 1)) {
		x >>= 1;
		n++;
	}
	return n;
#endif
}

/* Which of eight bytes the lowest mark is on, for marks that are not 0. */
inline size_t
firstmark(uint64_t marks)
{
	return (size_t)trailingzeros(marks) / 8;
}

#endif
