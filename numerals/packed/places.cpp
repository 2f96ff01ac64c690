#include "sums.h"
#include "numerals/base/table.h"

/*
 * The place values of every base, 1/base^k for k from 0 to 79, as the
 * division chain forms them: each the one before divided by the base and
 * rounded once to a double.  The reader adds with them and the conversion
 * takes its digits against them.
 *
 * The compiler works them out as constant expressions, and a constant
 * expression of type double is evaluated in that type, rounded once to a
 * double, even where the target evaluates doubles with 64-bit
 * significands at run time (x87, where FLT_EVAL_METHOD is 2): that
 * latitude is for run-time evaluation, and a constexpr value is one value
 * on every target.  The unit test PlaceValuesAreRoundedQuotients checks
 * it, on every target of make cross: each place value, in integers, is
 * the one before over the base, rounded once to nearest with ties to
 * even.  WebAssembly works the table out as it loads (table.h), by the
 * same divisions in binary64, and the test runs there too.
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

extern const std::array<placerow, MAXBASE + 1> places = table(makeplaces);
