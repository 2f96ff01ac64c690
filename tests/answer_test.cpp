// The one answer at the edges of its counts: exponents and repeats whose
// sums and products pass 2^31 and 2^32, which must come out as they do
// where every count has 64 bits, on every target.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numerals/answer/answer.h"

struct HostileCase {
	std::string numeral;
	int inbase, outbase;
	int repeat;
	int why;		// the refusal, or NOREASON
	std::string digits;	// the digits written, where answered
	int over;		// the repeat passes MAXPLACES
};

class Hostile : public testing::TestWithParam<HostileCase> {};

static struct answer a;

TEST_P(Hostile, AnsweredAsWith64Bits)
{
	const HostileCase &c = GetParam();
	struct ask q = {};

	q.inbase = c.inbase != 0 ? c.inbase : UNSET;
	q.nout = 1;
	q.outbase[0] = c.outbase;
	q.places = q.width = q.group = UNSET;
	q.parts = WANTEXACT;
	q.repeat = c.repeat;
	readanswer(c.numeral.data(), c.numeral.size(), q, a);
	ASSERT_EQ(a.why, c.why) << c.numeral;
	if (c.why != NOREASON) {
		// Every base is refused with it, in the words it was read with.
		const std::string said(a.message, (size_t)a.messagelen);
		EXPECT_EQ(answerbase(0, a), c.why) << c.numeral;
		EXPECT_FALSE(said.empty()) << c.numeral;
		EXPECT_EQ(std::string(a.message, (size_t)a.messagelen), said)
		    << c.numeral;
		return;
	}
	ASSERT_EQ(answerbase(0, a), NOREASON) << c.numeral;
	EXPECT_EQ(std::string(a.exact, (size_t)a.exactlen), c.digits)
	    << c.numeral;
	EXPECT_EQ(a.over, c.over ? MAXPLACES : 0) << c.numeral;
	if (c.over) {
		EXPECT_EQ(a.repstart, -1) << c.numeral;
	}
}

// 2^31 - 1, 2^31, 2^31 + 1, 2^32 - 1, 2^32, 2^32 + 1, 2^32 + 5, 2^63 - 1,
// 2^63 and 2^64, each as an exponent: past the rooms every one, as a
// long of 32 bits wrapped some of them back into range.
static const char *const huge[] = {
	"2147483647", "2147483648", "2147483649", "4294967295", "4294967296",
	"4294967297", "4294967301", "9223372036854775807",
	"9223372036854775808", "18446744073709551616",
};

static std::vector<HostileCase>
exponents(void)
{
	std::vector<HostileCase> v;

	for (const char *e : huge) {
		const std::string s = e;
		for (const char *m : { "1e", "1e+", "1e-", "10e", "0.1e-",
		    "-1.5e", "-1.5e-", "0x1p", "0x1p-", "0x10p", "-0x1.8p-",
		    "0x.8p", "1@", "1@-", "10@+", "0.1@-", "-1.5@", "0x1@",
		    "0b1.1@-", "0o7@" })
			v.push_back({ m + s, 0, 16, 0, PASTROOM, "", 0 });
		// @ in other bases, at the smallest and largest.
		for (int base : { 2, 3, 36, 68 })
			for (const char *m : { "1@", "1@-", "-1.1@" })
				v.push_back({ m + s, base, 10, 0, PASTROOM, "", 0 });
		// Zero is zero, however far its point moves.
		v.push_back({ "0e" + s, 0, 16, 0, NOREASON, "0", 0 });
		v.push_back({ "-0x0.0p-" + s, 0, 16, 0, NOREASON, "0", 0 });
		v.push_back({ "0.0@-" + s, 3, 16, 0, NOREASON, "0", 0 });
	}
	// A point that moves past 2^31 from the far end of a numeral.
	v.push_back({ "." + std::string(MAXLEN - 2, '0') + "1e2147483648", 0, 10,
	    0, PASTROOM, "", 0 });
	v.push_back({ std::string(MAXLEN, '9') + "e-2147483648", 0, 10, 0,
	    PASTROOM, "", 0 });
	v.push_back({ "1e-2147483648", 0, 10, 0, PASTROOM, "", 0 });
	v.push_back({ "0x10p8589934588", 0, 16, 0, PASTROOM, "", 0 });
	// Just inside and outside the rooms, for contrast.
	v.push_back({ "1e-" + std::to_string(MAXLEN), 0, 10, 0, NOREASON,
	    "0." + std::string(MAXLEN - 1, '0') + "1", 0 });
	v.push_back({ "1e-" + std::to_string(MAXLEN + 1), 0, 10, 0, PASTROOM,
	    "", 0 });
	v.push_back({ "0x1p65532", 0, 16, 0, NOREASON,
	    "1" + std::string(16383, '0'), 0 });
	v.push_back({ "0x1p65536", 0, 16, 0, PASTROOM, "", 0 });
	// @ at each base's rooms, the integer digits of rooms.h.
	v.push_back({ "1@19727", 0, 10, 0, NOREASON,
	    "1" + std::string(19727, '0'), 0 });
	v.push_back({ "1@19728", 0, 10, 0, PASTROOM, "", 0 });
	v.push_back({ "1@19727", 2, 2, 0, NOREASON,
	    "1" + std::string(19727, '0'), 0 });
	v.push_back({ "1@19728", 2, 2, 0, PASTROOM, "", 0 });
	v.push_back({ "1@10764", 68, 68, 0, NOREASON,
	    "1" + std::string(10764, '0'), 0 });
	v.push_back({ "1@10765", 68, 68, 0, PASTROOM, "", 0 });
	v.push_back({ "1@-" + std::to_string(MAXLEN), 36, 36, 0, NOREASON,
	    "0." + std::string(MAXLEN - 1, '0') + "1", 0 });
	v.push_back({ "1@-" + std::to_string(MAXLEN + 1), 36, 36, 0,
	    PASTROOM, "", 0 });
	return v;
}

INSTANTIATE_TEST_SUITE_P(Exponents, Hostile, testing::ValuesIn(exponents()));

// Repeats whose period is the least common multiple of orders whose
// product passes 2^31 (the first), or 2^32 and wraps to 825032704 or
// 1172532704: each passes MAXPLACES, so the default digits are written,
// those an exact model gives, and the repeat is marked over.
INSTANTIATE_TEST_SUITE_P(Repeats, Hostile, testing::Values(
    // 65536 x 59049, 3869835264.
    HostileCase{ "0.0000000000000050213", 6, 7, 1, NOREASON,
	"0.000000000000102055", 1 },
    // 62500 x 50421, the orders of 18 modulo 5^8 and 7^8: 3151312500.
    HostileCase{ "0.00000001", 35, 18, 1, NOREASON, "0.0000000002", 1 },
    // 65536 x 50421, modulo 2^18 and 7^6: 3304390656.
    HostileCase{ "0.000001", 56, 11, 1, NOREASON, "0.0000000001", 1 },
    // 65536 x 78125, modulo 2^18 and 5^9: 5120000000, which wraps to
    // 825032704.
    HostileCase{ "0.000000001", 20, 51, 1, NOREASON, "0.0000002", 1 },
    // lcm(32, 4374) x 78125, modulo 2^8, 3^8 and 5^8: 5467500000, which
    // wraps to 1172532704.
    HostileCase{ "0.00000001", 30, 41, 1, NOREASON, "0.0000000C", 1 }));
