// The exact arithmetic against this machine's long double, where that has
// the 64-bit significand of the double-extended format.  The reader's sum
// must round as the long double sum stored to a double does, and the digit
// must be the truncated long double quotient.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "numerals/exact.h"
#include "numerals/numerals.h"
#include "capture.h"

#define NEED_EXTENDED() \
	do { \
		if (LDBL_MANT_DIG != 64) \
			GTEST_SKIP() << "long double has no 64-bit significand"; \
	} while (0)

static double
refaddprod(int d, double place, double sum)
{
	volatile long double s = (long double)d * place + (long double)sum;
	return (double)s;
}

// A place value 1/base^k or a weight base^k, as the reader forms them.
static double
randplace(std::mt19937_64 &rng, int base)
{
	int k = (int)(rng() % 80);
	double p = 1;

	if (rng() & 1)
		while (k-- > 0)
			p = p / base;
	else
		while (k-- > 0)
			p = base * p;
	return p;
}

TEST(Exact, AddprodRoundsTwice)
{
	NEED_EXTENDED();
	std::mt19937_64 rng(1);
	long mismatches = 0;

	for (long i = 0; i < 4000000; i++) {
		int base = 2 + (int)(rng() % 67);
		int d = (int)(rng() % 68);
		double place = randplace(rng, base);
		// A sum near the product, where both roundings matter most,
		// or anywhere within a wide range of it.
		double sum = (rng() & 1) ?
		    place * (double)(rng() % 5000) / 7 :
		    std::ldexp((double)(rng() >> 11), (int)(rng() % 140) - 70 -
			53 + std::ilogb(place));
		if (addprod(d, place, sum) != refaddprod(d, place, sum) &&
		    ++mismatches < 10)
			ADD_FAILURE() << std::hexfloat << d << " * " << place
				      << " + " << sum;
	}
	EXPECT_EQ(mismatches, 0);
}

TEST(Exact, FloordivIsTruncatedExtendedQuotient)
{
	NEED_EXTENDED();
	std::mt19937_64 rng(2);
	long mismatches = 0;

	for (long i = 0; i < 4000000; i++) {
		int base = 2 + (int)(rng() % 67);
		double place = randplace(rng, base);
		double f;
		switch (rng() % 3) {
		case 0:		// anywhere below base * place
			f = place * base * ((double)(rng() >> 11) * 0x1p-53);
			break;
		case 1:		// at a multiple of place, or next to one
			f = std::fma((double)(rng() % base), place, 0);
			f = std::nextafter(f, (rng() & 1) ? 0.0 : 1.0);
			break;
		default:	// what a conversion leaves after a digit
			f = std::fma(-(double)(rng() % base), place,
			    place * base * ((double)(rng() >> 11) * 0x1p-53));
			f = std::fabs(f);
			break;
		}
		volatile long double q = (long double)f / place;
		volatile long double r = (long double)f - (int)q * (long double)place;
		double rest;
		int g = floordiv(f, place, rest);
		if ((g != (int)q || rest != r) && ++mismatches < 10)
			ADD_FAILURE() << std::hexfloat << f << " / " << place;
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
	double sum = 0, place = 1.0 / base, weight = 1;

	if (point != std::string::npos)
		fp = s.substr(point + 1);
	for (char c : fp) {
		sum = refaddprod(digitvalue(c), place, sum);
		place = place / base;
	}
	for (size_t i = ip.size(); i-- > 0;) {
		sum = refaddprod(digitvalue(ip[i]), weight, sum);
		weight = base * weight;
	}
	return sum;
}

static std::string
refconvert(double value, int outbase, int ndigits)
{
	std::string out;
	double whole = std::trunc(value), f = value - whole, place = 1;
	uint64_t n = (uint64_t)whole, top = 1;

	for (int i = 0; i < ndigits; i++)
		top *= outbase;
	if (whole >= 4294967296.0 || n >= top)
		return "Number entered too large!\n";
	for (; n > 0; n /= outbase)
		out.insert(out.begin(), digitchar((int)(n % outbase)));
	out += '.';
	for (int j = 0; j < ndigits; j++) {
		place = place / outbase;
		volatile long double q = (long double)f / place;
		int g = (int)q;
		out += digitchar(g);
		volatile long double r = (long double)f - (long double)g * place;
		f = (double)r;
	}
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
		int fieldradix, ndigits, bits;
		uint32_t intout = 0, fracout = 0;
		std::string s;
		int intlen = (int)(rng() % 8), fraclen = 1 + (int)(rng() % 30);

		for (int k = 0; k < intlen; k++)
			s += digitchar((int)(rng() % inbase));
		s += '.';
		for (int k = 0; k < fraclen; k++)
			s += digitchar((int)(rng() % inbase));
		double value = readnum(s.data(), s.size(), inbase,
		    lastdigit(inbase));
		if (value != refreadnum(s, inbase)) {
			if (++mismatches < 10)
				ADD_FAILURE() << "read " << s << " base " << inbase;
			continue;
		}
		if (value == 0 || value == 1)
			continue;
		layout(outbase, fieldradix, ndigits, bits);
		std::string out = capture([&] {
			convert(value, outbase, fieldradix, ndigits, intout,
			    fracout, bits);
		});
		if (out != refconvert(value, outbase, ndigits) &&
		    ++mismatches < 10)
			ADD_FAILURE() << s << " base " << inbase << " to "
				      << outbase << ": " << out;
	}
	EXPECT_EQ(mismatches, 0);
}
