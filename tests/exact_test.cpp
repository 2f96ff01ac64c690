// The exact arithmetic.  On every platform: the place values against the
// division chain run here, and each short way against the long way it
// stands in for.  Where long double has the 64-bit significand of the
// double-extended format, also against that: the reader's sum must round
// as the long double sum stored to a double does, and each digit must be
// the truncated long double quotient.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "dialogue/internal.h"
#include "numerals/packed/sums.h"
#include "numerals/answer/answer.h"
#include "readvalue.h"
#include "capture.h"

#define NEED_EXTENDED() \
	do { \
		if (LDBL_MANT_DIG != 64) \
			GTEST_SKIP() << "long double has no 64-bit significand"; \
	} while (0)

// A positive double as its 53-bit integer significand m and exponent e.
static void
significand(double x, int64_t &m, int &e)
{
	m = (int64_t)std::ldexp(std::frexp(x, &e), 53);
	e -= 53;
}

// Each place value is the one before divided by the base and rounded to
// nearest with ties to even, checked in integers: with P = M * 2^E the one
// before and p = m * 2^e the one at hand, in units of 2^(e - 2),
// |P - base * p| may be at most half the gap to p's neighbour on that
// side times the base, and exactly half only with m even.
TEST(Exact, PlaceValuesAreRoundedQuotients)
{
	for (int base = MINBASE; base <= MAXBASE; base++) {
		ASSERT_EQ(places[base][0], 1.0);
		for (int k = 1; k < NUMBUF; k++) {
			int64_t M, m;
			int E, e;
			significand(places[base][k - 1], M, E);
			significand(places[base][k], m, e);
			ASSERT_TRUE(E >= e && E - e <= 8) << base << " " << k;
			int64_t off = (M << (E - e + 2)) - 4 * base * m;
			// Below a power of two the gap is half as wide.
			int64_t half = off < 0 && m == (int64_t)1 << 52 ? base :
			    2 * base;
			ASSERT_LE(off < 0 ? -off : off, half) << base << " " << k;
			if (off == half || off == -half) {
				ASSERT_EQ(m % 2, 0) << base << " " << k;
			}
		}
	}
}

// The reader's sums are built so that no multiplication and addition is
// fused into one rounding: (1 + 2^-30)^2 is 1 + 2^-29 + 2^-60, which
// rounds to 1 + 2^-29, so adding -(1 + 2^-29) gives 0, where a fused step
// would keep the 2^-60.
TEST(Exact, ProductsRoundBeforeTheyAreAdded)
{
	volatile double a = 1 + 0x1p-30, c = -(1 + 0x1p-29);

	EXPECT_EQ(unfused(a, a, c), 0.0);
	EXPECT_EQ(unfused(-a, a, -c), 0.0);
}

// A place value 1/base^k or a weight base^k, as the reader forms them.
static double
randplace(std::mt19937_64 &rng, int base)
{
	int k = (int)(rng() % 80);
	double p = 1;

	if (rng() & 1)
		return places[base][k];
	while (k-- > 0)
		p = dbl(base * p);
	return p;
}

// A sum near the product, where both roundings matter most; anywhere
// within a wide range of it, where the rounding to 64 bits matters; or one
// that brings the exact sum next to a power of two, where the doubles
// below lie twice as close as those above.  Each is rounded to a double
// where it is made: where doubles are kept in wider registers (x87), one
// that was not would carry its extra bits into the additions compared.
static double
randsum(std::mt19937_64 &rng, int d, double place)
{
	switch (rng() % 3) {
	case 0:
		return dbl(place * (double)(rng() % 5000) / 7);
	case 1:
		return std::ldexp((double)(rng() >> 11), (int)(rng() % 140) - 70 -
		    53 + std::ilogb(place));
	default:
		return dbl(std::fabs(std::ldexp(1, std::ilogb(place) + 7 +
		    (int)(rng() % 8)) - d * place));
	}
}

