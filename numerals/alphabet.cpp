#include "numerals.h"

#include "console/console.h"

/*
 * The digit characters rise with their values: 0-9 are the codes 48 to 57
 * and the values from 10 up are the codes from 65 (A) up, so the seven
 * codes between 9 and A are no digits.
 */
char
digitchar(int v)
{
	return (char)(v < 10 ? v + '0' : v + 'A' - 10);
}

/* The value of a digit character, or -1 for a byte that is none. */
int
digitvalue(char c)
{
	signed char s = (signed char)c;

	if (s >= '0' && s <= '9')
		return s - '0';
	if (s >= 'A')
		return s - 'A' + 10;
	return -1;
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
