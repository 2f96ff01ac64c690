// The alphabet, the word layout and the pictures of a word.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numerals/answer/answer.h"

// The characters by the rule of their codes, 48 up for the values 0 to 9
// and 55 up from 10, and back to the values.
TEST(Alphabet, CodesRiseWithValues)
{
	for (int v = 0; v < 68; v++) {
		int code = v < 10 ? v + 48 : v + 55;
		EXPECT_EQ((unsigned char)digitchar(v), code) << v;
		EXPECT_EQ(digitvalue((char)code), v) << v;
	}
	EXPECT_EQ(digitchar(10), 'A');
	EXPECT_EQ(digitchar(36), '[');
	EXPECT_EQ(digitchar(41), '`');
	EXPECT_EQ(digitchar(42), 'a');
	EXPECT_EQ(digitchar(67), 'z');
}

TEST(Alphabet, NoValueForOtherBytes)
{
	static const char others[] = " +-./:;<=>?@";

	for (const char *p = others; *p != '\0'; p++)
		EXPECT_EQ(digitvalue(*p), -1) << *p;
	EXPECT_EQ(digitvalue('\0'), -1);
	// The bytes after z are no digits either: the values are the
	// reader's own.
	EXPECT_EQ(digitvalue('{'), -1);
	EXPECT_EQ(digitvalue('~'), -1);
	EXPECT_EQ(digitvalue('\x7f'), -1);
	EXPECT_EQ(digitvalue((char)0x80), -1);
	EXPECT_EQ(digitvalue((char)0xFF), -1);
}

TEST(Alphabet, LastDigitOfBase)
{
	static const struct {
		int base;
		char last;
	} cases[] = {
		{ 2, '1' }, { 10, '9' }, { 11, 'A' }, { 16, 'F' },
		{ 36, 'Z' }, { 37, '[' }, { 42, '`' }, { 43, 'a' }, { 68, 'z' },
	};

	for (const auto &c : cases)
		EXPECT_EQ(lastdigit(c.base), c.last) << c.base;
}

struct LayoutCase {
	int first, last;	// a range of output bases sharing one layout
	int bits, fieldradix, ndigits;
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WholeRange)
{
	const LayoutCase &c = GetParam();

	for (int base = c.first; base <= c.last; base++) {
		struct wordlayout l = layout(base);
		const int ndigits = l.ndigits, bits = l.bits;
		EXPECT_EQ(l.base, base);
		EXPECT_EQ(bits, c.bits) << base;
		EXPECT_EQ(fieldradix(l), c.fieldradix) << base;
		EXPECT_EQ(ndigits, c.ndigits) << base;
		// A word holds ndigits digits of the base: base^ndigits - 1
		// is packed as that many of its last digit, and base^ndigits
		// is too large, with the leading quotient, the base itself,
		// in intout where it is below 2^32.
		uint64_t top = 1;
		for (int i = 0; i < ndigits; i++)
			top *= (uint64_t)base;
		uint32_t intout = 0, fracout = 0, all = 0;
		for (int i = 0; i < ndigits; i++)
			all = all << bits | (uint32_t)(base - 1);
		ASSERT_EQ(pack((double)(top - 1), l, intout, fracout), 0)
		    << base;
		EXPECT_EQ(intout, all) << base;
		EXPECT_EQ(pack((double)top, l, intout, fracout), 1) << base;
		if (top < (uint64_t)1 << 32) {
			EXPECT_EQ(intout, (uint32_t)base) << base;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Table, Layout, testing::Values(
    LayoutCase{ 2, 2, 1, 2, 32 },
    LayoutCase{ 3, 4, 2, 4, 16 },
    LayoutCase{ 5, 8, 3, 8, 9 },
    LayoutCase{ 9, 16, 4, 16, 8 },
    LayoutCase{ 17, 32, 5, 32, 6 },
    LayoutCase{ 33, 64, 6, 64, 5 },
    LayoutCase{ 65, 68, 7, 128, 4 }));

// Every layout's picture: the bits read back to the word, one group for
// each field and one for the unused bits where there are any, a digit
// under the last bit of each field, and both lines within 80 columns.
TEST(Drawword, EveryLayoutReadsBack)
{
	for (int base = MINBASE; base <= MAXBASE; base++) {
		struct wordlayout l = layout(base);
		const int ndigits = l.ndigits, bits = l.bits;
		for (int top = 0; top <= 1; top++) {
			// The digits base - 1, 0, 1, ... in the fields.
			uint32_t word = 0;
			int spare = 32 - ndigits * bits;
			for (int k = 0; k < ndigits; k++)
				word |= (uint32_t)((k + base - 1) % base) <<
				    ((top ? 0 : spare) + (ndigits - 1 - k) * bits);
			struct field f[MAXFIELDS];
			int n = wordfields(word, l, top, f);
			char buf[DRAWN];
			std::string out(buf, drawword(buf, top ? "intout" :
			    "fracout", f, n));
			size_t nl = out.find('\n');
			ASSERT_NE(nl, std::string::npos);
			std::string bitsline = out.substr(0, nl);
			std::string under = out.substr(nl + 1);
			ASSERT_EQ(under.back(), '\n') << base;
			under.pop_back();
			EXPECT_LE(bitsline.size(), 80u) << base;
			EXPECT_LE(under.size(), 80u) << base;
			// Labelled so that bits and digits can be told apart.
			EXPECT_EQ(bitsline.compare(0, 15, top ?
			    "intout bits    " : "fracout bits   "), 0);
			EXPECT_EQ(under.compare(0, 15, top ?
			    "intout digits  " : "fracout digits "), 0);
			std::string read;
			size_t groups = 0;
			for (size_t i = 15; i < bitsline.size(); i++) {
				char c = bitsline[i];
				if (c == ' ')
					continue;
				ASSERT_TRUE(c == '0' || c == '1') << base;
				read += c;
				if (i + 1 == bitsline.size() || bitsline[i + 1] == ' ')
					groups++;
			}
			ASSERT_EQ(read.size(), 32u) << base;
			EXPECT_EQ(std::stoul(read, nullptr, 2), word) << base;
			EXPECT_EQ(groups, (size_t)ndigits + (spare > 0)) << base;
			// Each digit stands under the last bit of its field.
			int k = 0;
			for (size_t i = 15; i < under.size(); i++) {
				if (under[i] == ' ')
					continue;
				ASSERT_LT(k, ndigits) << base;
				EXPECT_EQ(under[i], digitchar((k + base - 1) % base));
				EXPECT_NE(bitsline[i], ' ') << base;
				EXPECT_TRUE(i + 1 == bitsline.size() ||
				    bitsline[i + 1] == ' ') << base;
				k++;
			}
			EXPECT_EQ(k, ndigits) << base;
		}
	}
}

// The line that names a layout, for a base of each field width.
TEST(Drawlayout, NamesTheLayout)
{
	static const struct {
		int base;
		const char *line;
	} cases[] = {
		{ 2, "base 2: 32 fields of 1 bit, none unused\n" },
		{ 5, "base 5: 9 fields of 3 bits, 5 bits unused\n" },
		{ 16, "base 16: 8 fields of 4 bits, none unused\n" },
		{ 17, "base 17: 6 fields of 5 bits, 2 bits unused\n" },
		{ 68, "base 68: 4 fields of 7 bits, 4 bits unused\n" },
	};

	for (const auto &c : cases) {
		char buf[LAYOUTSHOWN];
		EXPECT_EQ(std::string(buf, drawlayout(buf, layout(c.base))),
		    c.line);
	}
}
