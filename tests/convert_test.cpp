// The conversion: the digits it writes and the two words it packs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dialogue/internal.h"
#include "numerals/answer/answer.h"
#include "readvalue.h"
#include "capture.h"

// Marks a word that the conversion must leave as it was.
static const uint32_t untouched = 0xDEADBEEFu;

struct ConvertCase {
	int inbase, outbase;
	const char *numeral;
	std::string writes;
	uint32_t intout, fracout;
};

class Convert : public testing::TestWithParam<ConvertCase> {};

TEST_P(Convert, DigitsAndWords)
{
	const ConvertCase &c = GetParam();
	std::string numeral = c.numeral;
	uint32_t intout = untouched, fracout = untouched;
	struct wordlayout l = layout(c.outbase);

	std::string out = capture([&] {
		double value = -1;
		size_t bad;
		ASSERT_EQ(readvalue(numeral.data(), numeral.size(), c.inbase,
		    value, bad), NUMOK);
		convert(value, l, intout, fracout);
	});
	EXPECT_EQ(out, c.writes);
	EXPECT_EQ(intout, c.intout) << std::hex << intout;
	EXPECT_EQ(fracout, c.fracout) << std::hex << fracout;
}

static const std::string ones32(32, '1'), zeros32(32, '0');

INSTANTIATE_TEST_SUITE_P(Table, Convert, testing::Values(
    ConvertCase{ 10, 16, "255.5", "FF.80000000\n", 0xFF, 0x80000000 },
    // A value of 1, however it is written, and 0.
    ConvertCase{ 10, 16, "1", "1.00000000\n", 1, 0 },
    ConvertCase{ 10, 10, ".99999999999999999999", "1.00000000\n", 1, 0 },
    ConvertCase{ 36, 2, "01.0", "1." + std::string(32, '0') + "\n", 1, 0 },
    ConvertCase{ 10, 68, "0", ".0000\n", 0, 0 },
    ConvertCase{ 10, 10, "255.5", "255.49999999\n", 0x255, 0x49999999 },
    // Each of these three comes out differently if the digit is taken
    // from a quotient rounded to a double.
    ConvertCase{ 10, 10, "0.5", ".49999999\n", 0, 0x49999999 },
    ConvertCase{ 10, 10, "0.03", ".02999999\n", 0, 0x02999999 },
    ConvertCase{ 10, 5, "0.68", ".320000000\n", 0, 0x68000000 },
    ConvertCase{ 10, 20, "8.5", "8.9JJJJJ\n", 8, 0x4CE739CC },
    ConvertCase{ 2, 26, ".1", ".CPPPPP\n", 0, 0x66739CE4 },
    // Each of these comes out differently if what is left after a digit
    // is taken from a product rounded to a double.
    ConvertCase{ 20, 20, ".606F", ".606F00\n", 0, 0x300CF000 },
    ConvertCase{ 2, 30, ".1111", ".S3MF00\n", 0, 0xE0ECF000 },
    ConvertCase{ 2, 68, ".0101", ".LH00\n", 0, 0x2A440000 },
    ConvertCase{ 2, 18, "1.10011", "1.AC6D90\n", 1, 0x530CD480 },
    ConvertCase{ 10, 10, ".76", ".76000000\n", 0, 0x76000000 },
    // A fraction equal to a place value: its digit is 1, not 0 followed
    // by the base less one.  In the last two, the first estimate of that
    // digit falls just short of 1 and is mended upwards.
    ConvertCase{ 10, 10, ".1", ".10000000\n", 0, 0x10000000 },
    ConvertCase{ 10, 10, ".01", ".01000000\n", 0, 0x01000000 },
    ConvertCase{ 3, 3, ".1", ".1000000000000000\n", 0, 0x40000000 },
    ConvertCase{ 7, 7, ".01", ".010000000\n", 0, 0x04000000 },
    ConvertCase{ 3, 3, ".00001", ".0000100000000000\n", 0, 0x00400000 },
    ConvertCase{ 10, 16, "0.1", ".19999999\n", 0, 0x19999999 },
    ConvertCase{ 10, 10, "12.34", "12.33999999\n", 0x12, 0x33999999 },
    ConvertCase{ 16, 10, "FFFF", "65535.00000000\n", 0x65535, 0 },
    ConvertCase{ 10, 3, "0.5", ".1111111111111111\n", 0, 0x55555555 },
    ConvertCase{ 10, 8, "99", "143.000000000\n", 0x63, 0 },
    ConvertCase{ 10, 5, "124", "444.000000000\n", 0x124, 0 },
    ConvertCase{ 10, 36, "1295.5", "ZZ.I0000\n", 0x8E3, 0x48000000 },
    ConvertCase{ 10, 68, "0.75", ".j000\n", 0, 0x66000000 },
    ConvertCase{ 2, 16, "1010.0101", "A.50000000\n", 0xA, 0x50000000 },
    ConvertCase{ 10, 2, "4294967295", ones32 + "." + zeros32 + "\n",
	0xFFFFFFFF, 0 },
    ConvertCase{ 10, 10, "99999999", "99999999.00000000\n", 0x99999999, 0 },
    ConvertCase{ 10, 68, "314432.5", "1000.Y000\n", 0x200000,
	0x44000000 },
    // An integer part with more digits than a word holds leaves the
    // leading quotient in intout; from 2^32 up intout is left alone.
    ConvertCase{ 10, 8, "134217728", "Number entered too large!\n", 8,
	untouched },
    ConvertCase{ 10, 10, "100000000", "Number entered too large!\n", 10,
	untouched },
    ConvertCase{ 10, 2, "4294967296", "Number entered too large!\n",
	untouched, untouched },
    ConvertCase{ 10, 16, "99999999999999999999.5",
	"Number entered too large!\n", untouched, untouched }));

