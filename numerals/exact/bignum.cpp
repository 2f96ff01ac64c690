#include "bignum.h"

#include <array>
#include <cassert>
#include <cstring>

#include "numerals/base/divide.h"
#include "numerals/base/table.h"

/*
 * Whole numbers in 64-bit limbs.  A numeral's integer part comes in a
 * chunk of digits at a time, each chunk's value times its weight added to
 * the limbs; it goes out by division, four chunks to a pass over the
 * limbs.  In a power-of-two base the digits are the number's own bits,
 * and go in and out as fields of them.
 */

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
		c.sq = p * p;
		c.pow64 = c.sq;
		c.k64 = 2 * c.k32;
		while (c.pow64 <= UINT64_MAX / (uint64_t)b) {
			c.pow64 *= (uint64_t)b;
			c.k64++;
		}
		c.extra = c.k64 - 2 * c.k32;
		while ((c.pow64 << c.shift) >> 63 == 0)
			c.shift++;
		c.d = c.pow64 << c.shift;
		c.v = reciprocal(c.d);
		c.inv32 = UINT64_MAX / p;
		c.invsq = UINT64_MAX / c.sq;
	}
	return t;
}

extern const std::array<struct bigchunk, MAXBASE + 1> bigchunks =
    table(makebigchunks);

/*
 * Every chunk: pow32 a power of at least one digit, below 2^32, so that
 * a chunk's halves take the 32-bit quotient(); pow64 the largest power
 * below 2^64, at most one digit more than its square, and normalized
 * without loss.
 */
static constexpr bool
chunksfit(void)
{
	const std::array<struct bigchunk, MAXBASE + 1> t = makebigchunks();

	for (int b = MINBASE; b <= MAXBASE; b++) {
		const struct bigchunk &c = t[b];
		if (powerof2(b) != 0)
			continue;
		if (c.k32 < 1 || (uint64_t)c.pow32 * c.pow32 != c.sq ||
		    c.sq / c.pow32 != c.pow32 || (c.extra != 0 && c.extra != 1) ||
		    c.pow64 != (c.extra ? c.sq * (uint64_t)b : c.sq) ||
		    c.pow64 <= UINT64_MAX / (uint64_t)b ||
		    c.d >> c.shift != c.pow64 || c.d >> 63 != 1)
			return false;
	}
	return true;
}
static_assert(chunksfit(), "every chunk fits its limbs");

void
bigmuladd(struct bignum &w, uint64_t m, uint64_t c)
{
	assert(m != 0);
	for (int i = 0; i < w.n; i++) {
		uint64_t hi, lo;
		mul64(w.limb[i], m, hi, lo);
		lo += c;
		c = hi + (lo < c);
		w.limb[i] = lo;
	}
	if (c != 0) {
		assert(w.n < BIGLIMBS);
		w.limb[w.n++] = c;
	}
}

/*
 * 64 / B digits of B bits to a limb, from the last: B a constant, so that
 * the compiler lays the loop of a limb out whole.
 */
template <int B>
static void
packlimbs(struct bignum &w, const unsigned char *digits, size_t count)
{
	const size_t per = 64 / B;
	size_t j = count;

	for (; j >= per; j -= per) {
		uint64_t acc = 0;
		for (size_t k = 0; k < per; k++)
			acc |= (uint64_t)digits[j - 1 - k] << (k * B);
		w.limb[w.n++] = acc;
	}
	if (j > 0) {
		uint64_t acc = 0;
		for (size_t k = 0; k < j; k++)
			acc |= (uint64_t)digits[j - 1 - k] << (k * B);
		w.limb[w.n++] = acc;
	}
	bigtrim(w);
}

/* The count digits of a base 2^b, b 1, 2 or 4, as fields of the limbs. */
static void
packfields(struct bignum &w, const unsigned char *digits, size_t count,
    int b)
{
	if (b == 1)
		packlimbs<1>(w, digits, count);
	else if (b == 2)
		packlimbs<2>(w, digits, count);
	else
		packlimbs<4>(w, digits, count);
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
	if (b == 1 || b == 2 || b == 4) {
		packfields(w, digits + i, count - i, b);
		return;
	}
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
		bigtrim(w);
		return;
	}
	/* The first chunk takes what is over a whole number of chunks. */
	const struct bigchunk &c = bigchunks[base];
	const size_t whole = (size_t)c.k64;
	size_t k = count - i <= whole ? count - i : (count - i) % whole;
	if (k == 0)
		k = whole;
	while (i < count) {
		uint64_t v = 0, m = 1;
		for (size_t end = i + k; i < end; i++) {
			v = v * (uint64_t)base + digits[i];
			m *= (uint64_t)base;
		}
		bigmuladd(w, m, v);
		k = whole;
	}
}

