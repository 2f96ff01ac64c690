#ifndef ROOMS_H
#define ROOMS_H

#include <cstdint>

#include "numerals.h"

/*
 * How far an exponent may move the point of a numeral of each base, by
 * base, for @ in every base (e in base 10 and p after 0x take the rooms
 * of theirs): the exact engine's rooms, in digits of the base.
 * tests/budgets.py works out every entry again with exact integers.
 *
 * introom[b], the most integer digits: the largest d with b^d at most
 * 2^MAXINTBITS, so that the integer part fits the engine's bits, and no
 * more than MAXDECIMALS, the digits' room (below base 10 the bits would
 * allow more).
 *
 * tinyroom[b]: a value rounded to a float whose first digit comes
 * tinyroom[b] or more places after the point is below 2^-16495, half the
 * least subnormal of every format, and rounds to zero: the smallest t
 * with b^t at least 2^16495.
 *
 * floatroom[b], the most fraction digits of a value rounded to a float:
 * FLOATPLACES, or fewer where b^FLOATPLACES would pass 2^100419, below
 * which the ratio engine divides every fraction (expand.h): the largest
 * f with b^f below 2^100419, at most FLOATPLACES.  It is never below
 * MAXLEN, so that every numeral typed out in full is rounded.
 */
inline constexpr uint16_t introom[MAXBASE + 1] = {
	0, 0, 19728, 19728, 19728, 19728, 19728, 19728,
	19728, 19728, 19728, 18944, 18280, 17710, 17212, 16774,
	16384, 16033, 15716, 15427, 15163, 14920, 14696, 14487,
	14293, 14112, 13942, 13782, 13632, 13490, 13355, 13228,
	13107, 12991, 12881, 12776, 12676, 12580, 12487, 12399,
	12314, 12232, 12153, 12077, 12004, 11933, 11864, 11798,
	11734, 11672, 11611, 11553, 11496, 11441, 11387, 11335,
	11284, 11235, 11187, 11140, 11094, 11050, 11006, 10964,
	10922, 10882, 10842, 10803, 10765,
};

inline constexpr uint16_t tinyroom[MAXBASE + 1] = {
	0, 0, 16495, 10408, 8248, 7105, 6382, 5876,
	5499, 5204, 4966, 4769, 4602, 4458, 4333, 4223,
	4124, 4036, 3956, 3884, 3817, 3756, 3699, 3647,
	3598, 3553, 3510, 3470, 3432, 3396, 3362, 3330,
	3299, 3270, 3243, 3216, 3191, 3167, 3144, 3121,
	3100, 3079, 3059, 3040, 3022, 3004, 2987, 2970,
	2954, 2938, 2923, 2908, 2894, 2880, 2867, 2854,
	2841, 2828, 2816, 2805, 2793, 2782, 2771, 2760,
	2750, 2739, 2729, 2720, 2710,
};

inline constexpr uint16_t floatroom[MAXBASE + 1] = {
	0, 0, 21462, 21462, 21462, 21462, 21462, 21462,
	21462, 21462, 21462, 21462, 21462, 21462, 21462, 21462,
	21462, 21462, 21462, 21462, 21462, 21462, 21462, 21462,
	21462, 21462, 21363, 21119, 20888, 20670, 20464, 20269,
	20083, 19907, 19738, 19577, 19423, 19276, 19134, 18999,
	18868, 18743, 18622, 18506, 18393, 18285, 18180, 18078,
	17980, 17884, 17792, 17703, 17616, 17531, 17449, 17369,
	17291, 17215, 17142, 17070, 17000, 16931, 16865, 16800,
	16736, 16674, 16613, 16554, 16496,
};

/* The rooms of base 10 and 16 are those of e and p. */
static_assert(introom[10] == MAXDECIMALS && introom[16] == MAXHEXITS &&
    tinyroom[10] == TINYDECIMALS && tinyroom[16] == TINYHEXITS &&
    floatroom[10] == FLOATPLACES && floatroom[16] == FLOATPLACES,
    "base 10 and 16 as their exponents have them");

/* Each room within the digits' own: a numeral's digits once its point
 * is moved fit struct numeral's MAXDIGITS. */
constexpr bool
roomsfit(void)
{
	for (int b = MINBASE; b <= MAXBASE; b++)
		if (introom[b] > MAXDECIMALS || introom[b] < 1 ||
		    floatroom[b] > FLOATPLACES || floatroom[b] < MAXLEN ||
		    tinyroom[b] < 1 || tinyroom[b] >= floatroom[b] ||
		    (b > MINBASE && (introom[b] > introom[b - 1] ||
		    tinyroom[b] > tinyroom[b - 1] ||
		    floatroom[b] > floatroom[b - 1])))
			return false;
	return true;
}
static_assert(roomsfit(), "every room within the digits', and none growing "
    "with the base");

#endif