typedef double addition(int d, double place, double sum);

/*
 * Two ways of adding d * place to sum must agree on two million random
 * cases: digits below the base, or with anydigit up to 67 in any base.
 */
static void
sameadditions(unsigned seed, bool anydigit, addition *a, addition *b)
{
	std::mt19937_64 rng(seed);
	long mismatches = 0;

	for (long i = 0; i < 2000000; i++) {
		int base = 2 + (int)(rng() % 67);
		int d = (int)(rng() % (anydigit ? 68 : base));
		double place = randplace(rng, base);
		double sum = randsum(rng, d, place);
		if (a(d, place, sum) != b(d, place, sum) && ++mismatches < 10)
			ADD_FAILURE() << std::hexfloat << d << " * " << place
				      << " + " << sum;
	}
	EXPECT_EQ(mismatches, 0);
}

// Additions worked out by hand, each on a boundary of the short way.
TEST(Exact, AdditionsOnBoundaries)
{
	static const struct {
		int d;
		double place, sum, result;
	} cases[] = {
		// Just below a power of two: the exact sum is 1 - 2^-53, a
		// double, and the sum rounded once is 1.  The residue, -2^-53,
		// is a whole gap below 1, where the doubles lie twice as close
		// as above it; taken against the gap above, it would look like
		// a tie, and give 1.
		{ 3, 0x1.555555555555ap-3, 0x1.ffffffffffff7p-2,
		    0x1.fffffffffffffp-1 },
		// 1 + 2^-53 + 2^-65 rounds to 64 bits at 1 + 2^-53, a tie
		// that goes to the even 1; rounded once, it would give
		// 1 + 2^-52.
		{ 1, 0x1.001p-53, 1.0, 1.0 },
	};

	for (const auto &c : cases) {
		EXPECT_EQ(addprod(c.d, c.place, c.sum), c.result)
		    << std::hexfloat << c.d << " * " << c.place << " + " << c.sum;
		EXPECT_EQ(addexact(c.d, c.place, c.sum), c.result)
		    << std::hexfloat << c.d << " * " << c.place << " + " << c.sum;
	}
}

TEST(Exact, AddprodIsAddexact)
{
	sameadditions(4, false, addprod, addexact);
}

// The reader's sum with every addition taken the long way.
static double
addexactly(const unsigned char *digits, size_t point, size_t len, int base)
{
	double sum = 0, weight = 1;

	for (size_t k = point + 1; k < len; k++)
		sum = addexact(digits[k], places[base][k - point], sum);
	for (size_t k = point; k > 0; k--, weight = dbl(base * weight))
		sum = addexact(digits[k - 1], weight, sum);
	return sum;
}

// Numerals of a base 2^b, whose sums are done in integers, built to sit on
// their boundaries: integer parts of up to 60 bits around the 52 that the
// integers take, fractions around the 53 bits that the first rounding
// comes after, and digits in runs of 0 and of the highest digit, which
// make ties and carries, or in runs of single bits.
TEST(Exact, PowersOfTwoAgreeWithTheLongWay)
{
	std::mt19937_64 rng(8);
	long mismatches = 0;

	for (int b = 1; b <= 6; b++) {
		int base = 1 << b;
		for (long i = 0; i < 60000; i++) {
			unsigned char digits[NUMBUF];
			size_t whole = rng() % 3 == 0 ? 0 :
			    (size_t)((40 + (int)(rng() % 21)) / b + rng() % 2);
			size_t frac = rng() % 2 ? 53 / b + rng() % 4 :
			    rng() % (NUMBUF - 1 - whole);
			if (whole + 1 + frac > NUMBUF - 1)
				frac = NUMBUF - 2 - whole;
			size_t len = whole + 1 + frac;
			int style = (int)(rng() % 4);
			for (size_t k = 0; k < len; k++) {
				int d = (int)(rng() % base);
				if (style == 0)
					d = rng() % 3 ? base - 1 : 0;
				else if (style == 1)
					d = rng() % 8 ? 0 : base - 1;
				else if (style == 2)
					d = 1 << rng() % b;
				digits[k] = (unsigned char)d;
			}
			double got = addup(digits, whole, len, base);
			if (got != addexactly(digits, whole, len, base) &&
			    ++mismatches < 10)
				ADD_FAILURE() << "base " << base << " numeral " << i;
		}
	}
	EXPECT_EQ(mismatches, 0);
}

