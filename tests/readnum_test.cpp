// The numeral reader: values, the rounding of its running sum, rejections.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/internal.h"
#include "numerals/answer/answer.h"
#include "readvalue.h"
#include "capture.h"

struct ReadCase {
	int base;
	std::string numeral;
	double value;		// unused for a rejected numeral
	std::string writes;	// the rejection message, or ""
};

class Readnum : public testing::TestWithParam<ReadCase> {};

// Each numeral is read from the console, once followed by a line break,
// where the reader finds its end in the same pass as its digits, and once
// at the very end of the input, where it takes the word the long way first.
TEST_P(Readnum, ValueAndMessage)
{
	const ReadCase &c = GetParam();

	for (const std::string &input : { c.numeral + "\n", c.numeral }) {
		char numbuf[NUMBUF];
		double value = -1;
		int st = -1;
		std::string out = capture([&] {
			st = readnum(numbuf, c.base, value);
		}, input);

		// A rejected numeral says so by its result, whatever value a
		// numeral may have, and leaves value alone.
		EXPECT_EQ(st, c.writes.empty() ? CON_OK : CON_BAD);
		EXPECT_EQ(value, c.writes.empty() ? c.value : -1)
		    << std::hexfloat << value;
		EXPECT_EQ(out, c.writes);
	}
}

static const std::string z79(79, 'z');

INSTANTIATE_TEST_SUITE_P(Values, Readnum, testing::Values(
    ReadCase{ 16, "FF", 255, "" },
    ReadCase{ 11, "A", 10, "" },
    ReadCase{ 2, "1.1", 1.5, "" },
    ReadCase{ 10, ".25", 0.25, "" },
    ReadCase{ 10, "7.", 7, "" },
    ReadCase{ 10, ".", 0, "" },
    ReadCase{ 10, "000", 0, "" },
    // A value of 1 is a value like any other.
    ReadCase{ 10, "1", 1, "" },
    ReadCase{ 10, "1.0", 1, "" },
    ReadCase{ 10, "01", 1, "" },
    ReadCase{ 2, "1.", 1, "" },
    ReadCase{ 68, "1", 1, "" },
    ReadCase{ 68, "z", 67, "" },
    ReadCase{ 68, "10", 68, "" },
    ReadCase{ 43, "a", 42, "" },
    ReadCase{ 42, "_`", 40 * 42 + 41, "" },
    ReadCase{ 10, "4294967295", 4294967295.0, "" },
    // The two roundings of the running sum: .76 lands one unit above
    // the double nearest to 0.76, and a point and twenty 9s on 1.
    ReadCase{ 10, ".76", 0x1.851eb851eb853p-1, "" },
    ReadCase{ 10, "12.34", 0x1.8ae147ae147aep+3, "" },
    ReadCase{ 10, ".99999999999999999999", 1.0, "" },
    // A product rounded before it is added lands one unit off here.
    ReadCase{ 15, ".2E", 0x1.907f6e5d4c3b3p-3, "" },
    ReadCase{ 20, ".7CIB", 0x1.877e90ff97248p-2, "" },
    // Here the sum rounded to 64 bits lands on a midpoint between two
    // doubles, and goes to the even one; rounded once, it goes the other
    // way.
    ReadCase{ 11, ".5154789038603A821", 0x1.de17ecb8d70ebp-2, "" },
    ReadCase{ 33, ".2V9A54", 0x1.6de6ea0503edcp-4, "" },
    ReadCase{ 57, ".GfVLYBm", 0x1.2e6cdedadfc64p-2, "" },
    ReadCase{ 59, ".AQHUGK", 0x1.6a970c9691db4p-3, "" },
    ReadCase{ 68, ".1tuHrqhQuBRh", 0x1.cc52eb063bbbcp-6, "" },
    // The integer part of a power-of-two base, added in integers.  Here
    // adding 8^5 rounds the fraction to 64 bits first, onto a midpoint
    // between two doubles, which goes to the even one: ...2, where rounded
    // once it would be ...1.
    ReadCase{ 8, "100000.00000000000057776", 0x1.0000000000002p+15, "" },
    // And here the fraction's bits below the 64 that the sum's integers
    // hold, 2^-70, make 1 + 2^-53 + 2^-64 more than a tie when rounded to
    // 64 bits; as a tie it would go down, and the sum to 1.
    ReadCase{ 2, "1." + std::string(52, '0') + "1" + std::string(10, '0') +
	"1" + std::string(5, '0') + "1", 0x1.0000000000001p+0, "" },
    ReadCase{ 68, z79, 0x1.e0e3f460b2be6p+480, "" }));

