// The nearest float of a value in every format, and a float's exact value
// back, against patterns worked out by an exact model in Python's
// fractions (and, for binary64, struct): each format at 0 and -0, the
// smallest and largest subnormals, the smallest normal, 1 and the largest
// finite; ties halfway between two floats both ways, and a hair either
// side of them; the overflow threshold, and one ulp past it; decimals,
// repeating digits and values far past either end.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "numerals/answer/answer.h"
#include "numerals/exact/floats.h"

namespace {

struct FloatCase {
	const char *format, *numeral;
	uint64_t hi, lo;
	int inexact, overflow;
};

const FloatCase cases[] = {
#include "floats_cases.inc"
};

expandwork work;

// The value of a numeral, as x.w and x.rw have it, and its sign.
int
valueof(const std::string &text, expandwork &x)
{
	static numeral n;
	size_t bad;
	const readrules r = { 0, 1, 1, MAXLEN };

	EXPECT_EQ(readnumeral(text.data(), text.size(), 1, r, n, bad), NUMOK)
	    << text;
	bigfromdigits(x.w, n.digits, n.point, n.base);
	if (ratfraction(n, x.rw))
		bigadd(x.w, 1);
	return n.sign == '-';
}

TEST(Floats, NearestOfEveryFormat)
{
	for (const FloatCase &c : cases) {
		int f = findformat(c.format), inexact, overflow;
		ASSERT_GE(f, 0);
		int negative = valueof(c.numeral, work);
		pattern p = tofloat(work, negative, f, inexact, overflow);
		EXPECT_EQ(p.hi, c.hi) << c.format << " " << c.numeral;
		EXPECT_EQ(p.lo, c.lo) << c.format << " " << c.numeral;
		EXPECT_EQ(inexact, c.inexact) << c.format << " " << c.numeral;
		EXPECT_EQ(overflow, c.overflow) << c.format << " " << c.numeral;
	}
}

// Every finite pattern of the table read back to its exact value and
// rounded again is itself, exactly.
TEST(Floats, ExactValueRoundsToItself)
{
	for (const FloatCase &c : cases) {
		int f = findformat(c.format), inexact, overflow;
		pattern p = { c.hi, c.lo };
		floatparts parts = floatsplit(p, f);
		if (parts.kind == FINFINITE || parts.kind == FNAN)
			continue;
		floatvalue(p, f, work);
		pattern q = tofloat(work, parts.sign, f, inexact, overflow);
		EXPECT_EQ(q.hi, p.hi) << c.format << " " << c.numeral;
		EXPECT_EQ(q.lo, p.lo) << c.format << " " << c.numeral;
		EXPECT_EQ(inexact, 0) << c.format << " " << c.numeral;
	}
}

TEST(Floats, PartsAndClasses)
{
	static const struct {
		const char *format;
		uint64_t hi, lo;
		int sign, kind;
		long exponent;
	} rows[] = {
		{ "32", 0, 0x3F800000, 0, FNORMAL, 0 },
		{ "32", 0, 0x7F7FFFFF, 0, FNORMAL, 127 },
		{ "32", 0, 0x00000001, 0, FSUBNORMAL, -126 },
		{ "32", 0, 0x80000000, 1, FZERO, -126 },
		{ "32", 0, 0x7F800000, 0, FINFINITE, 128 },
		{ "32", 0, 0xFFC00001, 1, FNAN, 128 },
		{ "64", 0, 0x3FB999999999999A, 0, FNORMAL, -4 },
		{ "64", 0, 0x7FF0000000000000, 0, FINFINITE, 1024 },
		{ "16", 0, 0x7BFF, 0, FNORMAL, 15 },
		{ "b16", 0, 0x3F80, 0, FNORMAL, 0 },
		{ "128", 0x3FFF000000000000, 0, 0, FNORMAL, 0 },
		{ "128", 0x8000000000000000, 1, 1, FSUBNORMAL, -16382 },
		{ "128", 0x7FFF800000000000, 0, 0, FNAN, 16384 },
	};
	for (const auto &r : rows) {
		floatparts parts = floatsplit({ r.hi, r.lo }, findformat(r.format));
		EXPECT_EQ(parts.sign, r.sign) << r.format << " " << r.lo;
		EXPECT_EQ(parts.kind, r.kind) << r.format << " " << r.lo;
		EXPECT_EQ(parts.exponent, r.exponent) << r.format << " " << r.lo;
	}
	EXPECT_EQ(findformat("b32"), -1);
	EXPECT_EQ(findformat(""), -1);
}

} // namespace
