#include "sums.h"

#include <cmath>

#include "numerals/base/binary64.h"

/*
 * The reader's sums: d * place + sum for each digit d of a numeral, with
 * the exact result rounded to a 64-bit significand and then to 53 bits,
 * both times to nearest with ties to even.  addexact() does it in
 * integers; addprod() and the loops of addup() take a short way in
 * doubles, proven below to give the same double, and leave the rest to
 * addexact().
 *
 * The range.  Every place value, weight and sum here is 0 or lies between
 * 68^-79 and 68^79, and since 79 log2(68) = 480.91 < 481, that is
 * 68^79 < 2^481, they lie between 2^-481 and 2^481: far inside the normal
 * doubles, 2^-1022 up to 2^1024.  No subnormal comes in or goes out, and
 * nothing overflows, including the scaled values below: a half gap is at
 * least 2^-481 * 2^-54 = 2^-535 > 2^-1022.
 *
 * The rounding.  Every inexact step is rounded to a double where it
 * happens (dbl(), for the platforms with wider registers), and no
 * multiplication and addition may be fused into one step: that would skip
 * the rounding of the product that product() and fromresidue() count on.
 * The program is built with -ffp-contract=off, and the pragmas below say
 * it again in each compiler's own words, so that this file keeps it
 * however it is built: the standard's, which clang heeds, and GCC's own,
 * since GCC ignores the standard's (and on some machines, such as 64-bit
 * Arm, fuses by default).  unfused() is there for a unit test to prove it.
 *
 * In the proofs, u = 2^-53 is the unit roundoff of a double, and a budget
 * line "a < b" is arithmetic to redo.
 */
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

double
unfused(double a, double b, double c)
{
	return dbl(dbl(a * b) + c);
}

/*
 * Rounds m + rest / 2^64 to an integer, to nearest with ties to even.
 * carry says that m was all ones and went up, to 2^64, which is then 0.
 */
static uint64_t
roundhalf(uint64_t m, uint64_t rest, int &carry)
{
	const uint64_t half = (uint64_t)1 << (WIDE - 1);

	carry = 0;
	if (rest > half || (rest == half && (m & 1) != 0)) {
		m++;
		carry = m == 0;
	}
	return m;
}

/*
 * The long way, in integers.  The product d * place is a * 2^ea and sum
 * is b * 2^eb, each moved up until bit 63 is set; with a the larger, the
 * sum is (hi + lo / 2^64) * 2^ea, with the bits of b that lo has no room
 * for left out.  Rounding that to the 64 bits of hi and then to the top
 * 53 of them gives the result.  No subnormals: see the range above.
 *
 * The bits left out never matter.  Each of a and b has at most 60
 * significant bits (53 times 7, or 53), so the last 4 bits of each are 0.
 * When b moves down by fewer than 64 places, lo holds the rest of it
 * whole, with its last bit 0, which a carry out of hi can shift out
 * without loss.  When it moves down by 65 or more, its top bit lands
 * below the top bit of lo: rest is then below one half, and rounds down
 * whatever lies below it, since only an exact half would look further.
 */
double
addexact(int d, double place, double sum)
{
	uint64_t a, b, hi, lo = 0, add;
	int ea, eb, k, carry;

	if (d == 0)
		return sum;
	/* 53 bits times at most 7 (67 < 2^7): below 2^60, exact. */
	decode(place, a, ea);
	a *= (uint64_t)d;
	k = leadingzeros(a);
	a <<= k;
	ea -= k;
	if (sum == 0) {
		b = 0;
		eb = ea;
	} else {
		decode(sum, b, eb);
		b <<= EXTRA;
		eb -= EXTRA;
	}
	/* Let a be the larger. */
	if (eb > ea || (eb == ea && b > a)) {
		hi = a;
		a = b;
		b = hi;
		k = ea;
		ea = eb;
		eb = k;
	}
	k = ea - eb;
	/* b * 2^eb is (add + lo / 2^64) * 2^ea, but for the bits left out. */
	if (k == 0)
		add = b;
	else if (k < WIDE) {
		add = b >> k;
		lo = b << (WIDE - k);
	} else {
		add = 0;
		if (k < 128)
			lo = b >> (k - WIDE);
	}
	hi = a + add;
	if (hi < add) {
		/* A carry out of bit 63: everything moves down one place. */
		lo = lo >> 1 | hi << (WIDE - 1);
		hi = hi >> 1 | (uint64_t)1 << (WIDE - 1);
		ea++;
	}
	hi = roundhalf(hi, lo, carry);
	if (carry) {
		hi = (uint64_t)1 << (WIDE - 1);
		ea++;
	}
	/*
	 * Now to 53 bits: the 11 bits below them decide, with nothing below
	 * those.  hi >> 11 is below 2^53, so it cannot carry out, but it may
	 * round up to 2^53 itself.
	 */
	hi = roundhalf(hi >> EXTRA, hi << DIGITS, carry);
	ea += EXTRA;
	if (hi >> DIGITS) {
		hi >>= 1;
		ea++;
	}
	return encode(hi, ea);
}