INSTANTIATE_TEST_SUITE_P(Rejections, Readnum, testing::Values(
    ReadCase{ 16, "ff", 0, "'digit' f too big for base 16\n" },
    ReadCase{ 16, "FG", 0, "\'digit\' G too big for base 16\n" },
    ReadCase{ 10, "9A", 0, "\'digit\' A too big for base 10\n" },
    ReadCase{ 42, "a", 0, "\'digit\' a too big for base 42\n" },
    ReadCase{ 2, "102", 0, "\'digit\' 2 too big for base 2\n" },
    // Bytes that pass the comparison with the last digit but are none.
    ReadCase{ 10, "-5", 0, "\'digit\' - too big for base 10\n" },
    ReadCase{ 10, "+5", 0, "\'digit\' + too big for base 10\n" },
    ReadCase{ 10, "5-", 0, "\'digit\' - too big for base 10\n" },
    ReadCase{ 10, "1.2.3", 0, "\'digit\' . too big for base 10\n" },
    ReadCase{ 10, "..", 0, "\'digit\' . too big for base 10\n" },
    ReadCase{ 16, "1:", 0, "\'digit\' : too big for base 16\n" },
    ReadCase{ 68, "@", 0, "\'digit\' @ too big for base 68\n" },
    // Any byte but printable ASCII is named in a visible form.
    ReadCase{ 10, "1\x80", 0, "\'digit\' \\x80 too big for base 10\n" },
    ReadCase{ 68, "\xff", 0, "\'digit\' \\xFF too big for base 68\n" },
    ReadCase{ 10, std::string("5\0" "9", 3), 0,
	"'digit' \\x00 too big for base 10\n" },
    ReadCase{ 10, "\x1b[31m", 0, "\'digit\' \\x1B too big for base 10\n" },
    ReadCase{ 10, "7\x7f", 0, "\'digit\' \\x7F too big for base 10\n" },
    ReadCase{ 10, "\xc3\xa9", 0, "\'digit\' \\xC3 too big for base 10\n" },
    ReadCase{ 10, "~", 0, "\'digit\' ~ too big for base 10\n" },
    ReadCase{ 16, "\\", 0, "\'digit\' \\ too big for base 16\n" },
    // Only the first bad byte is named.
    ReadCase{ 10, "1-A", 0, "\'digit\' - too big for base 10\n" },
    ReadCase{ 10, "1A-", 0, "\'digit\' A too big for base 10\n" }));

// The digit value of a byte by the alphabet's rule, or -1.
static int
valueof(unsigned char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'A' && c <= 'z')
		return c - 'A' + 10;
	return -1;
}

// A random word: mostly a good numeral, else one with bytes that are no
// digits of the base, of any length up to 90 with 79 and 80 common.
static std::string
randword(std::mt19937_64 &rng, int base)
{
	static const char others[] = { '.', ':', '-', 'z', '\x01', '\0', '\x1b',
	    '\x7f', '\x80', '\xff', '@' };
	size_t len = rng() % 4 == 0 ? 78 + rng() % 4 : 1 + rng() % 90;
	bool good = rng() % 2 == 0;
	std::string w;

	for (size_t k = 0; k < len; k++)
		if (good || rng() % 20 != 0)
			w += digitchar((int)(rng() % base));
		else
			w += others[rng() % sizeof others];
	if (rng() % 3 != 0)
		w[rng() % len] = '.';
	return w;
}

