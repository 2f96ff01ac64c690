// The nearest float of a value in every format, and a float's exact value
// back, against patterns worked out by an exact model in Python's
// fractions (and, for binary64, struct): each format at 0 and -0, the
// smallest and largest subnormals, the smallest normal, 1 and the largest
// finite; ties halfway between two floats both ways, and a hair either
// side of them; the overflow threshold, and one ulp past it, saturated
// too; decimals, repeating digits and values far past either end.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "numerals/answer/answer.h"
#include "numerals/exact/floats.h"

namespace {

struct FloatCase {
	const char *format, *numeral;
	uint64_t hi, lo;
	int inexact, overflow, saturate;
};

const FloatCase cases[] = {
#include "floats_cases.inc"
};

expandwork work;
shortestwork shortwork;

// The value of a numeral, as x.w and x.rw have it, and its sign.
int
valueof(const std::string &text, expandwork &x)
{
	static numeral n;
	size_t bad;
	const readrules r = { 0, 1, 1, MAXLEN, 0 };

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
		pattern p = tofloat(work, negative, f, c.saturate, inexact,
		    overflow);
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
		pattern q = tofloat(work, parts.sign, f, 0, inexact, overflow);
		EXPECT_EQ(q.hi, p.hi) << c.format << " " << c.numeral;
		EXPECT_EQ(q.lo, p.lo) << c.format << " " << c.numeral;
		EXPECT_EQ(inexact, 0) << c.format << " " << c.numeral;
	}
}

// The standard library's shortest decimals, where the platform has them,
// are the exact engine's, digit for digit: random binary64 and binary32
// patterns of every magnitude, and the table's.
TEST(Floats, FastShortestIsTheExactOne)
{
	std::mt19937_64 rng(32);
	static unsigned char fast[SHORTEST], slow[SHORTEST];
	int compared = 0;

	for (int i = 0; i < 20000; i++) {
		bool wide = i % 2 == 0;
		int f = findformat(wide ? "64" : "32");
		uint64_t bits = rng();
		pattern p = { 0, wide ? bits : bits & 0xFFFFFFFF };
		if (i < 2 * (int)(sizeof cases / sizeof cases[0])) {
			const FloatCase &c = cases[i / 2];
			if (std::strcmp(c.format, "64") != 0 &&
			    std::strcmp(c.format, "32") != 0)
				continue;
			f = findformat(c.format);
			p = { 0, c.lo };
		}
		floatparts parts = floatsplit(p, f);
		if (parts.kind != FNORMAL && parts.kind != FSUBNORMAL)
			continue;
		int fastplace = 0, slowplace = 0;
		int n = fastshortest(p, f, 10, fast, fastplace);
		if (n == 0)
			continue;
		int m = floatshortest(p, f, 10, shortwork, slow, slowplace);
		ASSERT_EQ(std::string((char *)fast, n),
		    std::string((char *)slow, m)) << std::hex << p.lo;
		ASSERT_EQ(fastplace, slowplace) << std::hex << p.lo;
		compared++;
	}
	// Base 10 of the other formats, and other bases, are the exact
	// engine's alone.
	int place;
	EXPECT_EQ(fastshortest({ 0, 0x3C00 }, findformat("16"), 10, fast, place),
	    0);
	EXPECT_EQ(fastshortest({ 0, 0x3F800000 }, findformat("32"), 16, fast,
	    place), 0);
	RecordProperty("compared", compared);
}

