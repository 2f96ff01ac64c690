#include "bignum.h"

#include <cassert>
#include <cstring>

/*
 * Whole numbers for fractions: comparison, subtraction, division by a
 * small number, and long division by a whole number, one quotient limb a
 * step, as Knuth's Algorithm D has it (The Art of Computer Programming,
 * vol. 2, 4.3.1): the quotient limb is guessed from the top limbs and is
 * at most two too large, which the step then mends.
 */

int
bigcompare(const struct bignum &a, const struct bignum &b)
{
	if (a.n != b.n)
		return a.n < b.n ? -1 : 1;
	for (int i = a.n; i-- > 0;)
		if (a.limb[i] != b.limb[i])
			return a.limb[i] < b.limb[i] ? -1 : 1;
	return 0;
}

void
bigsub(struct bignum &w, const struct bignum &a)
{
	uint64_t borrow = 0;

	assert(bigcompare(w, a) >= 0);
	for (int i = 0; i < w.n; i++) {
		uint64_t x = i < a.n ? a.limb[i] : 0;
		uint64_t d = w.limb[i] - x - borrow;
		borrow = (w.limb[i] < x) | ((w.limb[i] - x) < borrow);
		w.limb[i] = d;
	}
	bigtrim(w);
}

/*
 * A limb's two halves, each below d, divide in 64-bit integers: the
 * remainder so far is below d < 2^32, and it times 2^32 plus a half is
 * below 2^64.
 */
uint32_t
bigdiv32(struct bignum &w, uint32_t d)
{
	uint64_t r = 0;

	assert(d >= 2);
	for (int i = w.n; i-- > 0;) {
		uint64_t x = w.limb[i];
		uint64_t hi = r << 32 | x >> 32;
		uint64_t qhi = hi / d;
		uint64_t lo = (hi % d) << 32 | (x & 0xFFFFFFFF);
		w.limb[i] = qhi << 32 | lo / d;
		r = lo % d;
	}
	bigtrim(w);
	return (uint32_t)r;
}

uint32_t
bigmod32(const struct bignum &w, uint32_t d)
{
	uint64_t r = 0;

	assert(d >= 2);
	for (int i = w.n; i-- > 0;) {
		r = (r << 32 | w.limb[i] >> 32) % d;
		r = (r << 32 | (w.limb[i] & 0xFFFFFFFF)) % d;
	}
	return (uint32_t)r;
}

int
bigremove(struct bignum &w, uint32_t p)
{
	int count = 0;

	assert(w.n > 0 && p >= 2 && p < 65536);
	if (p == 2) {
		int i = 0;
		while (w.limb[i] == 0)
			i++;
		int z = trailingzeros(w.limb[i]);
		std::memmove(w.limb, w.limb + i, (size_t)(w.n - i) *
		    sizeof w.limb[0]);
		w.n -= i;
		bigshift(w, -z);
		return 64 * i + z;
	}
	/* A power of p at a time, its largest below 2^32, then p itself. */
	uint32_t big = p;
	int k = 1;
	while ((uint64_t)big * p <= UINT32_MAX) {
		big *= p;
		k++;
	}
	while (bigmod32(w, big) == 0) {
		bigdiv32(w, big);
		count += k;
	}
	while (bigmod32(w, p) == 0) {
		bigdiv32(w, p);
		count++;
	}
	return count;
}

void
bigshift(struct bignum &w, int bits)
{
	assert(bits > -64 && bits < 64);
	if (bits == 0 || w.n == 0)
		return;
	if (bits < 0) {
		int s = -bits;
		for (int i = 0; i < w.n; i++)
			w.limb[i] = w.limb[i] >> s | (i + 1 < w.n ?
			    w.limb[i + 1] << (64 - s) : 0);
		bigtrim(w);
		return;
	}
	uint64_t out = w.limb[w.n - 1] >> (64 - bits);
	for (int i = w.n; i-- > 1;)
		w.limb[i] = w.limb[i] << bits | w.limb[i - 1] >> (64 - bits);
	w.limb[0] <<= bits;
	if (out != 0) {
		assert(w.n < BIGLIMBS);
		w.limb[w.n++] = out;
	}
}

void
bigready(struct bigdivisor &q, const struct bignum &w)
{
	assert(w.n > 0 && bigbits(w) <= DIVISORBITS);
	bigcopy(q.d, w);
	q.shift = leadingzeros(w.limb[w.n - 1]);
	bigshift(q.d, q.shift);
	q.v = reciprocal(q.d.limb[q.d.n - 1]);
}

/*
 * r = r times m over the n + 1 limbs r.limb[0] to r.limb[n], for a
 * remainder r of at most n limbs: m from 2 to 2^64 - 1, or 0 for 2^64,
 * a limb up.  r.n is left as it was.
 */
static void
mul_1(struct bignum &r, uint64_t m, int n)
{
	uint64_t c = 0;
	int i = 0;

	assert(r.n <= n);
	if (m == 0) {
		std::memmove(r.limb + 1, r.limb, (size_t)r.n * sizeof r.limb[0]);
		r.limb[0] = 0;
		i = r.n + 1;
	} else {
		for (; i < r.n; i++) {
			uint64_t hi, lo;
			mul64(r.limb[i], m, hi, lo);
			lo += c;
			c = hi + (lo < c);
			r.limb[i] = lo;
		}
		r.limb[i++] = c;
	}
	for (; i <= n; i++)
		r.limb[i] = 0;
}

