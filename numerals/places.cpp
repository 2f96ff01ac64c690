#include "exact.h"

/*
 * The place values of every base, 1/base^k for k from 0 to 79, as the
 * division chain forms them: each the one before divided by the base and
 * rounded once to a double.  The compiler works them out, rounding each
 * division once to a double whatever the target; the reader adds with
 * them and the conversion takes its digits against them.
 */
static constexpr std::array<placerow, MAXBASE + 1>
makeplaces(void)
{
	std::array<placerow, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++) {
		double p = 1;
		for (int k = 0; k < NUMBUF; k++) {
			t[b][k] = p;
			p = p / b;
		}
	}
	return t;
}

extern constexpr std::array<placerow, MAXBASE + 1> places = makeplaces();