/*
 * The short way.  For the exact sum x = sum + d * place, let t be a
 * double near it and r = x - t the residue, which a double holds.  Let g
 * be half the distance from t to its neighbour on r's side (below a
 * power of two the doubles lie twice as close as above it).  Rounding x
 * to 64 bits moves it by at most 2^-11 g while x lies in t's binade or
 * the one below (64 bits are 11 more than 53), and by at most 2^-10 g in
 * the one above, which x only reaches once it is past t's neighbour.
 *
 * product() and residue() find rho, r rounded once, so that
 * |rho - r| <= u |r|; fromresidue() then decides from rho alone where
 * it can, and nearboundary() takes what is left.
 */

/*
 * d * place rounded once, and in lo its rounding error, exactly.  ph is
 * place with the last 7 bits of its significand cleared, since d < 2^7:
 * d * ph has 7 + 46 = 53 bits and d * (place - ph) 7 + 7 = 14 bits, both
 * exact.  ph is place within a factor 1 - 2^-45, so hi lies within a
 * factor 2 of d * ph, and d * ph - hi is exact (Sterbenz):
 * 1 - 2^-45 - u > 1/2.  The two terms of lo add up to d * place - hi, the
 * error of rounding a product of at most 60 bits, which a double holds,
 * so their sum is exact too.
 */
static double
product(int d, double place, double &lo)
{
	const uint64_t last7 = ((uint64_t)1 << 7) - 1;
	double dd = d;
	double hi = dbl(dd * place);
	double ph = frombits(bitsof(place) & ~last7);

	lo = dbl(dbl(dd * ph - hi) + dd * (place - ph));
	return hi;
}

/*
 * The rounding error of t = big + small rounded, exactly, for doubles
 * big >= small >= 0: t then lies from big to 2 * big, so big - t is exact
 * (Sterbenz), and what is left, big + small - t, is the error of a rounded
 * sum, which a double holds, so the last addition is exact too.  Each
 * loop below says why its terms are in that order.
 */
static double
residue(double big, double small, double t)
{
	return dbl(big - t + small);
}

/*
 * Half the distance from a positive double t to its neighbour below, if
 * below is set, or above: half the last bit of t, or of the double just
 * under t, which is the same but where t is a power of two.
 */
static double
halfgap(double t, int below)
{
	uint64_t side = bitsof(t) - (below ? 1 : 0);

	return pow2(expfield(side) - LASTBIT - 1);
}

/* Kept out of line, so that the short way is small enough to go inline
 * into the reader's loops. */
[[gnu::noinline, gnu::cold]] static double nearboundary(int d,
    double place, double sum, double t, double rho);

/*
 * sum + d * place rounded twice, from t, the sum of sum and the rounded
 * product rounded once, and rho, the residue rounded once.  The common
 * case is a branch, not a choice made by arithmetic: foreseen rightly, it
 * lets the next digit start from t at once, where a computed choice would
 * wait for rho.
 */
static double
fromresidue(int d, double place, double sum, double t, double rho)
{
	/*
	 * Near t.  Let p be rho * (1 + 2^-9), rounded.  t + p rounds back to
	 * t only if |p| <= g, or if, rounded twice in a wider register,
	 * |p| <= g (1 + 2^-11).  Then, with |r| <= |rho| / (1 - u) and
	 * |rho| <= |p| / ((1 + 2^-9) (1 - u)),
	 *   |r| <= g (1 + 2^-11) / ((1 + 2^-9) (1 - u)^2) < g (1 - 2^-10),
	 * and x rounded to 64 bits lies within g (1 - 2^-10 + 2^-11) < g of
	 * t, so that rounding it to 53 bits gives t.  So it is for rho = 0,
	 * which is every digit 0.
	 */
	if (dbl(t + rho * (1 + 0x1p-9)) == t)
		return t;
	/*
	 * A tie: rho is not 0, so neither are x and t.  If |rho| is within
	 * 2^-12 g of g (|rho| - g is exact there, by Sterbenz), x lies within
	 * g (2^-12 + 2u) < 2^-11 g of the midpoint between t and its
	 * neighbour.  The midpoint has 54 bits, and the 64-bit numbers around
	 * it lie 2^-10 g apart, so x rounds to it, and the midpoint rounds to
	 * whichever of the two is even.  Adding an integer to a sum with a
	 * fraction makes such ties often.
	 */
	double gap = halfgap(t, rho < 0);
	if (std::fabs(std::fabs(rho) - gap) < gap * 0x1p-12) {
		uint64_t tb = bitsof(t);
		return frombits((tb & 1) == 0 ? tb : rho > 0 ? tb + 1 : tb - 1);
	}
	return nearboundary(d, place, sum, t, rho);
}

