#include "numerals.h"

#include <array>

#include "exact.h"

/*
 * The exact value of a numeral in the output base, in integers of fixed
 * size.  The integer part is a number of 32-bit limbs, built from the
 * input digits and taken apart into output digits.  The fraction stays a
 * string of input digits, f = sum of f_i / inbase^(i + 1): multiplied by
 * M = outbase^k, digit by digit from the last with a carry, it keeps its
 * length, and the carry out of its first digit is the next k output
 * digits.  No division by a large number is needed anywhere.
 */

/* The limbs that hold INTBITS bits, every integer part. */
enum { LIMBS = (INTBITS + 31) / 32 };
static_assert(32 * LIMBS >= INTBITS, "the limbs hold every integer part");

/* A whole number, limb[0] lowest, of n limbs; 0 has none. */
struct wide {
	uint32_t	limb[LIMBS];
	int		n;
};

/*
 * A chunk of digits taken at once: for each base b, the most digits k
 * whose b^k is at most a limit, and b^k.
 */
struct chunk {
	int		k;
	uint64_t	power;
};

static constexpr std::array<chunk, MAXBASE + 1>
makechunks(uint64_t limit)
{
	std::array<chunk, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++) {
		uint64_t p = 1;
		int k = 0;
		while (p * (uint64_t)b <= limit) {
			p *= (uint64_t)b;
			k++;
		}
		t[b] = chunk{ k, p };
	}
	return t;
}

/* Whether ok(b, chunk of b) holds for every base b. */
template <typename F>
static constexpr bool
everybase(const std::array<chunk, MAXBASE + 1> &t, F ok)
{
	for (int b = MINBASE; b <= MAXBASE; b++)
		if (t[b].k < 1 || !ok(b, t[b]))
			return false;
	return true;
}

/*
 * The integer part's chunks: a limb times b^k plus a carry, at most
 * (2^32 - 1)^2 + 2^32 - 1 < 2^64, fits 64 bits (muladd()), and a
 * remainder below b^k fits a limb (divide()).
 */
static constexpr std::array<chunk, MAXBASE + 1> intchunks =
    makechunks(UINT32_MAX);
static_assert(everybase(intchunks, [](int, chunk c) {
	return c.power <= UINT32_MAX;
    }), "an integer chunk's power fits a limb");

/*
 * The fraction's chunks: a digit of any input base times m = b^k, plus a
 * carry below m, fits 32 bits (mulfraction()).
 */
static constexpr std::array<chunk, MAXBASE + 1> fracchunks =
    makechunks((uint64_t)1 << 25);
static_assert(everybase(fracchunks, [](int, chunk c) {
	return (uint64_t)(MAXBASE - 1) * c.power + c.power - 1 <= UINT32_MAX;
    }), "a fraction digit times a chunk's power, and a carry, fit 32 bits");

/* w = w * m + c, for m and c below 2^32; see intchunks. */
static void
muladd(wide &w, uint32_t m, uint32_t c)
{
	uint64_t carry = c;

	for (int i = 0; i < w.n; i++) {
		uint64_t v = (uint64_t)w.limb[i] * m + carry;
		w.limb[i] = (uint32_t)v;
		carry = v >> 32;
	}
	/* w stays below 2^481, so a new limb is always within LIMBS. */
	if (carry != 0)
		w.limb[w.n++] = (uint32_t)carry;
}

/*
 * w = w / d, for d from 2 to 2^32 - 1; returns the remainder.  Each step
 * divides r * 2^32 + limb, with r < d, which is below d * 2^32 <= 2^64.
 */
static_assert((uint64_t)UINT32_MAX << 32 <= UINT64_MAX - UINT32_MAX,
    "r * 2^32 + limb, with r < d < 2^32, fits 64 bits");

