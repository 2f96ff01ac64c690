#include "bignum.h"

#include <array>

#include "exact.h"

/*
 * Whole numbers in 64-bit limbs.  A numeral's integer part comes in a
 * chunk of digits at a time, each chunk's value times its weight added to
 * the limbs; it goes out by division, four chunks to a pass over the
 * limbs.  In a power-of-two base the digits are the number's own bits,
 * and go in and out as fields of them.
 */

/*
 * floor((2^128 - 1) / d) - 2^64 for d with its top bit set, as a constant
 * expression: the long division of (2^64 - 1 - d) 2^64 + 2^64 - 1, whose
 * high half is below d, a bit at a time.
 */
static constexpr uint64_t
reciprocal(uint64_t d)
{
	uint64_t hi = ~d, lo = ~(uint64_t)0, q = 0;

	for (int i = 0; i < 64; i++) {
		uint64_t top = hi >> 63;
		hi = hi << 1 | lo >> 63;
		lo <<= 1;
		q <<= 1;
		if (top != 0 || hi >= d) {
			hi -= d;
			q |= 1;
		}
	}
	return q;
}

static constexpr std::array<struct bigchunk, MAXBASE + 1>
makebigchunks(void)
{
	std::array<struct bigchunk, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++) {
		if (powerof2(b) != 0)
			continue;
		struct bigchunk &c = t[b];
		uint64_t p = 1;
		while (p * (uint64_t)b <= UINT32_MAX) {
			p *= (uint64_t)b;
			c.k32++;
		}
		c.pow32 = (uint32_t)p;
		c.pow64 = p * p;
		while ((c.pow64 << c.shift) >> 63 == 0)
			c.shift++;
		c.d = c.pow64 << c.shift;
		c.v = reciprocal(c.d);
		c.inv32 = UINT64_MAX / p;
	}
	return t;
}

extern constexpr std::array<struct bigchunk, MAXBASE + 1> bigchunks =
    makebigchunks();

/*
 * Every chunk: pow32 a power of at least one digit, below 2^32, so that
 * a chunk's halves take the 32-bit quotient(); pow64 its square, below
 * 2^64 and normalized without loss; and a chunk's digits, 2 k32, at most
 * BIGSPARE / 4, the room that bigdigits() keeps beyond a number's own
 * digits (it now writes none beyond them).
 */
static constexpr bool
chunksfit(void)
{
	for (int b = MINBASE; b <= MAXBASE; b++) {
		const struct bigchunk &c = bigchunks[b];
		if (powerof2(b) != 0)
			continue;
		if (c.k32 < 1 || (uint64_t)c.pow32 * c.pow32 != c.pow64 ||
		    c.pow64 / c.pow32 != c.pow32 || c.d >> c.shift != c.pow64 ||
		    c.d >> 63 != 1 || 2 * c.k32 > BIGSPARE / 4)
			return false;
	}
	return true;
}
static_assert(chunksfit(), "every chunk fits its limbs");

/* Drops the limbs of 0 at the top. */
static void
trim(struct bignum &w)
{
	while (w.n > 0 && w.limb[w.n - 1] == 0)
		w.n--;
}

/* w = w * m + c. */
static void
muladd(struct bignum &w, uint64_t m, uint64_t c)
{
	for (int i = 0; i < w.n; i++) {
		uint64_t hi, lo;
		mul64(w.limb[i], m, hi, lo);
		lo += c;
		c = hi + (lo < c);
		w.limb[i] = lo;
	}
	if (c != 0)
		w.limb[w.n++] = c;
}

void
bigfromdigits(struct bignum &w, const unsigned char *digits, size_t count,
    int base)
{
	int b = powerof2(base);
	size_t i = 0;

	w.n = 0;
	while (i < count && digits[i] == 0)
		i++;
	if (b != 0) {
		/* The digits from the last, b bits each, into the limbs. */
		uint64_t acc = 0;
		int at = 0;
		for (size_t j = count; j-- > i;) {
			acc |= (uint64_t)digits[j] << at;
			at += b;
			if (at >= 64) {
				w.limb[w.n++] = acc;
				at -= 64;
				acc = at > 0 ? (uint64_t)digits[j] >> (b - at) : 0;
			}
		}
		if (at > 0)
			w.limb[w.n++] = acc;
		trim(w);
		return;
	}
	/* The first chunk takes what is over a whole number of chunks. */
	const struct bigchunk &c = bigchunks[base];
	const size_t whole = (size_t)(2 * c.k32);
	size_t k = count - i <= whole ? count - i : (count - i) % whole;
	if (k == 0)
		k = whole;
	while (i < count) {
		uint64_t v = 0, m = 1;
		for (size_t end = i + k; i < end; i++) {
			v = v * (uint64_t)base + digits[i];
			m *= (uint64_t)base;
		}
		muladd(w, m, v);
		k = (size_t)(2 * c.k32);
	}
}

/*
 * One step of a division by a chunk's pow64: the limb x below the
 * remainder so far, r, kept moved up by the chunk's shift as d is.
 * Returns the quotient's limb.  r has its low shift bits 0, and the limb's
 * top shift bits are below 2^shift, so their sum stays below d.
 */
