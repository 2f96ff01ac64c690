#include "numerals.h"

#include <array>
#include <cstring>

#include "console/console.h"

/* The two hexadecimal digits of every byte, upper case. */
static constexpr std::array<char, 512>
makepairs(void)
{
	const char hex[] = "0123456789ABCDEF";
	std::array<char, 512> t{};

	for (int b = 0; b < 256; b++) {
		t[2 * b] = hex[b >> 4];
		t[2 * b + 1] = hex[b & 15];
	}
	return t;
}

static constexpr std::array<char, 512> pairs = makepairs();

/*
 * Writes a word in hexadecimal, most significant nibble first, as four
 * groups of two digits each led by a space, then ends the line.  The word
 * is shifted out in place, a byte at a time, and left 0.
 */
void
dumpword(uint32_t &word)
{
	/* Four groups of a space and two digits, and the line break. */
	char *p = outroom(4 * 3 + 1);

	for (int i = 0; i < 4; i++, word <<= 8) {
		*p++ = ' ';
		std::memcpy(p, &pairs[2 * (word >> 24)], 2);
		p += 2;
	}
	*p++ = '\n';
	outdone(p);
}
