#include "answer.h"

#include <cstring>

/*
 * A value's digits in exponent form: its first significant digit, a
 * point and the rest of them, and the power of the base they are
 * multiplied by.  In base 10 that is 5e-324; in base 16 the C hexadecimal
 * float, 0x1p-1074, whose first digit is 1 and whose exponent is a power
 * of two; in every other base d.ddd@k, k in decimal, as the reader reads
 * it back.
 */

/* A decimal number with its sign, at p: where it ends. */
static char *
putexpnumber(char *p, int64_t v)
{
	char digits[24], *d = digits + sizeof digits;
	uint64_t u = v < 0 ? 0 - (uint64_t)v : (uint64_t)v;

	if (v < 0)
		*p++ = '-';
	do {
		*--d = (char)('0' + u % 10);
		u /= 10;
	} while (u != 0);
	std::memcpy(p, d, (size_t)(digits + sizeof digits - d));
	return p + (digits + sizeof digits - d);
}

/* The bits of v, 1 to 15: 1 to 4. */
static int
bitlength(int v)
{
	return v >= 8 ? 4 : v >= 4 ? 3 : v >= 2 ? 2 : 1;
}

/*
 * The significant digits d[0] to d[m - 1] of base 16, d[0] not 0 and
 * d[m - 1] not 0, times 16^k, as a C hexadecimal float at p: 0x1, the
 * bits after the first one regrouped by four from the point, without the
 * zeros that end them, and p and the power of two.  Returns where it
 * ends.
 */
static char *
puthexfloat(char *p, const char *d, size_t m, int64_t k)
{
	const int first = digitvalue(d[0]), top = bitlength(first);
	/* The bits after the first one, fewer than eight at a time. */
	unsigned acc = (unsigned)first & ((1u << (top - 1)) - 1);
	int held = top - 1;
	char *point;

	std::memcpy(p, "0x1.", 4);
	point = p + 3;
	p += 4;
	for (size_t i = 1; i < m; i++) {
		acc = (acc << 4 | (unsigned)digitvalue(d[i])) & 0xff;
		held += 4;
		*p++ = digitchar((int)(acc >> (held - 4) & 15));
		held -= 4;
	}
	if (held > 0)
		*p++ = digitchar((int)(acc << (4 - held) & 15));
	while (p > point + 1 && p[-1] == '0')
		p--;
	if (p == point + 1)
		p = point;
	*p++ = 'p';
	return putexpnumber(p, 4 * k + top - 1);
}

int
putexponent(char *p, const char *text, int len, int base, int prefix)
{
	const char *end = text + (len > 0 ? len : 0), *point = end;
	const char *first = nullptr, *last = nullptr;
	char *start = p;
	int negative = len > 0 && text[0] == '-';

	if (base < MINBASE || base > MAXBASE)
		return 0;
	/* Digits of the base and one point, or it has no such form: a
	 * repeat, a word. */
	for (const char *c = text + negative; c < end; c++) {
		if (*c == '.' && point == end) {
			point = c;
			continue;
		}
		int v = digitvalue(*c);
		if (v < 0 || v >= base)
			return 0;
		if (v != 0) {
			if (first == nullptr)
				first = c;
			last = c;
		}
	}
	if (first == nullptr)
		return 0;
	/* The power of the base of the first digit's place. */
	const int64_t k = first < point ? (int64_t)(point - first) - 1 :
	    (int64_t)(point - first);
	if (negative)
		*p++ = '-';
	/* The significant digits, without the point, at the end of the
	 * room their form leaves before them. */
	char *digits = p + 4;
	size_t m = 0;
	for (const char *c = first; c <= last; c++)
		if (c != point)
			digits[m++] = *c;
	if (base == 16) {
		std::memmove(p + 8, digits, m);
		return (int)(puthexfloat(p, p + 8, m, k) - start);
	}
	if (prefix && (base == 2 || base == 8)) {
		*p++ = '0';
		*p++ = base == 2 ? 'b' : 'o';
	}
	*p++ = digits[0];
	if (m > 1) {
		std::memmove(p + 1, digits + 1, m - 1);
		*p = '.';
		p += m;
	}
	*p++ = base == 10 ? 'e' : '@';
	return (int)(putexpnumber(p, k) - start);
}
