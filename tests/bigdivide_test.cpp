// The whole numbers of fractions: long division a quotient limb at a time
// checked by multiplying back in 32-bit halves, on divisors whose guessed
// quotient is too large (a top limb of 2^63 above limbs of all ones),
// remainders one below the divisor, and multipliers of 2^64 and 2^64 - 1;
// division by small numbers and the factors taken out, against numbers
// built from them.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numerals/exact/bignum.h"

// Numbers as 32-bit halves, the lowest first, for a check that shares
// nothing with the code under test.
typedef std::vector<uint32_t> halves;

static halves
split(const struct bignum &w)
{
	halves h;

	for (int i = 0; i < w.n; i++) {
		h.push_back((uint32_t)w.limb[i]);
		h.push_back((uint32_t)(w.limb[i] >> 32));
	}
	while (!h.empty() && h.back() == 0)
		h.pop_back();
	return h;
}

static halves
mul(const halves &a, const halves &b)
{
	halves r(a.size() + b.size() + 1, 0);

	for (size_t i = 0; i < a.size(); i++) {
		uint64_t c = 0;
		for (size_t j = 0; j < b.size(); j++) {
			uint64_t t = (uint64_t)a[i] * b[j] + r[i + j] + c;
			r[i + j] = (uint32_t)t;
			c = t >> 32;
		}
		for (size_t k = i + b.size(); c != 0; k++) {
			uint64_t t = (uint64_t)r[k] + c;
			r[k] = (uint32_t)t;
			c = t >> 32;
		}
	}
	while (!r.empty() && r.back() == 0)
		r.pop_back();
	return r;
}

static halves
add(const halves &a, const halves &b)
{
	halves r(std::max(a.size(), b.size()) + 1, 0);
	uint64_t c = 0;

	for (size_t i = 0; i < r.size(); i++) {
		uint64_t t = c + (i < a.size() ? a[i] : 0) +
		    (i < b.size() ? b[i] : 0);
		r[i] = (uint32_t)t;
		c = t >> 32;
	}
	while (!r.empty() && r.back() == 0)
		r.pop_back();
	return r;
}

static int
less(const halves &a, const halves &b)
{
	if (a.size() != b.size())
		return a.size() < b.size();
	for (size_t i = a.size(); i-- > 0;)
		if (a[i] != b[i])
			return a[i] < b[i];
	return 0;
}

static halves
limb(uint64_t m)
{
	halves h = { (uint32_t)m, (uint32_t)(m >> 32) };
	while (!h.empty() && h.back() == 0)
		h.pop_back();
	return h;
}

static struct bignum
number(const std::vector<uint64_t> &limbs)
{
	struct bignum w;

	w.n = (int)limbs.size();
	for (int i = 0; i < w.n; i++)
		w.limb[i] = limbs[i];
	while (w.n > 0 && w.limb[w.n - 1] == 0)
		w.n--;
	return w;
}

// One step: r times m is the quotient times the divisor plus the new r,
// which is below the divisor.  r and the divisor are moved up alike.
static void
stepchecked(struct bignum &r, const struct bigdivisor &q, uint64_t m)
{
	halves before = split(r);
	uint64_t quotient = bigstep(r, q, m);
	halves d = split(q.d);

	ASSERT_TRUE(m == 0 || quotient < m);
	ASSERT_TRUE(less(split(r), d));
	ASSERT_EQ(mul(before, m == 0 ? halves{ 0, 0, 1 } : limb(m)),
	    add(mul(limb(quotient), d), split(r)));
}