// The digits and words as the dialogue writes them.
struct PutdigitCase {
	int value, base;
	const char *writes;
	int result;
};

class Putdigit : public testing::TestWithParam<PutdigitCase> {};

TEST_P(Putdigit, WritesAndReturns)
{
	const PutdigitCase &c = GetParam();
	int result = -1;

	EXPECT_EQ(capture([&] { result = putdigit(c.value, c.base); }),
	    c.writes);
	EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Table, Putdigit, testing::Values(
    PutdigitCase{ 0, 2, "0", 0 },
    PutdigitCase{ 1, 2, "1", 0 },
    PutdigitCase{ 2, 2, "", 1 },
    PutdigitCase{ 9, 10, "9", 0 },
    PutdigitCase{ 10, 10, "", 1 },
    PutdigitCase{ 10, 11, "A", 0 },
    PutdigitCase{ 15, 16, "F", 0 },
    PutdigitCase{ 16, 16, "", 1 },
    PutdigitCase{ 41, 68, "`", 0 },
    PutdigitCase{ 42, 68, "a", 0 },
    PutdigitCase{ 67, 68, "z", 0 },
    PutdigitCase{ 68, 68, "", 1 },
    PutdigitCase{ -1, 10, "", 0 }));

TEST(Dumpword, GroupsAndClears)
{
	static const struct {
		uint32_t word;
		const char *writes;
	} cases[] = {
		{ 0, " 00 00 00 00\n" },
		{ 0x80000000u, " 80 00 00 00\n" },
		{ 255, " 00 00 00 FF\n" },
		{ 0x0123ABCDu, " 01 23 AB CD\n" },
		{ 0xFFFFFFFFu, " FF FF FF FF\n" },
	};

	for (const auto &c : cases) {
		uint32_t w = c.word;
		EXPECT_EQ(capture([&] { dumpword(w); }), c.writes);
		EXPECT_EQ(w, 0u);
	}
}
