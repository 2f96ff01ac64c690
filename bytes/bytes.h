#ifndef BYTES_H
#define BYTES_H

#include <array>
#include <cstddef>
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

/*
 * UTF-8.  utf8char() is the length of the valid character that begins at
 * p, of the n bytes there, from 1 to 4, with its code point in cp; or 0
 * where no valid character begins: a byte of 128 or more that begins no
 * sequence, an overlong form, a surrogate, a code point beyond U+10FFFF,
 * or a sequence cut short.
 */
inline int
utf8char(const char *p, size_t n, uint32_t &cp)
{
	const unsigned char *u = (const unsigned char *)p;
	int len = u[0] < 0x80 ? 1 : u[0] >= 0xC2 && u[0] <= 0xDF ? 2 :
	    u[0] >= 0xE0 && u[0] <= 0xEF ? 3 : u[0] >= 0xF0 && u[0] <= 0xF4 ? 4 :
	    0;
	static const uint32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };

	if (len == 0 || (size_t)len > n)
		return 0;
	cp = len == 1 ? u[0] : u[0] & (0x7F >> len);
	for (int i = 1; i < len; i++) {
		if ((u[i] & 0xC0) != 0x80)
			return 0;
		cp = cp << 6 | (u[i] & 0x3F);
	}
	if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
		return 0;
	return len;
}

/*
 * Whether a character prints nothing, or moves the text around it: the
 * C0 and C1 controls and DEL, the soft hyphen, the combining marks of
 * U+0300 to U+036F, and the zero-width, joining and direction marks of
 * U+200B to U+200F, U+2028 to U+202E and U+2060 to U+206F, and U+FEFF.
 */
inline int
invisible(uint32_t cp)
{
	return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD ||
	    (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x200B && cp <= 0x200F) ||
	    (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
	    cp == 0xFEFF;
}

/* Puts U+ and the code point in at least four hexadecimal digits at p. */
inline char *
putcodepoint(char *p, uint32_t cp)
{
	int digits = cp > 0xFFFFF ? 6 : cp > 0xFFFF ? 5 : 4;

	*p++ = 'U';
	*p++ = '+';
	while (digits-- > 0)
		*p++ = hexdigits[cp >> (4 * digits) & 15];
	return p;
}

/*
 * Puts the character that begins at p, of the n bytes there, in a form
 * safe to show, at most CHARSHOWN bytes, and sets used to the bytes it
 * takes: printable ASCII and any other valid character that prints stand
 * for themselves; one that prints nothing or moves text is <U+...>, its
 * code point; a byte that begins no valid character is \x and two
 * hexadecimal digits.
 */
enum { CHARSHOWN = 10 };	/* <U+10FFFF> */

inline char *
putcharacter(char *out, const char *p, size_t n, size_t &used)
{
	uint32_t cp = 0;
	int len = utf8char(p, n, cp);

	if (len == 0) {
		used = 1;
		return putbyte(out, p[0]);
	}
	used = (size_t)len;
	if (invisible(cp)) {
		*out++ = '<';
		out = putcodepoint(out, cp);
		*out++ = '>';
		return out;
	}
	std::memcpy(out, p, (size_t)len);
	return out + len;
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

/*
 * The high 64 bits of a * b, and the whole product in hi and lo: in one
 * multiplication where the compiler has 128-bit integers, and from four
 * products of 32-bit halves where it has not.
 */
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 widest;
#endif

inline uint64_t
mulhi(uint64_t a, uint64_t b)
{
#if defined(__SIZEOF_INT128__)
	return (uint64_t)((widest)a * b >> 64);
#else
	uint64_t a0 = (uint32_t)a, a1 = a >> 32, b0 = (uint32_t)b, b1 = b >> 32;
	uint64_t p01 = a0 * b1, p10 = a1 * b0;
	/* Each term below 2^32, so the sum stays below 3 * 2^32. */
	uint64_t mid = (a0 * b0 >> 32) + (uint32_t)p01 + (uint32_t)p10;

	return a1 * b1 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
#endif
}

inline void
mul64(uint64_t a, uint64_t b, uint64_t &hi, uint64_t &lo)
{
	hi = mulhi(a, b);
	lo = a * b;
}

/* Which of eight bytes the lowest mark is on, for marks that are not 0. */
inline size_t
firstmark(uint64_t marks)
{
	return (size_t)trailingzeros(marks) / 8;
}

#endif