TEST(Bigdivide, StepsAgainstMultiplyingBack)
{
	const uint64_t ones = ~(uint64_t)0, top = (uint64_t)1 << 63;
	// Divisors of special form, the lowest limb first.
	const std::vector<std::vector<uint64_t>> divisors = {
		{ 3 }, { ones }, { top }, { 0, 1 }, { ones, ones },
		{ ones, top }, { ones, ones, top }, { 0, 0, top },
		{ 1, 0, top }, { ones, ones, ones, ones, 1 },
		{ 0, ones, 0, ones, 0, 7 }, { 12345, 0, 0, 0, 0, 0, 0, 1 },
	};
	const uint64_t multipliers[] = {
		2, 3, 10, 68, 0 /* 2^64 */, ones, top, top + 1,
		12157665459056928801ull,	// 3^40, the largest below 2^64
		10000000000000000000ull,	// 10^19
	};
	std::mt19937_64 rng(31);

	for (const auto &dl : divisors) {
		struct bignum w = number(dl);
		static struct bigdivisor q;
		bigready(q, w);
		ASSERT_EQ(q.d.limb[q.d.n - 1] >> 63, 1u);
		// The remainders 0, 1, the divisor less 1, and random ones.
		std::vector<struct bignum> starts;
		struct bignum r = q.d;
		r.limb[0]--;	// every q.d here has a low limb above 0
		if (r.limb[0] == ones)
			continue;
		starts.push_back(r);
		starts.push_back(number({ 1 }));
		starts.push_back(number({}));
		for (int k = 0; k < 20; k++) {
			struct bignum x = q.d;
			for (int i = 0; i < x.n; i++)
				x.limb[i] = rng();
			x.limb[x.n - 1] = x.limb[x.n - 1] >> 1;
			while (x.n > 0 && x.limb[x.n - 1] == 0)
				x.n--;
			starts.push_back(x);
		}
		for (struct bignum s : starts)
			for (uint64_t m : multipliers)
				for (int k = 0; k < 8; k++)
					stepchecked(s, q, m);
	}
}

TEST(Bigdivide, SmallDivisionAndFactors)
{
	const uint32_t primes[] = { 2, 3, 5, 7, 11, 13, 61, 67 };

	for (uint32_t p : primes)
		for (int k : { 0, 1, 19, 20, 21, 63, 64, 65, 200, 1000 }) {
			// c p^k, c = 2^64 - 1, or 2^64 - 2 where p divides
			// that; no odd p divides both.
			const uint64_t ones = ~(uint64_t)0;
			struct bignum c = number({ ones % p == 0 ? ones - 1 :
			    ones });
			ASSERT_NE(bigmod32(c, p), 0u);
			struct bignum x = c;
			halves want = split(c);
			for (int i = 0; i < k; i++) {
				want = mul(want, limb(p));
				uint64_t carry = 0;
				for (int j = 0; j < x.n; j++) {
					uint64_t hi, lo;
					mul64(x.limb[j], p, hi, lo);
					lo += carry;
					carry = hi + (lo < carry);
					x.limb[j] = lo;
				}
				if (carry != 0)
					x.limb[x.n++] = carry;
			}
			ASSERT_EQ(split(x), want);
			struct bignum y = x;
			ASSERT_EQ(bigremove(y, p), k) << p << "^" << k;
			ASSERT_EQ(split(y), split(c));
			if (k > 0) {
				ASSERT_EQ(bigmod32(x, p), 0u);
				ASSERT_EQ(bigdiv32(x, p), 0u);
				ASSERT_EQ(bigmod32(x, p), k > 1 ? 0u :
				    bigmod32(c, p));
			}
		}
}

TEST(Bigdivide, SubtractionAndComparison)
{
	std::mt19937_64 rng(7);
	const uint64_t ones = ~(uint64_t)0;

	// Borrows that run the whole length, and none.
	const std::vector<std::pair<std::vector<uint64_t>,
	    std::vector<uint64_t>>> pairs = {
		{ { 0, 0, 0, 1 }, { 1 } },
		{ { 0, 0, 0, 1 }, { ones, ones, ones } },
		{ { ones, ones }, { ones, ones } },
		{ { 5 }, { 0 } },
		{ { 0, 1 }, { 1, 0 } },
	};
	for (const auto &pr : pairs) {
		struct bignum a = number(pr.first), b = number(pr.second);
		ASSERT_GE(bigcompare(a, b), 0);
		struct bignum d = a;
		bigsub(d, b);
		ASSERT_EQ(add(split(d), split(b)), split(a));
		ASSERT_EQ(bigcompare(a, b) == 0, d.n == 0);
		ASSERT_EQ(bigcompare(b, a), -bigcompare(a, b));
	}
	for (int k = 0; k < 1000; k++) {
		std::vector<uint64_t> x(1 + rng() % 6), y(1 + rng() % 6);
		for (auto &v : x)
			v = rng() % 3 == 0 ? ones : rng();
		for (auto &v : y)
			v = rng() % 3 == 0 ? ones : rng();
		struct bignum a = number(x), b = number(y);
		if (bigcompare(a, b) < 0)
			std::swap(a, b);
		ASSERT_EQ(bigcompare(a, b) < 0, less(split(a), split(b)));
		struct bignum d = a;
		bigsub(d, b);
		ASSERT_EQ(add(split(d), split(b)), split(a));
	}
}