// The library's correctly rounded decimals, where the platform has them,
// are the exact engine's nearest floats: random decimals of up to 20
// digits with exponents across both formats' ranges, and the table's.
TEST(Floats, FastDecimalsAreTheExactOnes)
{
	std::mt19937_64 rng(64);
	int compared = 0;

	for (int i = 0; i < 20000; i++) {
		std::string text = i % 3 == 0 ? "-" : "";
		int digits = 1 + (int)(rng() % 20);
		for (int k = 0; k < digits; k++) {
			text += (char)('0' + rng() % 10);
			if (k == 0)
				text += '.';
		}
		text += "e" + std::to_string((int)(rng() % 700) - 350);
		for (const char *name : { "32", "64" }) {
			int f = findformat(name), inexact, overflow;
			pattern fast;
			if (!fastfloat(text.data(), text.size(), f, fast))
				continue;
			int negative = valueof(text, work);
			pattern p = tofloat(work, negative, f, 0, inexact,
			    overflow);
			ASSERT_EQ(fast.lo, p.lo) << name << " " << text;
			compared++;
		}
	}
	for (const FloatCase &c : cases) {
		int f = findformat(c.format), inexact, overflow;
		pattern fast;
		std::string text = c.numeral;
		if (text.find('x') != std::string::npos ||
		    !fastfloat(text.data(), text.size(), f, fast))
			continue;
		int negative = valueof(text, work);
		pattern p = tofloat(work, negative, f, c.saturate, inexact,
		    overflow);
		EXPECT_EQ(fast.lo, p.lo) << c.format << " " << c.numeral;
	}
	// Separators, a prefix and repeating digits are the engine's.
	pattern p;
	for (const char *text : { "1_000", "1'0", "0.(3)", "0x1p3", "+-1" })
		EXPECT_EQ(fastfloat(text, std::strlen(text), findformat("64"), p),
		    0) << text;
	RecordProperty("compared", compared);
}

// Exact values in even bases by multiplication are those of the ratio
// engine: random binary64 and binary128 patterns in bases 2, 10 and 68,
// and binary128's smallest subnormals, past the room of a multiplication
// in bases 10 and 68, left to the ratio engine.
TEST(Floats, EvenValuesAreTheRatioOnes)
{
	std::mt19937_64 rng(128);
	static expandwork other;

	for (int i = 0; i < 606; i++) {
		int f = findformat(i % 2 ? "64" : "128");
		pattern p = { i % 2 ? 0 : rng(), rng() };
		if (i >= 600)
			p = { 0, (uint64_t)(i - 599) };
		floatparts parts = floatsplit(p, f);
		if (parts.kind == FINFINITE || parts.kind == FNAN)
			continue;
		static const int bases[] = { 2, 10, 68 };
		int base = bases[i % 3];
		unsigned char *intd;
		size_t whole;
		int frac = evenvalue(p, f, base, work, intd, whole);
		if (frac < 0) {
			// Only past the room: base^k up to 2^(k lg), lg
			// log2(base) rounded up, at 2^BIGBITS or more.
			int lg = highbit((uint64_t)base) + 1;
			floatvalue(p, f, other);
			EXPECT_GE((bigbits(other.rw.q) - 1) * lg, BIGBITS);
			continue;
		}
		std::string got((char *)intd, whole);
		got += '.';
		got += std::string((char *)work.fracd, (size_t)frac);
		floatvalue(p, f, other);
		expansion e;
		const expandrules r = { base, REPEATS, 0, 0 };
		ASSERT_TRUE(expandratio(r, 2, 0, other, e));
		ASSERT_LT(e.repstart, 0);
		std::string want((char *)e.intd, e.whole);
		want += '.';
		want += std::string((char *)e.fracd, e.frac);
		ASSERT_EQ(got, want) << std::hex << p.hi << " " << p.lo;
	}
}