static uint32_t
divide(wide &w, uint32_t d)
{
	uint64_t r = 0;

	for (int i = w.n - 1; i >= 0; i--) {
		uint64_t v = r << 32 | w.limb[i];
		w.limb[i] = (uint32_t)(v / d);
		r = v % d;
	}
	while (w.n > 0 && w.limb[w.n - 1] == 0)
		w.n--;
	return (uint32_t)r;
}

/* The integer digits digits[0] to digits[count - 1] as a whole number. */
static void
wholeof(const unsigned char *digits, size_t count, int base, wide &w)
{
	const chunk ch = intchunks[base];
	size_t i = 0;

	w.n = 0;
	while (i < count && digits[i] == 0)
		i++;
	/* The first chunk takes what is over a whole number of chunks. */
	size_t k = (count - i) % (size_t)ch.k;
	if (k == 0)
		k = (size_t)ch.k;
	while (i < count) {
		uint32_t c = 0, m = 1;
		for (size_t end = i + k; i < end; i++) {
			c = c * (uint32_t)base + digits[i];
			m *= (uint32_t)base;
		}
		muladd(w, m, c);
		k = (size_t)ch.k;
	}
}

/*
 * Puts the k digits of c, below outbase^k and so below 2^32, in the
 * output base before end, the last at end[-1]: with leading zeros, or
 * without them if last is set, for the leading chunk of a number.
 * Returns where they begin.
 */
static unsigned char *
chunkdigits(uint32_t c, int k, int outbase, unsigned char *end, int last)
{
	while (k-- > 0 && !(last && c == 0)) {
		uint32_t q = quotient(c, outbase);
		*--end = (unsigned char)(c - q * (uint32_t)outbase);
		c = q;
	}
	return end;
}

/*
 * The digits of w in the output base, most significant first, at d;
 * returns how many, none for 0.  In a base 2^b they are the fields of b
 * bits of w itself; otherwise each division by outbase^k gives k digits,
 * and the leading zeros of the last chunk are dropped, so that w's own
 * digits are written and no more.  w is below 2^INTBITS, so it has at most
 * INTBITS digits in base 2 and fewer in any other: INTDIGITS.
 */
static_assert(INTDIGITS >= INTBITS, "room for every digit in base 2");

static size_t
intdigits(wide &w, int outbase, unsigned char *d)
{
	unsigned char back[INTDIGITS], *p = back + INTDIGITS;
	int b = powerof2(outbase);

	if (b != 0) {
		int bits = w.n == 0 ? 0 : 32 * w.n - leadingzeros(
		    (uint64_t)w.limb[w.n - 1] << 32);
		for (int at = 0; at < bits; at += b) {
			uint64_t v = w.limb[at / 32];
			if (at / 32 + 1 < w.n)
				v |= (uint64_t)w.limb[at / 32 + 1] << 32;
			*--p = (unsigned char)(v >> at % 32 & (uint32_t)(outbase - 1));
		}
	} else {
		const chunk ch = intchunks[outbase];
		while (w.n > 0) {
			uint32_t r = divide(w, (uint32_t)ch.power);
			p = chunkdigits(r, ch.k, outbase, p, w.n == 0);
		}
	}
	size_t n = (size_t)(back + INTDIGITS - p);
	for (size_t i = 0; i < n; i++)
		d[i] = p[i];
	return n;
}

/*
 * The fraction f[0] to f[count - 1], in the input base, times m, at most
 * a fraction chunk's power: each digit becomes what the product leaves in
 * its place, and the carry out of the first, below m, is returned.  The
 * carry into each place stays below m: v / base < ((base - 1) m + m) /
 * base = m, and so v = f[i] * m + carry < (MAXBASE - 1) m + m fits 32
 * bits (fracchunks).
 */
static uint32_t
mulfraction(unsigned char *f, size_t count, int base, uint32_t m)
{
	uint32_t carry = 0;

	for (size_t i = count; i-- > 0;) {
		uint32_t v = f[i] * m + carry;
		carry = quotient(v, base);
		f[i] = (unsigned char)(v - carry * (uint32_t)base);
	}
	return carry;
}

