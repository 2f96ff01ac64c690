#include "divide.h"

/* ceil(2^64 / d) for each base d: see divide.h. */
static constexpr std::array<uint64_t, MAXBASE + 1>
makereciprocals(void)
{
	std::array<uint64_t, MAXBASE + 1> t{};

	for (int d = MINBASE; d <= MAXBASE; d++)
		t[d] = UINT64_MAX / (uint64_t)d + 1;
	return t;
}

extern constexpr std::array<uint64_t, MAXBASE + 1> reciprocals =
    makereciprocals();

/*
 * Each reciprocal is (2^64 + c) / d with c from 0 to d - 1 (the product
 * wraps round to c), and n c < 2^32 * 2^7 = 2^39 for every n below 2^32,
 * as quotient() needs.
 */
static constexpr bool
reciprocalsfit(void)
{
	for (int d = MINBASE; d <= MAXBASE; d++) {
		uint64_t c = reciprocals[d] * (uint64_t)d;
		if (c >= (uint64_t)d || (uint64_t)UINT32_MAX * c >> 39 != 0)
			return false;
	}
	return true;
}
static_assert(reciprocalsfit(), "n c < 2^39 for every base");