// x87's 80-bit format against the host's long double, where that is it
// (x86 but Windows, whose C library prints long doubles as doubles):
// random patterns of every magnitude, pseudo-patterns aside, read from
// the library's exact hexadecimal (%La) to the same pattern, and the
// shortest decimal read by strtold to the same long double.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    !defined(_WIN32)
TEST(Floats, X87IsTheHostsLongDouble)
{
	std::mt19937_64 rng(87);
	const int f = findformat("x87");
	static unsigned char d[SHORTEST];
	int compared = 0;

	for (int i = 0; i < 3000; i++) {
		uint64_t top = rng() & 0xFFFF;
		uint64_t sig = rng();
		// A third near either end of the exponents, where subnormals
		// and the largest are.
		if (i % 3 == 1)
			top = (top & 0x8000) | (top & 0x3F);
		else if (i % 3 == 2)
			top |= 0x7FC0;
		// The integer bit as the exponent says.
		sig = (top & 0x7FFF) == 0 ? sig & ~(1ull << 63) :
		    sig | (1ull << 63);
		pattern p = { top, sig };
		floatparts parts = floatsplit(p, f);
		ASSERT_TRUE(parts.kind == FZERO || parts.kind == FSUBNORMAL ||
		    parts.kind == FNORMAL || parts.kind == FINFINITE ||
		    parts.kind == FNAN) << std::hex << top << " " << sig;
		if (parts.kind == FINFINITE || parts.kind == FNAN)
			continue;
		long double host;
		unsigned char bytes[sizeof host] = {};
		for (int k = 0; k < 8; k++)
			bytes[k] = (unsigned char)(sig >> (8 * k));
		bytes[8] = (unsigned char)top;
		bytes[9] = (unsigned char)(top >> 8);
		std::memcpy(&host, bytes, sizeof host);

		// The library's exact hexadecimal, read and rounded here.
		char text[64];
		std::snprintf(text, sizeof text, "%La", host);
		int inexact, overflow;
		int negative = valueof(text, work);
		pattern q = tofloat(work, negative, f, 0, inexact, overflow);
		EXPECT_EQ(q.hi, p.hi) << text;
		EXPECT_EQ(q.lo, p.lo) << text;
		EXPECT_EQ(inexact, 0) << text;

		// The shortest decimal here, read by the library.
		if (parts.kind == FZERO)
			continue;
		int place;
		int n = floatshortest(p, f, 10, shortwork, d, place);
		std::string dec = parts.sign ? "-0." : "0.";
		for (int k = 0; k < n; k++)
			dec += (char)('0' + d[k]);
		dec += "e" + std::to_string(place);
		long double back = std::strtold(dec.c_str(), nullptr);
		unsigned char got[sizeof back] = {};
		std::memcpy(got, &back, sizeof back);
		EXPECT_EQ(std::memcmp(got, bytes, 10), 0) << dec << " " << text;
		compared++;
	}
	RecordProperty("compared", compared);
}
#endif

TEST(Floats, PartsAndClasses)
{
	static const struct {
		const char *format;
		uint64_t hi, lo;
		int sign, kind;
		int exponent;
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

// A format's code from any caller: the codes either side of each range,
// and the ends of an int64_t, which a check must compare before it
// subtracts from them.
TEST(Floats, FormatCodesAtTheirBounds)
{
	const struct {
		int64_t code;
		int named;
	} rows[] = {
		{ INT64_MIN, 0 },
		{ INT64_MIN + 1, 0 },
		{ -1, 0 },
		{ 0, 0 },
		{ 1, 1 },
		{ FLOATFORMATS, 1 },
		{ FLOATFORMATS + 1, 0 },
		{ FORMATEXMY - 1, 0 },
		{ FORMATEXMY, 0 },
		{ FORMATEXMY + 256 * MINEXMYX + MINEXMYY - 1, 0 },
		{ FORMATEXMY + 256 * MINEXMYX + MINEXMYY, 1 },
		{ FORMATEXMY + 256 * MAXEXMYX + MAXEXMYY, 1 },
		{ FORMATEXMY + 256 * MAXEXMYX + MAXEXMYY + 1, 0 },
		{ FORMATEXMY + 256 * (MAXEXMYX + 1) + MINEXMYY, 0 },
		{ (int64_t)1 << 31, 0 },
		{ ((int64_t)1 << 32) + FORMATEXMY + 256 * 5 + 10, 0 },
		{ INT64_MAX, 0 },
	};
	for (const auto &r : rows)
		EXPECT_EQ(formatcode(r.code), r.named) << r.code;
	EXPECT_EQ(findformat("e5m10"), FORMATEXMY + 256 * 5 + 10);
	EXPECT_EQ(formatcode(findformat("e15m112")), 1);
}