/* The count of f without the zeros that end it. */
static size_t
trimmed(const unsigned char *f, size_t count)
{
	while (count > 0 && f[count - 1] == 0)
		count--;
	return count;
}

/*
 * The first places digits of the fraction, at d, the later ones 0 where
 * it runs out.  Returns what is left after them, against half a unit of
 * the last: 1 for more than half, -1 for exactly half, 0 for less or for
 * nothing left.  Rounding to nearest goes up for 1, and for -1 only where
 * the digits would otherwise make an odd number (odd() tells).
 */
static int
fracdigits(const unsigned char *digits, size_t count, int inbase,
    int outbase, int places, unsigned char *d)
{
	const chunk ch = fracchunks[outbase];
	unsigned char f[NUMBUF];
	int done = 0;

	for (size_t i = 0; i < count; i++)
		f[i] = digits[i];
	count = trimmed(f, count);
	while (done < places && count > 0) {
		int k = places - done < ch.k ? places - done : ch.k;
		uint32_t m = 1;
		for (int j = 0; j < k; j++)
			m *= (uint32_t)outbase;
		chunkdigits(mulfraction(f, count, inbase, m), k, outbase,
		    d + done + k, 0);
		done += k;
		count = trimmed(f, count);
	}
	for (; done < places; done++)
		d[done] = 0;
	if (count == 0)
		return 0;
	/* What is left, twice over: 1 and more is half a unit or more. */
	uint32_t half = mulfraction(f, count, inbase, 2);
	return half != 0 ? (trimmed(f, count) != 0 ? 1 : -1) : 0;
}

/*
 * Adds 1 to the last of the n digits at d, in the output base; returns 1
 * if it carries out of the first.
 */
static int
increment(unsigned char *d, size_t n, int outbase)
{
	while (n-- > 0) {
		if (++d[n] < outbase)
			return 0;
		d[n] = 0;
	}
	return 1;
}

/*
 * Whether the n digits at d make an odd number: in an even base, as the
 * last digit is odd; in an odd base, where every power of the base is
 * odd, as the sum of the digits is.
 */
static int
odd(const unsigned char *d, size_t n, int outbase)
{
	unsigned int sum = 0;

	if (n == 0)
		return 0;
	if (outbase % 2 == 0)
		return d[n - 1] & 1;
	for (size_t i = 0; i < n; i++)
		sum += d[i];
	return sum & 1;
}

/* A sign, the integer digits, a point and the fraction's. */
static_assert(EXPANDED >= 1 + INTDIGITS + 1 + MAXPLACES,
    "room for the longest exact value");

char *
expand(char *p, const numeral &n, int inbase, int outbase, int places)
{
	/* A digit before the integer part, for a carry out of it. */
	unsigned char d[1 + INTDIGITS + MAXPLACES], *first = d + 1;
	size_t point = n.point < n.count ? n.point : n.count, whole, len;
	wide w;

	wholeof(n.digits, point, inbase, w);
	whole = intdigits(w, outbase, first);
	size_t fraction = point < n.count ? n.count - point - 1 : 0;
	int up = fracdigits(n.digits + point + 1, fraction, inbase, outbase,
	    places, first + whole);
	len = whole + (size_t)places;
	if (up < 0)
		up = odd(first, len, outbase);
	if (up && increment(first, len, outbase)) {
		*--first = 1;
		whole++;
		len++;
	}
	/* The fraction without the zeros that end it. */
	len = whole + trimmed(first + whole, len - whole);
	size_t nonzero = trimmed(first, len);
	if (n.sign == '-' && nonzero != 0)
		*p++ = '-';
	if (whole == 0)
		*p++ = '0';
	for (size_t i = 0; i < len; i++) {
		if (i == whole)
			*p++ = '.';
		*p++ = digitchar(first[i]);
	}
	return p;
}
