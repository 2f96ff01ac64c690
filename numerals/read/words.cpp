#include "read.h"

#include <cstring>

/*
 * The words of a float that is no number, read and written so that no
 * base can take them for digits: bare where none of their letters is a
 * digit, and otherwise between two @.
 */

/* Each word, and what it stands for. */
static const struct {
	const char	*word;
	int		 kind;
} words[] = {
	{ "inf", 'i' }, { "infinity", 'i' }, { "nan", 'n' },
};

/* The largest letter of the words, n and y, which base 24 and base 35
 * would read as digits. */
static_assert(BAREWORDS == 'n' - 'a' + 10, "n is a digit from base 24 up");

/* Whether the n bytes at text are word, in any case. */
static int
same(const char *text, size_t n, const char *word)
{
	if (std::strlen(word) != n)
		return 0;
	for (size_t i = 0; i < n; i++)
		if ((text[i] | 0x20) != word[i])
			return 0;
	return 1;
}

int
floatword(const char *text, size_t len, int base)
{
	size_t s = len > 0 && (text[0] == '-' || text[0] == '+');

	text += s;
	len -= s;
	if (len >= 2 && text[0] == '@' && text[len - 1] == '@') {
		text++;
		len -= 2;
	} else if (base > BAREWORDS)
		return 0;
	for (const auto &w : words)
		if (same(text, len, w.word))
			return w.kind;
	return 0;
}

char *
putfloatword(char *p, int kind, int base)
{
	const char *word = kind == 'n' ? "nan" : "inf";
	const int wrapped = base > BAREWORDS;

	if (wrapped)
		*p++ = '@';
	std::memcpy(p, word, 3);
	p += 3;
	if (wrapped)
		*p++ = '@';
	return p;
}
