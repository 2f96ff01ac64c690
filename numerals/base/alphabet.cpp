#include "numerals.h"

#include "scan.h"

/*
 * The digit characters rise with their values: 0-9 are the codes 48 to 57
 * and the values from 10 up are the codes from 65 (A) up, so the seven
 * codes between 9 and A are no digits.  Both ways go through tables
 * (alphabet[] in numerals.h): a choice between the two ranges would be a
 * branch taken at random.  The values of the bytes are the reader's own
 * table (scan.h).
 */
static_assert(sizeof alphabet - 1 == MAXBASE, "one character for each value");

/* digitchar() works the alphabet out without it: the same, value by value. */
static constexpr bool
samealphabet(void)
{
	for (int v = 0; v < MAXBASE; v++)
		if (v + '0' + (v >= 10) * ('A' - '0' - 10) != alphabet[v])
			return false;
	return true;
}
static_assert(samealphabet(), "digitchar() is the alphabet");

/*
 * The value of a digit character: its code minus 48 for 0-9, and its code
 * minus 55 for A to z; -1 for any other byte.
 */
int
digitvalue(char c)
{
	int v = scanvalue[(unsigned char)c];

	return v < MAXBASE ? v : -1;
}

/* The character of the highest digit of a base. */
char
lastdigit(int base)
{
	return digitchar(base - 1);
}
