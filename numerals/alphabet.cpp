#include "numerals.h"

#include <array>

#include "console/console.h"

/*
 * The digit characters rise with their values: 0-9 are the codes 48 to 57
 * and the values from 10 up are the codes from 65 (A) up, so the seven
 * codes between 9 and A are no digits.  Both ways go through tables: a
 * choice between the two ranges would be a branch taken at random.
 */
static const char alphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";

static_assert(sizeof alphabet - 1 == MAXBASE, "one character for each value");

/* The character of a digit value from 0 to 67. */
char
digitchar(int v)
{
	return alphabet[v];
}

static constexpr std::array<signed char, 256>
makevalues(void)
{
	std::array<signed char, 256> t{};

	for (int c = 0; c < 256; c++) {
		int s = c < 128 ? c : c - 256;	/* the byte as a signed char */
		t[c] = (signed char)(s >= '0' && s <= '9' ? s - '0' :
		    s >= 'A' ? s - 'A' + 10 : -1);
	}
	return t;
}

static constexpr std::array<signed char, 256> values = makevalues();

/*
 * The value of a digit character: its code minus 48 for 0-9, and its code
 * minus 55 for every code from 65 (A) up; -1 for any other byte.
 */
int
digitvalue(char c)
{
	return values[(unsigned char)c];
}

/* The character of the highest digit of a base. */
char
lastdigit(int base)
{
	return digitchar(base - 1);
}

/*
 * Writes the character of a digit value.  A value too big for the base is
 * not written and the result 1 says so; otherwise the result is 0.
 */
int
putdigit(int value, int base)
{
	if (value > base - 1)
		return 1;
	if (value >= 0)
		outch(digitchar(value));
	return 0;
}
