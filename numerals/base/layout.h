#ifndef LAYOUT_H
#define LAYOUT_H

/* The bases: 2 to 68, all of them written with one alphabet. */
enum {
	MINBASE = 2,
	MAXBASE = 68
};

/*
 * The layout of an output base's packed words: each digit takes a field
 * of bits bits, and a word holds ndigits of them.  layout() makes it, for
 * a base from 2 to 68, and it goes by reference wherever a word is packed,
 * taken apart or drawn.  It is a constant expression, so that the sizes
 * that depend on it can be checked as the program is compiled.
 */
struct wordlayout {
	int	base;
	int	bits;		/* 1 to 7 */
	int	ndigits;	/* 4 to 32 */
};

/*
 * The field that one output digit takes in a packed word: for each range
 * of output bases, its highest base, the field's width in bits and the
 * number of digits a word holds.  Bases 5 to 8 take 9 digits of 3 bits,
 * not 10.
 */
inline constexpr int layouts[][3] = {
	/* top base, bits, ndigits */
	{ 2,	1,	32 },
	{ 4,	2,	16 },
	{ 8,	3,	9 },
	{ 16,	4,	8 },
	{ 32,	5,	6 },
	{ 64,	6,	5 },
	{ 68,	7,	4 },
};

/* The layout of an output base from 2 to 68, from the table. */
constexpr struct wordlayout
findlayout(int outbase)
{
	const int last = sizeof layouts / sizeof layouts[0] - 1;
	int i = 0;

	while (i < last && outbase > layouts[i][0])
		i++;
	return { outbase, layouts[i][1], layouts[i][2] };
}

/* Every base's layout, found once, as the program is compiled. */
struct layoutrow {
	struct wordlayout	l[MAXBASE + 1];
};

constexpr struct layoutrow
makelayouts(void)
{
	struct layoutrow t{};

	for (int b = MINBASE; b <= MAXBASE; b++)
		t.l[b] = findlayout(b);
	return t;
}

inline constexpr struct layoutrow layoutof = makelayouts();

constexpr struct wordlayout
layout(int outbase)
{
	return layoutof.l[outbase];
}

/* 2^bits, the factor that moves a word up one field. */
constexpr int
fieldradix(const struct wordlayout &l)
{
	return 1 << l.bits;
}

/*
 * The most that f(layout(base)) gives for any base, for the bounds on
 * what a layout fills.
 */
template <typename F>
constexpr int
mostoflayouts(F f)
{
	int most = 0;

	for (int b = MINBASE; b <= MAXBASE; b++)
		most = f(layout(b)) > most ? f(layout(b)) : most;
	return most;
}

/*
 * Each field is the narrowest that holds every digit of its base, and the
 * fields fit a word.
 */
static_assert(mostoflayouts([](struct wordlayout l) {
	return (l.base > fieldradix(l)) + (fieldradix(l) / 2 >= l.base) +
	    (l.ndigits * l.bits > 32);
    }) == 0, "the narrowest field that holds every digit, within 32 bits");

#endif