/*
 * r = r - q d over the n + 1 limbs of r, d of n limbs: returns 1 where
 * that went below 0, and r wrapped round 2^(64 (n + 1)).
 */
static int
submul_1(uint64_t *r, const uint64_t *d, int n, uint64_t q)
{
	uint64_t carry = 0, borrow = 0;

	for (int i = 0; i < n; i++) {
		uint64_t hi, lo;
		mul64(q, d[i], hi, lo);
		lo += carry;
		carry = hi + (lo < carry);
		uint64_t x = r[i];
		r[i] = x - lo - borrow;
		borrow = (x < lo) | ((x - lo) < borrow);
	}
	uint64_t x = r[n];
	r[n] = x - carry - borrow;
	return x < carry || (x - carry) < borrow;
}

/*
 * r = r + d over the n + 1 limbs of r, d of n limbs: returns the carry
 * out of the top limb, which brings a wrapped r back to 0 or more.
 */
static int
add_n(uint64_t *r, const uint64_t *d, int n)
{
	uint64_t c = 0;

	for (int i = 0; i < n; i++) {
		uint64_t s = r[i] + d[i];
		uint64_t t = s + c;
		c = (s < r[i]) | (t < s);
		r[i] = t;
	}
	r[n] += c;
	return c != 0 && r[n] == 0;
}

uint64_t
bigstep(struct bignum &r, const struct bigdivisor &q, uint64_t m)
{
	const int n = q.d.n;
	const uint64_t top = q.d.limb[n - 1];
	uint64_t qhat, rest;

	assert(bigcompare(r, q.d) < 0 && n < BIGLIMBS);
	mul_1(r, m, n);
	/*
	 * r is below q.d m, so its top limb, r.limb[n], is at most top, and
	 * the quotient below 2^64.  The guess from the top two limbs over
	 * top is at least the quotient, and at most 2 more, as top has its
	 * high bit set (Knuth's Theorem B): so the multiple subtracted goes
	 * below 0 at most twice, and q.d is added back as often.
	 */
	if (r.limb[n] >= top)
		qhat = ~(uint64_t)0;
	else
		qhat = div21(r.limb[n], r.limb[n - 1], top, q.v, rest);
	int negative = submul_1(r.limb, q.d.limb, n, qhat);
	int addbacks = 0;
	for (; negative; addbacks++) {
		negative = !add_n(r.limb, q.d.limb, n);
		qhat--;
	}
	assert(addbacks <= 2);
	r.n = n + 1;
	bigtrim(r);
	return qhat;
}

/* r += lo + hi 2^64. */
static void
addlimbs(struct bignum &r, uint64_t lo, uint64_t hi)
{
	const uint64_t add[2] = { lo, hi };
	uint64_t c = 0;
	int i = 0;

	for (; i < 2 || c != 0; i++) {
		uint64_t x = i < r.n ? r.limb[i] : 0;
		uint64_t t = x + (i < 2 ? add[i] : 0);
		uint64_t u = t + c;
		c = (t < x) | (u < t);
		r.limb[i] = u;
	}
	if (i > r.n)
		r.n = i;
	bigtrim(r);
}

void
bigdivmod(struct bignum &w, const struct bigdivisor &q, struct bignum &quot)
{
	const int n = q.d.n, s = q.shift, limbs = w.n;

	assert(&quot != &w && n >= 1);
	/* w's limbs, in quot as they are taken, from the top. */
	std::memcpy(quot.limb, w.limb, (size_t)limbs * sizeof w.limb[0]);
	quot.n = limbs;
	if (n == 1) {
		/* One limb: the remainder and the next limb over it. */
		uint64_t r = 0;
		for (int i = limbs; i-- > 0;) {
			uint64_t x = quot.limb[i];
			uint64_t u1 = s != 0 ? r << s | x >> (64 - s) : r;
			quot.limb[i] = div21(u1, x << s, q.d.limb[0], q.v, r);
			r >>= s;
		}
		w.limb[0] = r;
		w.n = r != 0;
		bigtrim(quot);
		return;
	}
	/*
	 * The remainder, kept moved up by s, times 2^64 (bigstep()), and
	 * the next limb moved up too: that is below q.d + 2^(64 + s), and
	 * q.d, of two limbs or more with its top bit set, is at least
	 * 2^127, so one subtraction at most brings it below q.d.
	 */
	w.n = 0;
	for (int i = limbs; i-- > 0;) {
		const uint64_t x = quot.limb[i];
		uint64_t digit = bigstep(w, q, 0);
		addlimbs(w, x << s, s != 0 ? x >> (64 - s) : 0);
		if (bigcompare(w, q.d) >= 0) {
			bigsub(w, q.d);
			digit++;
		}
		assert(bigcompare(w, q.d) < 0);
		quot.limb[i] = digit;
	}
	bigtrim(quot);
	bigshift(w, -s);
}