TEST(Exact, AddupIsAddexactThroughout)
{
	std::mt19937_64 rng(7);

	for (long i = 0; i < 200000; i++) {
		int base = 2 + (int)(rng() % 67);
		unsigned char digits[NUMBUF];
		size_t len = 1 + rng() % (NUMBUF - 1), point = rng() % (len + 1);
		for (size_t k = 0; k < len; k++)
			digits[k] = (rng() % 4 == 0) ? (rng() % 2) * (base - 1) :
			    (unsigned char)(rng() % base);
		ASSERT_EQ(addup(digits, point, len, base),
		    addexactly(digits, point, len, base))
		    << "base " << base << " numeral " << i;
	}
}

static double
refaddprod(int d, double place, double sum)
{
	volatile long double s = (long double)d * place + (long double)sum;
	return (double)s;
}

TEST(Exact, AddexactRoundsTwice)
{
	NEED_EXTENDED();
	sameadditions(1, true, addexact, refaddprod);
}

// A fraction: anywhere from 0 to 1, next to a multiple of a place value,
// or tiny; rounded to a double where it is made, as the sums above are.
static double
randfraction(std::mt19937_64 &rng, int base, int ndigits)
{
	switch (rng() % 3) {
	case 0:
		return (double)(rng() >> 11) * 0x1p-53;
	case 1: {
		double p = places[base][1 + rng() % ndigits];
		double f = std::fmod(dbl((double)(rng() % 100000) * p), 1.0);
		return std::nextafter(f, (rng() % 3) ? 0.0 : 1.0);
	}
	default:
		return std::ldexp((double)(rng() >> 11), -53 - (int)(rng() % 80));
	}
}

TEST(Exact, FieldsAreThePlaceValuesOfPowersOfTwo)
{
	std::mt19937_64 rng(5);

	for (int bits = 1; bits <= 6; bits++) {
		int base = 1 << bits;
		struct wordlayout l = layout(base);
		for (long i = 0; i < 100000; i++) {
			double f = randfraction(rng, base, l.ndigits);
			ASSERT_EQ(fracplaces(f, l), fracfields(f, l))
			    << std::hexfloat << f << " base " << base;
			uint32_t n = (uint32_t)rng(), bydivision, byfields;
			ASSERT_EQ(intdivide(n, l, bydivision),
			    intfields(n, l, byfields)) << n;
			ASSERT_EQ(bydivision, byfields) << n << " base " << base;
		}
	}
}

TEST(Exact, IntegerDigitsAreRemainders)
{
	std::mt19937_64 rng(6);

	for (int base = MINBASE; base <= MAXBASE; base++) {
		struct wordlayout l = layout(base);
		const int ndigits = l.ndigits, bits = l.bits;
		const int fieldradix = 1 << bits;
		for (long i = 0; i < 20000; i++) {
			uint32_t n = i < 2 ? (uint32_t)-i : (uint32_t)(rng() >>
			    (rng() % 32));
			uint32_t word, lead = intdivide(n, l, word), m = n;
			for (int k = 0; k < ndigits - 1; k++, m /= base)
				ASSERT_EQ(word >> k * bits & (fieldradix - 1),
				    m % base) << n << " base " << base;
			ASSERT_EQ(word >> (ndigits - 1) * bits, 0u) << n;
			ASSERT_EQ(lead, m) << n << " base " << base;
		}
	}
}