/*
 * The sums near a boundary that are no tie.  If g (1 + 2^-10) < |rho|,
 * then |r| > g (1 + 2^-10) (1 - u) > g (1 + 2^-11): x lies beyond the
 * midpoint by more than rounding to 64 bits can take back, and t was the
 * wrong one of the two.  If also |rho| < 2g, then |r| < 2g (1 + u), so x
 * lies within 2^-51 g of the neighbour and far from the next midpoint
 * beyond it, at least g / 2 away.  Both roundings end at the neighbour.
 * What is left, x within a few 2^-10 g of a midpoint, takes the long way.
 */
static double
nearboundary(int d, double place, double sum, double t, double rho)
{
	double gap = halfgap(t, rho < 0), off = std::fabs(rho);

	if (off > gap * (1 + 0x1p-10) && off < 2 * gap) {
		uint64_t tb = bitsof(t);
		return frombits(rho > 0 ? tb + 1 : tb - 1);
	}
	return addexact(d, place, sum);
}

double
addprod(int d, double place, double sum)
{
	double lo, hi = product(d, place, lo);
	double t = dbl(sum + hi);
	double big = sum > hi ? sum : hi, small = sum > hi ? hi : sum;

	return fromresidue(d, place, sum, t, dbl(residue(big, small, t) + lo));
}

/*
 * addprod for each digit, with what is known of the loops taken into
 * account:
 *
 * - In the fraction, the sum is 0 until the first digit that is not, and
 *   from then on at least the place value P before the one at hand, p =
 *   P / base rounded.  The product is at most (base - 1) p rounded, and
 *   (base - 1) p <= (base - 1) / base (1 + u) P < P, so the sum is the
 *   big one of the two.  While the sum is 0, the residue is 0 - t + hi
 *   with t = hi: 0, as it should be.
 * - In the integer part, while the weight w is a whole number below 2^46,
 *   d * w < 2^7 * 2^46 = 2^53 is exact, so lo is 0, and so is the weight
 *   times the base: 68 * 2^46 < 2^53.  The sum is what the digits below
 *   and the fraction make, less than w, and rounded at most w: the
 *   product is the big one unless d is 0, and then it is 0 and t is the
 *   sum, and the residue comes out 0 all the same.
 * - Above that, the weights are rounded too, and addprod() chooses.
 */
double
addup(const unsigned char *digits, size_t point, size_t len, int base)
{
	const double *place = places[base].data();
	double sum = 0, weight = 1, lo, hi, t;
	int b = powerof2(base);
	size_t i;

	if (b != 0) {
		if (point < len)
			sum = pow2frac(digits + point + 1, len - point - 1, b);
		sum = intsum(digits, point, base, sum, i, weight);
	} else {
		/*
		 * The first digit adds to 0: its product, of at most 53 + 7
		 * bits, is exact in 64, and rounding it once gives the sum.
		 */
		if (point + 1 < len)
			sum = dbl(digits[point + 1] * place[1]);
		for (i = point + 2; i < len; i++) {
			int d = digits[i];
			hi = product(d, place[i - point], lo);
			t = dbl(sum + hi);
			sum = fromresidue(d, place[i - point], sum, t,
			    dbl(residue(sum, hi, t) + lo));
		}
		for (i = point; i > 0 && weight < 0x1p46; i--, weight *= base) {
			int d = digits[i - 1];
			hi = d * weight;
			t = dbl(sum + hi);
			sum = fromresidue(d, weight, sum, t, residue(hi, sum, t));
		}
	}
	for (; i > 0; i--, weight = dbl(base * weight))
		sum = addprod(digits[i - 1], weight, sum);
	return sum;
}
