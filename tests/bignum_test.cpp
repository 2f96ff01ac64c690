// The whole numbers of the exact values: the division by a chunk against
// a plain long division, each chunk's reciprocal against its definition,
// and numbers taken apart into digits against a schoolbook conversion.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numerals/exact/bignum.h"
#include "numerals/answer/answer.h"

// (u1 2^64 + u0) / d a bit at a time, for u1 < d.
static uint64_t
longdivision(uint64_t u1, uint64_t u0, uint64_t d, uint64_t &r)
{
	uint64_t q = 0;

	for (int i = 0; i < 64; i++) {
		uint64_t top = u1 >> 63;
		u1 = u1 << 1 | u0 >> 63;
		u0 <<= 1;
		q <<= 1;
		if (top != 0 || u1 >= d) {
			u1 -= d;
			q |= 1;
		}
	}
	r = u1;
	return q;
}

TEST(Bignum, ProductsAreWhole)
{
	std::mt19937_64 rng(1);

	for (int i = 0; i < 100000; i++) {
		uint64_t a = rng() >> (rng() % 64), b = rng() >> (rng() % 64);
		uint64_t hi, lo;
		mul64(a, b, hi, lo);
		// Against the product of the 32-bit halves, added up by hand.
		uint64_t a0 = (uint32_t)a, a1 = a >> 32, b0 = (uint32_t)b,
		    b1 = b >> 32;
		uint64_t low = a0 * b0, mid1 = a0 * b1, mid2 = a1 * b0;
		uint64_t carry = (low >> 32) + (uint32_t)mid1 + (uint32_t)mid2;
		ASSERT_EQ(lo, a * b);
		ASSERT_EQ(hi, a1 * b1 + (mid1 >> 32) + (mid2 >> 32) +
		    (carry >> 32)) << a << " " << b;
	}
}

// Each chunk's reciprocal v is floor((2^128 - 1) / d) - 2^64: d (2^64 + v)
// is at most 2^128 - 1, and d (2^64 + v + 1) is more.
TEST(Bignum, ChunksAndTheirReciprocals)
{
	for (int base = MINBASE; base <= MAXBASE; base++) {
		const bigchunk &c = bigchunks[base];
		if ((base & (base - 1)) == 0)
			continue;
		uint64_t p = 1;
		for (int k = 0; k < c.k32; k++)
			p *= (uint64_t)base;
		ASSERT_EQ(p, c.pow32) << base;
		ASSERT_GT(p * (uint64_t)base, (uint64_t)UINT32_MAX) << base;
		ASSERT_EQ(c.sq, p * p);
		// pow64 the largest power below 2^64, of k64 digits.
		uint64_t q = 1;
		for (int k = 0; k < c.k64; k++)
			q *= (uint64_t)base;
		ASSERT_EQ(c.pow64, q) << base;
		ASSERT_GT(c.pow64, UINT64_MAX / (uint64_t)base) << base;
		ASSERT_EQ(c.extra, c.k64 - 2 * c.k32);
		EXPECT_EQ(c.invsq, UINT64_MAX / c.sq);
		ASSERT_EQ(c.d, c.pow64 << c.shift);
		ASSERT_EQ(c.d >> 63, 1u);
		// d v + d 2^64 as hi 2^64 + lo: hi = high(d v) + d.
		uint64_t hi, lo;
		mul64(c.d, c.v, hi, lo);
		uint64_t top = hi + c.d;
		ASSERT_GE(top, c.d) << base;		// no carry out: below 2^128
		// One more d passes 2^128 - 1: a carry out of the top.
		EXPECT_TRUE(top == UINT64_MAX && lo + c.d < lo) << base;
		EXPECT_EQ(c.inv32, UINT64_MAX / c.pow32);
	}
}