// The digits of a fraction with the quotient taken in long double.
static std::string
reffraction(double f, int base, int ndigits)
{
	std::string out;
	double place = 1;

	for (int j = 0; j < ndigits; j++) {
		place = dbl(place / base);
		volatile long double q = (long double)f / place;
		int g = (int)q;
		out += (char)g;
		volatile long double r = (long double)f - (long double)g * place;
		f = (double)r;
	}
	return out;
}

TEST(Exact, FractionDigitsAreTruncatedExtendedQuotients)
{
	NEED_EXTENDED();
	std::mt19937_64 rng(2);
	long mismatches = 0;

	for (long i = 0; i < 1000000; i++) {
		int base = 2 + (int)(rng() % 67);
		struct wordlayout l = layout(base);
		const int ndigits = l.ndigits, bits = l.bits;
		const int fieldradix = 1 << bits;
		double f = randfraction(rng, base, ndigits);
		uint32_t word = fracplaces(f, l);
		std::string g;
		for (int j = 1; j <= ndigits; j++)
			g += (char)(word >> (32 - j * bits) & (fieldradix - 1));
		if (g != reffraction(f, base, ndigits) && ++mismatches < 10)
			ADD_FAILURE() << std::hexfloat << f << " base " << base;
	}
	EXPECT_EQ(mismatches, 0);
}

// The reader and the conversion written plainly with long double, for the
// whole road of random numerals.
static double
refreadnum(const std::string &s, int base)
{
	size_t point = s.find('.');
	std::string ip = s.substr(0, point), fp;
	double sum = 0, place = dbl(1.0 / base), weight = 1;

	if (point != std::string::npos)
		fp = s.substr(point + 1);
	for (char c : fp) {
		sum = refaddprod(digitvalue(c), place, sum);
		place = dbl(place / base);
	}
	for (size_t i = ip.size(); i-- > 0;) {
		sum = refaddprod(digitvalue(ip[i]), weight, sum);
		weight = dbl(base * weight);
	}
	return sum;
}

static std::string
refconvert(double value, int outbase, int ndigits)
{
	std::string out;
	double whole = std::trunc(value);
	uint64_t top = 1;

	if (whole >= 4294967296.0)
		return "Number entered too large!\n";
	uint64_t n = (uint64_t)whole;
	for (int i = 0; i < ndigits; i++)
		top *= outbase;
	if (n >= top)
		return "Number entered too large!\n";
	for (; n > 0; n /= outbase)
		out.insert(out.begin(), digitchar((int)(n % outbase)));
	out += '.';
	for (char g : reffraction(value - whole, outbase, ndigits))
		out += digitchar(g);
	return out + "\n";
}

TEST(Exact, WholeNumeralsAgree)
{
	NEED_EXTENDED();
	std::mt19937_64 rng(3);
	long mismatches = 0;

	for (long i = 0; i < 300000; i++) {
		int inbase = 2 + (int)(rng() % 67);
		int outbase = 2 + (int)(rng() % 67);
		uint32_t intout = 0, fracout = 0;
		std::string s;
		int intlen = (int)(rng() % 8), fraclen = 1 + (int)(rng() % 30);

		for (int k = 0; k < intlen; k++)
			s += digitchar((int)(rng() % inbase));
		s += '.';
		for (int k = 0; k < fraclen; k++)
			s += digitchar((int)(rng() % inbase));
		double value;
		size_t bad;
		if (readvalue(s.data(), s.size(), inbase, value, bad) != NUMOK ||
		    value != refreadnum(s, inbase)) {
			if (++mismatches < 10)
				ADD_FAILURE() << "read " << s << " base " << inbase;
			continue;
		}
		struct wordlayout l = layout(outbase);
		std::string out = capture([&] {
			convert(value, l, intout, fracout);
		});
		if (out != refconvert(value, outbase, l.ndigits) &&
		    ++mismatches < 10)
			ADD_FAILURE() << s << " base " << inbase << " to "
				      << outbase << ": " << out;
	}
	EXPECT_EQ(mismatches, 0);
}