// Words of every shape, one after another in the console's input, as the
// reader takes them in one pass, or the long way where a word runs to the
// end of the input: each as plain rules have it, the bad byte the first
// that is no digit of the base but for the first point.
TEST(Takenum, WordsOfEveryShape)
{
	static const char white[] = " \t\n\v\f\r";
	std::mt19937_64 rng(9);

	for (int round = 0; round < 3000; round++) {
		int base = 2 + (int)(rng() % 67);
		std::vector<std::string> words;
		std::string input;
		for (int n = 1 + (int)(rng() % 12); n > 0; n--) {
			words.push_back(randword(rng, base));
			input += words.back();
			for (int k = 1 + (int)(rng() % 3); k > 0; k--)
				input += white[rng() % 6];
		}
		if (rng() % 2)
			input.erase(input.find_last_not_of(white) + 1);
		std::vector<std::string> got;
		capture([&] {
			char numbuf[NUMBUF];
			numeral n;
			size_t bad;
			int st;
			while ((st = takenumeral(base, 0, numbuf, n, bad)) !=
			    CON_END) {
				std::ostringstream o;
				o << st << " " << n.len << " " << std::string(
				    n.text, n.len < 79 ? n.len : 79);
				if (st == CON_BAD)
					o << " bad " << bad;
				if (st == CON_OK)
					o << " " << std::hexfloat
					  << doublevalue(n);
				got.push_back(o.str());
			}
		}, input);
		ASSERT_EQ(got.size(), words.size()) << "round " << round;
		for (size_t i = 0; i < words.size(); i++) {
			const std::string &w = words[i];
			std::ostringstream o;
			size_t bad = w.size(), point = w.size();
			for (size_t k = 0; k < w.size() && bad == w.size(); k++) {
				int v = valueof((unsigned char)w[k]);
				if (w[k] == '.' && point == w.size())
					point = k;
				else if (v < 0 || v >= base)
					bad = k;
			}
			if (w.size() > 79)
				o << CON_LONG << " " << w.size() << " "
				  << w.substr(0, 79);
			else if (bad < w.size())
				o << CON_BAD << " " << w.size() << " " << w
				  << " bad " << bad;
			else {
				double value = 0;
				size_t nobad;
				ASSERT_EQ(readvalue(w.data(), w.size(), base, value,
				    nobad), NUMOK);
				o << CON_OK << " " << w.size() << " " << w << " "
				  << std::hexfloat << value;
			}
			ASSERT_EQ(got[i], o.str()) << "round " << round;
		}
	}
}

// A numeral given whole, as an argument is: every byte of it counts, so
// white space anywhere is a byte that is no digit, and a numeral longer
// than 79 bytes after its sign is too long, unless a bad byte comes
// within the 79.
TEST(Readdigits, EveryByteCounts)
{
	static const struct {
		std::string text;
		int base, signs, status;
		size_t bad, count;	// bad for NUMBAD, count for NUMOK
		int sign;
	} cases[] = {
		{ "12", 10, 0, NUMOK, 0, 2, 0 },
		{ "1 2", 10, 0, NUMBAD, 1, 0, 0 },
		{ " 12", 10, 0, NUMBAD, 0, 0, 0 },
		{ "12 ", 10, 0, NUMBAD, 2, 0, 0 },
		{ "1234567890\t", 10, 0, NUMBAD, 10, 0, 0 },
		{ "12345678 9", 10, 1, NUMBAD, 8, 0, 0 },
		{ "1.2.3", 10, 0, NUMBAD, 3, 0, 0 },
		{ "-5", 10, 0, NUMBAD, 0, 0, 0 },
		{ "-5", 10, 1, NUMOK, 0, 1, '-' },
		{ "+.5", 10, 1, NUMOK, 0, 2, '+' },
		{ "-1 2", 10, 1, NUMBAD, 2, 0, '-' },
		{ "--5", 10, 1, NUMBAD, 1, 0, '-' },
		{ "-", 10, 1, NUMOK, 0, 0, '-' },
		{ "", 10, 0, NUMOK, 0, 0, 0 },
		{ std::string(79, '1'), 10, 0, NUMOK, 0, 79, 0 },
		{ std::string(80, '1'), 10, 0, NUMLONG, 0, 0, 0 },
		{ std::string(79, ' ') + "1", 10, 0, NUMBAD, 0, 0, 0 },
		{ std::string(79, '1') + " ", 10, 0, NUMLONG, 0, 0, 0 },
		{ "-" + std::string(79, '1'), 10, 1, NUMOK, 0, 79, '-' },
		{ "-" + std::string(80, '1'), 10, 1, NUMLONG, 0, 0, '-' },
		{ std::string(1000, 'z'), 68, 0, NUMLONG, 0, 0, 0 },
	};

	for (const auto &c : cases) {
		numeral n;
		size_t bad = 12345;
		int st = readdigits(c.text.data(), c.text.size(), c.base,
		    c.signs, n, bad);
		ASSERT_EQ(st, c.status) << c.text;
		EXPECT_EQ(n.sign, c.sign) << c.text;
		if (st == NUMBAD) {
			EXPECT_EQ(bad, c.bad) << c.text;
		} else if (st == NUMOK) {
			EXPECT_EQ(n.count, c.count) << c.text;
		}
	}
}