/*
 * One step of a division by a chunk's pow64: the limb x below the
 * remainder so far, r, kept moved up by the chunk's shift as d is.
 * Returns the quotient's limb.  r has its low shift bits 0, and the limb's
 * top shift bits are below 2^shift, so their sum stays below d.  up is
 * the shift and down 63 less it; x >> down >> 1 is x >> (64 - shift), 0
 * for a shift of 0.  Where pow64 needs no shift, as in base 10, SHIFTED is
 * false and the step is the division alone.
 */
template <bool SHIFTED>
static inline uint64_t
step(uint64_t x, uint64_t &r, uint64_t d, uint64_t v, int up, int down)
{
	if (!SHIFTED)
		return div21(r, x, d, v, r);
	return div21(r | (x >> down >> 1), x << up, d, v, r);
}

/*
 * Four divisions of w by pow64 in one pass over its limbs: the quotient
 * of each is the dividend of the next, limb by limb, so that the four
 * chains of dependent steps run side by side.  The four remainders go to
 * r, the lowest first.
 */
template <bool SHIFTED>
static void
fourfold(struct bignum &w, const struct bigchunk &c, uint64_t *r)
{
	/* Kept apart from the limbs, which they might alias. */
	const uint64_t d = c.d, v = c.v;
	const int up = c.shift, down = 63 - c.shift;
	uint64_t r0 = 0, r1 = 0, r2 = 0, r3 = 0;

	for (int i = w.n - 1; i >= 0; i--) {
		uint64_t x = step<SHIFTED>(w.limb[i], r0, d, v, up, down);
		x = step<SHIFTED>(x, r1, d, v, up, down);
		x = step<SHIFTED>(x, r2, d, v, up, down);
		w.limb[i] = step<SHIFTED>(x, r3, d, v, up, down);
	}
	r[0] = r0 >> up;
	r[1] = r1 >> up;
	r[2] = r2 >> up;
	r[3] = r3 >> up;
	bigtrim(w);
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
 * Base 10, the commonest, two digits at a time: the digits of each value
 * below 100, and 2^64 / 100 rounded up, by which a number below 2^32
 * divides by 100 as quotient() does by a base (divide.h).
 */
static constexpr std::array<std::array<unsigned char, 2>, 100>
makepairs(void)
{
	std::array<std::array<unsigned char, 2>, 100> t{};

	for (int v = 0; v < 100; v++)
		t[v] = { (unsigned char)(v / 10), (unsigned char)(v % 10) };
	return t;
}

static constexpr std::array<std::array<unsigned char, 2>, 100> pairs =
    makepairs();
static constexpr uint64_t hundredth = UINT64_MAX / 100 + 1;
static_assert(makebigchunks()[10].k32 == 9,
    "a chunk of base 10 is 9 + 9 digits");
/*
 * hundredth is (2^64 + c) / 100, with c = hundredth * 100 - 2^64, which
 * the product below wraps to, below 100; for n below 2^32, n hundredth
 * over 2^64 is floor(n / 100) wherever n c < 2^64, as for the reciprocals
 * of the bases (divide.h).  That is: c at most (2^64 - 1) / (2^32 - 1).
 */
static_assert(hundredth * 100 < 100 && hundredth * 100 <=
    UINT64_MAX / UINT32_MAX, "a number below 2^32 divides by 100 exactly");

/* The 9 + 9 digits of hi and lo, each below 10^9, before end. */
static unsigned char *
tendigits(uint32_t hi, uint32_t lo, unsigned char *end)
{
	for (int i = 2; i <= 8; i += 2) {
		uint32_t qh = (uint32_t)mulhi(hi, hundredth);
		uint32_t ql = (uint32_t)mulhi(lo, hundredth);
		std::memcpy(end - i, pairs[lo - ql * 100].data(), 2);
		std::memcpy(end - 9 - i, pairs[hi - qh * 100].data(), 2);
		hi = qh;
		lo = ql;
	}
	/* What is left is one digit each. */
	end[-9] = (unsigned char)lo;
	end[-18] = (unsigned char)hi;
	return end - 18;
}

/*
 * Puts the k64 digits of a chunk x, below pow64, before end: with leading
 * zeros, or without them if it is a number's last.  The chunk is a sq + q
 * pow32 + r, a below base^extra, and the digits of q and r are taken side
 * by side, for the two chains of quotients do not wait for each other.
 */
static unsigned char *
chunkdigits(uint64_t x, const struct bigchunk &c, int base,
    unsigned char *end, int last)
{
	uint64_t a = 0, over;

	if (c.extra != 0) {
		/* One too few as often as not: mended without a branch. */
		a = mulhi(x, c.invsq);
		x -= a * c.sq;
		over = x >= c.sq;
		a += over;
		x -= over * c.sq;
	}
	uint64_t q = mulhi(x, c.inv32);
	uint64_t r = x - q * c.pow32;
	over = r >= c.pow32;
	q += over;
	r -= over * c.pow32;
	if (last) {
		end = halfdigits((uint32_t)r, c.k32, base, end, q == 0 && a == 0);
		end = halfdigits((uint32_t)q, c.k32, base, end, a == 0);
		return halfdigits((uint32_t)a, c.extra, base, end, 1);
	}
	uint32_t hi = (uint32_t)q, lo = (uint32_t)r;
	if (base == 10) {
		end = tendigits(hi, lo, end);
	} else {
		for (int i = 1; i <= c.k32; i++) {
			uint32_t qh = quotient(hi, base), ql = quotient(lo, base);
			end[-i] = (unsigned char)(lo - ql * (uint32_t)base);
			end[-c.k32 - i] = (unsigned char)(hi - qh * (uint32_t)base);
			hi = qh;
			lo = ql;
		}
		end -= 2 * c.k32;
	}
	if (c.extra != 0)
		*--end = (unsigned char)a;
	return end;
}

unsigned char *
bigdigits(struct bignum &w, int base, unsigned char *d, size_t &n)
{
	unsigned char *end = d + BIGBITS, *p = end;
	int b = powerof2(base);

	if (b != 0 && w.n == 1) {
		/* One limb: its fields, from the lowest. */
		for (uint64_t v = w.limb[0]; v != 0; v >>= b)
			*--p = (unsigned char)(v & (uint64_t)(base - 1));
		w.n = 0;
	} else if ((b == 1 || b == 2 || b == 4) && w.n > 1) {
		/* Whole limbs of 64 / b fields, then the top one's own. */
		const uint64_t mask = (uint64_t)(base - 1);
		for (int i = 0; i + 1 < w.n; i++) {
			uint64_t v = w.limb[i];
			for (int k = 0; k < 64 / b; k++, v >>= b)
				*--p = (unsigned char)(v & mask);
		}
		for (uint64_t v = w.limb[w.n - 1]; v != 0; v >>= b)
			*--p = (unsigned char)(v & mask);
		w.n = 0;
	} else if (b != 0) {
		int bits = bigbits(w);
		for (int at = 0; at < bits; at += b) {
			uint64_t v = w.limb[at / 64] >> at % 64;
			if (at % 64 + b > 64 && at / 64 + 1 < w.n)
				v |= w.limb[at / 64 + 1] << (64 - at % 64);
			*--p = (unsigned char)(v & (uint64_t)(base - 1));
		}
		w.n = 0;
	}
	/*
	 * Four chunks to a pass over the limbs (fourfold()), r[0] the lowest;
	 * a number below pow64 is one chunk, and needs no division.
	 */
	const struct bigchunk &c = bigchunks[base];
	while (w.n > 0) {
		uint64_t r[4] = { 0, 0, 0, 0 };
		int top = 0;
		if (w.n == 1 && w.limb[0] < c.pow64) {
			r[0] = w.limb[0];
			w.n = 0;
		} else {
			if (c.shift != 0)
				fourfold<true>(w, c, r);
			else
				fourfold<false>(w, c, r);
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
	if (a != 0) {
		assert(w.n < BIGLIMBS && (w.n < BIGLIMBS - 1 ||
		    a >> (BIGBITS - 1) % 64 >> 1 == 0));
		w.limb[w.n++] = a;
	}
}

void
bigpower(struct bignum &w, int bits)
{
	assert(bits >= 0 && bits < BIGBITS);
	w.n = bits / 64 + 1;
	for (int i = 0; i < w.n; i++)
		w.limb[i] = 0;
	w.limb[w.n - 1] = (uint64_t)1 << bits % 64;
}

void
bigsubfrom(struct bignum &w, int bits)
{
	assert(bits >= 0 && bits < BIGBITS && bigcompare2(w, bits) <= 0);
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
	bigtrim(w);
	bigadd(w, 1);
}

int
bigbits(const struct bignum &w)
{
	return w.n == 0 ? 0 : 64 * w.n - leadingzeros(w.limb[w.n - 1]);
}

int
bigatleast(const struct bignum &w, int bits)
{
	assert(bits >= 0);
	return bigbits(w) > bits;
}

int
bigcompare2(const struct bignum &w, int bits)
{
	int have = bigbits(w);

	assert(bits >= 0 && w.n >= 0 && w.n <= BIGLIMBS);
	if (have != bits + 1)
		return have < bits + 1 ? -1 : 1;
	/* The top bit is 2^bits: equal only with nothing below it. */
	for (int i = 0; i < bits / 64; i++)
		if (w.limb[i] != 0)
			return 1;
	return (w.limb[bits / 64] & (((uint64_t)1 << bits % 64) - 1)) != 0;
}