TEST(Bignum, DivisionByAChunkIsLongDivision)
{
	std::mt19937_64 rng(2);
	std::vector<uint64_t> ds = { (uint64_t)1 << 63, UINT64_MAX,
	    ((uint64_t)1 << 63) + 1 };

	for (int base = MINBASE; base <= MAXBASE; base++)
		if ((base & (base - 1)) != 0)
			ds.push_back(bigchunks[base].d);
	for (uint64_t d : ds) {
		uint64_t v = 0, r;
		// v from its definition, through the long division itself.
		v = longdivision(~d, ~(uint64_t)0, d, r);
		for (int i = 0; i < 20000; i++) {
			uint64_t u1 = rng() % d, u0 = rng();
			if (i < 4) {
				u1 = i & 1 ? d - 1 : 0;
				u0 = i & 2 ? UINT64_MAX : 0;
			}
			uint64_t r1, r2;
			uint64_t q1 = div21(u1, u0, d, v, r1);
			uint64_t q2 = longdivision(u1, u0, d, r2);
			ASSERT_EQ(q1, q2) << d << " " << u1 << " " << u0;
			ASSERT_EQ(r1, r2);
		}
	}
}

// digits (values, most significant first) of base a, in base b, by the
// schoolbook way: each digit of a multiplies the result so far.
static std::vector<unsigned char>
schoolbook(const std::vector<unsigned char> &digits, int a, int b)
{
	std::vector<unsigned char> out;	// least significant first

	for (unsigned char d : digits) {
		int carry = d;
		for (unsigned char &o : out) {
			int v = o * a + carry;
			o = (unsigned char)(v % b);
			carry = v / b;
		}
		while (carry != 0) {
			out.push_back((unsigned char)(carry % b));
			carry /= b;
		}
	}
	return std::vector<unsigned char>(out.rbegin(), out.rend());
}

static bignum w;
static unsigned char out[BIGBITS];

TEST(Bignum, DigitsOfEveryBaseAgainstTheSchoolbook)
{
	std::mt19937_64 rng(3);

	for (int i = 0; i < 3000; i++) {
		int a = MINBASE + (int)(rng() % 67), b = MINBASE + (int)(rng() % 67);
		size_t n = rng() % 4 == 0 ? rng() % 400 : rng() % 40;
		std::vector<unsigned char> digits(n);
		for (auto &d : digits)
			d = (unsigned char)(rng() % 3 == 0 ? a - 1 : rng() % a);
		if (n > 0 && rng() % 5 == 0)
			digits[0] = 0;
		bigfromdigits(w, digits.data(), n, a);
		size_t k;
		unsigned char *d = bigdigits(w, b, out, k);
		std::vector<unsigned char> want = schoolbook(digits, a, b);
		ASSERT_EQ(std::vector<unsigned char>(d, d + k), want)
		    << a << " to " << b << ", " << n << " digits";
		ASSERT_EQ(w.n, 0);
	}
}

// Zero, given as no digits or as zeros, has no digits in any base, the
// powers of two among them: no limb is read, not even one below the first.
TEST(Bignum, ZeroHasNoDigits)
{
	static const unsigned char zeros[] = { 0, 0, 0 };

	for (int a : { 2, 10, 16, 68 })
		for (int b = MINBASE; b <= MAXBASE; b++)
			for (size_t n : { (size_t)0, sizeof zeros }) {
				bigfromdigits(w, zeros, n, a);
				size_t k = 1;
				bigdigits(w, b, out, k);
				ASSERT_EQ(k, (size_t)0) << a << " to " << b;
				ASSERT_EQ(w.n, 0);
			}
}

TEST(Bignum, PowersOfTwoAndWhatIsLeftOfThem)
{
	static const unsigned char one[] = { 1 };

	for (int bits : { 0, 1, 63, 64, 65, 127, 128, 1000, BIGBITS - 1 }) {
		bigpower(w, bits);
		EXPECT_EQ(bigbits(w), bits + 1) << bits;
		EXPECT_TRUE(bigatleast(w, bits));
		EXPECT_FALSE(bigatleast(w, bits + 1));
		// 2^bits less 0, and less 1: all ones.
		w.n = 0;
		bigsubfrom(w, bits);
		EXPECT_EQ(bigbits(w), bits + 1) << bits;
		if (bits == 0)
			continue;
		bigfromdigits(w, one, 1, 2);
		bigsubfrom(w, bits);
		EXPECT_EQ(bigbits(w), bits) << bits;
		size_t k;
		unsigned char *d = bigdigits(w, 2, out, k);
		ASSERT_EQ(k, (size_t)bits);
		for (size_t i = 0; i < k; i++)
			ASSERT_EQ(d[i], 1);
		bigfromdigits(w, one, 1, 2);
		bigadd(w, UINT64_MAX);
		EXPECT_EQ(bigbits(w), 65);
	}
}