// The command line's and the page's numerals: a prefix where its letter
// is no digit of the base, a ' between two digits, lower case for upper
// up to base 42, up to MAXLEN characters, separators not counted, and
// repeating digits in parentheses, each parenthesis out of place refused
// where it stands.
TEST(Readnumeral, PrefixesSeparatorsAndLowerCase)
{
	static const struct {
		std::string text;
		int inbase, status;
		size_t bad;		// for NUMBAD and NUMSEP
		int base;		// the base read, for NUMOK
		std::string digits;	// the digits read, and the point
	} cases[] = {
		{ "0x1F", 0, NUMOK, 0, 16, "1F" },
		{ "-0X1f", 0, NUMOK, 0, 16, "1F" },
		{ "0o17", 0, NUMOK, 0, 8, "17" },
		{ "0b101.1", 0, NUMOK, 0, 2, "101.1" },
		{ "0x1F", 16, NUMOK, 0, 16, "1F" },
		{ "0x1F", 10, NUMBAD, 1, 0, "" },
		{ "0o17", 16, NUMBAD, 1, 0, "" },
		{ "0b1", 16, NUMOK, 0, 16, "0B1" },
		{ "0b1", 12, NUMOK, 0, 12, "0B1" },
		{ "0x", 0, NUMOK, 0, 16, "" },
		{ "0xg", 0, NUMBAD, 2, 0, "" },
		{ "0b1", 68, NUMOK, 0, 68, "0b1" },
		{ "0x'1", 0, NUMSEP, 2, 0, "" },
		{ "1'000'000", 0, NUMOK, 0, 10, "1000000" },
		{ "1'0.5'0", 0, NUMOK, 0, 10, "10.50" },
		{ "'1", 0, NUMSEP, 0, 0, "" },
		{ "1'", 0, NUMSEP, 1, 0, "" },
		{ "1''0", 0, NUMSEP, 1, 0, "" },
		{ "1'.5", 0, NUMSEP, 1, 0, "" },
		{ "1.'5", 0, NUMSEP, 2, 0, "" },
		{ "1'x", 0, NUMBAD, 2, 0, "" },
		{ "1'-", 0, NUMBAD, 2, 0, "" },
		{ "1' ", 0, NUMSEP, 1, 0, "" },
		{ "'x", 0, NUMSEP, 0, 0, "" },
		{ "1x'2", 0, NUMBAD, 1, 0, "" },
		{ "deadbeef", 16, NUMOK, 0, 16, "DEADBEEF" },
		{ "zz", 36, NUMOK, 0, 36, "ZZ" },
		{ "z", 42, NUMOK, 0, 42, "Z" },
		{ "a", 43, NUMOK, 0, 43, "a" },
		{ "b", 43, NUMBAD, 0, 0, "" },
		{ std::string(MAXLEN, '7'), 0, NUMOK, 0, 10,
		  std::string(MAXLEN, '7') },
		{ std::string(MAXLEN + 1, '7'), 0, NUMLONG, 0, 0, "" },
		{ std::string(MAXLEN - 1, '7') + "'7", 0, NUMOK, 0, 10,
		  std::string(MAXLEN, '7') },
		{ std::string(MAXLEN, '7') + "x", 0, NUMLONG, 0, 0, "" },
		{ std::string(MAXLEN - 1, '7') + "x", 0, NUMBAD, MAXLEN - 1, 0,
		  "" },
		// _ as a separator up to base 40, where it is no digit.
		{ "1_000_000", 0, NUMOK, 0, 10, "1000000" },
		{ "0xDEAD_BEEF", 0, NUMOK, 0, 16, "DEADBEEF" },
		{ "1_'0", 0, NUMSEP, 1, 0, "" },
		{ "_1", 0, NUMSEP, 0, 0, "" },
		{ "1_", 40, NUMSEP, 1, 0, "" },
		{ "1_0", 40, NUMOK, 0, 40, "10" },
		{ "1_0", 41, NUMOK, 0, 41, "1_0" },
		// An exponent in base 10: the digits of the value, without
		// zeros before the first nonzero digit, and with those typed
		// after the last, which count among its digits.
		{ "1e3", 0, NUMOK, 0, 10, "1000" },
		{ "1E+3", 0, NUMOK, 0, 10, "1000" },
		{ "1e-7", 0, NUMOK, 0, 10, ".0000001" },
		{ "6.02e23", 0, NUMOK, 0, 10, "602000000000000000000000" },
		{ "-1.5e+3", 0, NUMOK, 0, 10, "1500" },
		{ "12.5e-1", 0, NUMOK, 0, 10, "1.25" },
		{ "0012.500e0", 0, NUMOK, 0, 10, "12.500" },
		{ "0.0e99999", 0, NUMOK, 0, 10, "0" },
		{ "1_0e1_0", 0, NUMBAD, 5, 0, "" },
		{ "1e", 0, NUMBAD, 1, 0, "" },
		{ "1e-", 0, NUMBAD, 1, 0, "" },
		{ "1e5x", 0, NUMBAD, 3, 0, "" },
		{ "1e5.0", 0, NUMBAD, 3, 0, "" },
		{ "e5", 0, NUMBAD, 0, 0, "" },
		{ ".e5", 0, NUMBAD, 1, 0, "" },
		{ "1'e5", 0, NUMSEP, 1, 0, "" },
		{ "1e5", 16, NUMOK, 0, 16, "1E5" },
		{ "1e5", 12, NUMBAD, 1, 0, "" },
		{ "0.(3)e5", 0, NUMREPEAT, 5, 0, "" },
		{ "0.(3e5)", 0, NUMBAD, 4, 0, "" },
		// The rooms: 19728 integer digits, MAXLEN fraction digits.
		{ "1e19727", 0, NUMOK, 0, 10, "1" + std::string(19727, '0') },
		{ "1e19728", 0, NUMROOM, 0, 0, "" },
		{ "1e-" + std::to_string(MAXLEN), 0, NUMOK, 0, 10,
		  "." + std::string(MAXLEN - 1, '0') + "1" },
		{ "1e-" + std::to_string(MAXLEN + 1), 0, NUMROOM, 0, 0, "" },
		{ "0.1e-" + std::to_string(MAXLEN - 1), 0, NUMOK, 0, 10,
		  "." + std::string(MAXLEN - 1, '0') + "1" },
		{ "1.1e-" + std::to_string(MAXLEN), 0, NUMROOM, 0, 0, "" },
		{ "6.30e-14", 0, NUMOK, 0, 10, "." + std::string(13, '0') + "630" },
		{ "1e999999999999999999999", 0, NUMROOM, 0, 0, "" },
		{ "1e-999999999999999999999", 0, NUMROOM, 0, 0, "" },
		// A hexadecimal float, after 0x only.
		{ "0x1.8p3", 0, NUMOK, 0, 16, "C.0" },
		{ "0x1.8P+3", 16, NUMOK, 0, 16, "C.0" },
		{ "0x1p-1", 0, NUMOK, 0, 16, ".8" },
		{ "0x1p-4", 0, NUMOK, 0, 16, ".1" },
		{ "0x1p-5", 0, NUMOK, 0, 16, ".08" },
		{ "0xF.Fp1", 0, NUMOK, 0, 16, "1F.E" },
		{ "0xFp2", 0, NUMOK, 0, 16, "3C" },
		{ "0x1.99999ap-4", 0, NUMOK, 0, 16, ".199999A" },
		{ "0x.8p1", 0, NUMOK, 0, 16, "1.0" },
		{ "1.8p3", 16, NUMBAD, 3, 0, "" },
		{ "0x1p", 0, NUMBAD, 3, 0, "" },
		{ "0x1p65535", 0, NUMOK, 0, 16, "8" + std::string(16383, '0') },
		{ "0x1p65536", 0, NUMROOM, 0, 0, "" },
		{ "0xF.Fp16379", 0, NUMOK, 0, 16,
		  "7F8" + std::string(4093, '0') },
		{ "0x1p-16494", 0, NUMOK, 0, 16,
		  "." + std::string(4123, '0') + "4" },
		// Repeating digits at the end of the fraction, the repeat
		// shown from its '(': parentheses are not counted.
		{ "0.(3)", 0, NUMOK, 0, 10, "0.(3" },
		{ "1.2(34)", 0, NUMOK, 0, 10, "1.2(34" },
		{ "-0.(9)", 0, NUMOK, 0, 10, "0.(9" },
		{ ".(3)", 0, NUMOK, 0, 10, ".(3" },
		{ "0x0.(3)", 0, NUMOK, 0, 16, "0.(3" },
		{ "0.(0'0'1'1)", 2, NUMOK, 0, 2, "0.(0011" },
		{ "0.(z)", 68, NUMOK, 0, 68, "0.(z" },
		{ "0." + std::string(MAXLEN - 3, '3') + "(3)", 0, NUMOK, 0, 10,
		  "0." + std::string(MAXLEN - 3, '3') + "(3" },
		{ "0." + std::string(MAXLEN - 2, '3') + "(3)", 0, NUMLONG, 0, 0,
		  "" },
		{ "(3)", 0, NUMREPEAT, 0, 0, "" },
		{ "1(3)", 0, NUMREPEAT, 1, 0, "" },
		{ "0.()", 0, NUMREPEAT, 3, 0, "" },
		{ "0.(1)(2)", 0, NUMREPEAT, 5, 0, "" },
		{ "0.(3", 0, NUMREPEAT, 2, 0, "" },
		{ "0.(3)4", 0, NUMREPEAT, 5, 0, "" },
		{ "0.(3))", 0, NUMREPEAT, 5, 0, "" },
		{ "0.3)", 0, NUMREPEAT, 3, 0, "" },
		{ "0.((3)", 0, NUMREPEAT, 3, 0, "" },
		{ "0.(3.1)", 0, NUMBAD, 4, 0, "" },
		{ "0.1'(3)", 0, NUMSEP, 3, 0, "" },
		{ "0.(3')", 0, NUMSEP, 4, 0, "" },
		{ "0.('3)", 0, NUMSEP, 3, 0, "" },
		{ "0.(g)", 16, NUMBAD, 3, 0, "" },
	};

	for (const auto &c : cases) {
		static numeral n;
		size_t bad = 12345;
		const readrules r = { c.inbase, 1, 1, MAXLEN, 0 };
		int st = readnumeral(c.text.data(), c.text.size(), 1, r, n, bad);
		ASSERT_EQ(st, c.status) << c.text;
		if (st == NUMBAD || st == NUMSEP || st == NUMREPEAT) {
			EXPECT_EQ(bad, c.bad) << c.text;
			continue;
		}
		if (st != NUMOK)
			continue;
		EXPECT_EQ(n.base, c.base) << c.text;
		std::string digits;
		for (size_t i = 0; i < n.count; i++)
			digits += std::string(i == n.repeat ? "(" : "") +
			    (i == n.point ? '.' : digitchar(n.digits[i]));
		EXPECT_EQ(digits, c.digits) << c.text;
	}
}