static inline uint64_t
step(uint64_t x, uint64_t &r, const struct bigchunk &c)
{
	uint64_t u1 = r | (x >> (63 - c.shift) >> 1), u0 = x << c.shift;

	return div21(u1, u0, c.d, c.v, r);
}

/*
 * Puts the k digits of x, below base^k, before end, with leading zeros, or
 * without them if last is set; returns where they begin.
 */
static unsigned char *
halfdigits(uint32_t x, int k, int base, unsigned char *end, int last)
{
	while (k-- > 0 && !(last && x == 0)) {
		uint32_t q = quotient(x, base);
		*--end = (unsigned char)(x - q * (uint32_t)base);
		x = q;
	}
	return end;
}

/*
 * Puts the 2 k32 digits of a chunk x, below pow64, before end: with
 * leading zeros, or without them if it is a number's last.
 */
static unsigned char *
chunkdigits(uint64_t x, const struct bigchunk &c, int base,
    unsigned char *end, int last)
{
	uint64_t q = mulhi(x, c.inv32);
	uint64_t r = x - q * c.pow32;

	if (r >= c.pow32) {
		q++;
		r -= c.pow32;
	}
	end = halfdigits((uint32_t)r, c.k32, base, end, last && q == 0);
	return halfdigits((uint32_t)q, c.k32, base, end, last);
}

unsigned char *
bigdigits(struct bignum &w, int base, unsigned char *d, size_t &n)
{
	unsigned char *end = d + BIGBITS + BIGSPARE, *p = end;
	int b = powerof2(base);

	if (b != 0 && w.n == 1) {
		/* One limb: its fields, from the lowest. */
		for (uint64_t v = w.limb[0]; v != 0; v >>= b)
			*--p = (unsigned char)(v & (uint64_t)(base - 1));
		w.n = 0;
	} else if (b != 0) {
		long bits = bigbits(w);
		for (long at = 0; at < bits; at += b) {
			uint64_t v = w.limb[at / 64] >> at % 64;
			if (at % 64 + b > 64 && at / 64 + 1 < w.n)
				v |= w.limb[at / 64 + 1] << (64 - at % 64);
			*--p = (unsigned char)(v & (uint64_t)(base - 1));
		}
		w.n = 0;
	}
	/*
	 * Four divisions by pow64 in each pass over the limbs: the quotient
	 * of each is the dividend of the next, limb by limb, so that the four
	 * chains of dependent steps run side by side.  r[0] is the lowest
	 * chunk.  A number below pow64 is one chunk, and needs none.
	 */
	const struct bigchunk &c = bigchunks[base];
	while (w.n > 0) {
		uint64_t r[4] = { 0, 0, 0, 0 };
		int top = 0;
		if (w.n == 1 && w.limb[0] < c.pow64) {
			r[0] = w.limb[0];
			w.n = 0;
		} else {
			for (int i = w.n - 1; i >= 0; i--) {
				uint64_t x = step(w.limb[i], r[0], c);
				x = step(x, r[1], c);
				x = step(x, r[2], c);
				w.limb[i] = step(x, r[3], c);
			}
			trim(w);
			for (int j = 0; j < 4; j++)
				r[j] >>= c.shift;
			top = 3;
			while (w.n == 0 && top > 0 && r[top] == 0)
				top--;
		}
		for (int j = 0; j <= top; j++)
			p = chunkdigits(r[j], c, base, p, w.n == 0 && j == top);
	}
	n = (size_t)(end - p);
	return p;
}

void
bigadd(struct bignum &w, uint64_t a)
{
	for (int i = 0; a != 0 && i < w.n; i++) {
		w.limb[i] += a;
		a = w.limb[i] < a;
	}
	if (a != 0)
		w.limb[w.n++] = a;
}

void
bigpower(struct bignum &w, int bits)
{
	w.n = bits / 64 + 1;
	for (int i = 0; i < w.n; i++)
		w.limb[i] = 0;
	w.limb[w.n - 1] = (uint64_t)1 << bits % 64;
}

void
bigsubfrom(struct bignum &w, int bits)
{
	if (bigcompare2(w, bits) == 0) {
		w.n = 0;
		return;
	}
	/* 2^bits - w = (2^bits - 1 - w) + 1: the limbs' complement. */
	int n = bits / 64 + 1;
	for (int i = w.n; i < n; i++)
		w.limb[i] = 0;
	w.n = n;
	for (int i = 0; i < n; i++)
		w.limb[i] = ~w.limb[i];
	w.limb[n - 1] &= ((uint64_t)1 << bits % 64) - 1;
	trim(w);
	bigadd(w, 1);
}

long
bigbits(const struct bignum &w)
{
	return w.n == 0 ? 0 : 64L * w.n - leadingzeros(w.limb[w.n - 1]);
}

int
bigatleast(const struct bignum &w, int bits)
{
	return bigbits(w) > bits;
}

int
bigcompare2(const struct bignum &w, int bits)
{
	long have = bigbits(w);

	if (have != bits + 1)
		return have < bits + 1 ? -1 : 1;
	/* The top bit is 2^bits: equal only with nothing below it. */
	for (int i = 0; i < bits / 64; i++)
		if (w.limb[i] != 0)
			return 1;
	return (w.limb[bits / 64] & (((uint64_t)1 << bits % 64) - 1)) != 0;
}
