#ifndef BIGNUM_H
#define BIGNUM_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bytes/bytes.h"
#include "numerals/base/layout.h"

/*
 * Whole numbers of a fixed room, for the integer parts of the exact
 * values: 64-bit limbs, the lowest first.  The room holds 2^65536, the
 * largest two's complement offset, and every integer part of a numeral
 * of at most 16496 digits too: 68^16496 < 2^100419; and 64 bits more, for
 * a numerator over such a denominator to long-divide.
 */
enum {
	BIGBITS = 100419 + 64 + 1,
	BIGLIMBS = (BIGBITS + 63) / 64
};

struct bignum {
	int		n;		/* the limbs in use, none for 0 */
	uint64_t	limb[BIGLIMBS];
};

/*
 * A number's chunks in a base that is no power of two: pow64 = base^k64,
 * the largest power below 2^64, taken apart a limb at a time by division
 * with a reciprocal (div21()): d is pow64 moved up by shift bits until its
 * top bit is set, and v = floor((2^128 - 1) / d) - 2^64.  A chunk's digits
 * come from pow32 = base^k32, the largest power below 2^32, as a chunk is
 * at most a digit (extra of them, 0 or 1) above sq = pow32^2 and two
 * halves below pow32: invsq = floor(2^64 / sq) and inv32 = floor(2^64 /
 * pow32) split it.
 */
struct bigchunk {
	int		k32, k64;	/* digits in pow32, pow64 */
	int		extra;		/* k64 - 2 k32 */
	uint32_t	pow32;
	uint64_t	sq, pow64;
	int		shift;
	uint64_t	d, v;
	uint64_t	inv32, invsq;
};

/* The chunks of each base from 2 to 68 (a power of two has none). */
extern const std::array<struct bigchunk, MAXBASE + 1> bigchunks;

/*
 * floor((2^128 - 1) / d) - 2^64 for d with its top bit set, as a constant
 * expression, or at run time for a divisor made ready (bigready()): the long division of (2^64 - 1 - d) 2^64 + 2^64 - 1, whose
 * high half is below d, a bit at a time.
 */
constexpr uint64_t
reciprocal(uint64_t d)
{
	uint64_t hi = ~d, lo = ~(uint64_t)0, q = 0;

	for (int i = 0; i < 64; i++) {
		uint64_t top = hi >> 63;
		hi = hi << 1 | lo >> 63;
		lo <<= 1;
		q <<= 1;
		if (top != 0 || hi >= d) {
			hi -= d;
			q |= 1;
		}
	}
	return q;
}

/*
 * (u1 2^64 + u0) / d for d with its top bit set and u1 < d, and v its
 * reciprocal, as in struct bigchunk: returns the quotient, below 2^64,
 * and sets r to the remainder.  Two multiplications and two corrections:
 * q = v u1 + (u1 2^64 + u0) gives a candidate quotient, its high half
 * plus one, and the two corrections bring its remainder into range.  That
 * no more are needed is proven by Moeller and Granlund ("Improved division
 * by invariant integers", 2011, Algorithm 4); the unit tests check it
 * against a plain long division.
 */
inline uint64_t
div21(uint64_t u1, uint64_t u0, uint64_t d, uint64_t v, uint64_t &r)
{
	uint64_t qhi, qlo;

	mul64(v, u1, qhi, qlo);
	qlo += u0;
	qhi += u1 + (qlo < u0);
	qhi++;
	r = u0 - qhi * d;
	/*
	 * The first correction is as likely as not, and made without a
	 * branch that the machine would guess wrong half the time; the
	 * second is rare.
	 */
	uint64_t over = 0 - (uint64_t)(r > qlo);
	qhi += over;
	r += over & d;
	if (r >= d) {
		qhi++;
		r -= d;
	}
	return qhi;
}

/*
 * w from count digits of base, most significant first, a number below
 * 2^BIGBITS; and w to its digits, most significant first, put at the end
 * of d, which has room for BIGBITS of them, as many as any number below
 * 2^BIGBITS has in any base: returns where they begin, with n set to how
 * many, none for 0, and leaves w 0.
 */
void	bigfromdigits(struct bignum &w, const unsigned char *digits,
	    size_t count, int base);
unsigned char	*bigdigits(struct bignum &w, int base, unsigned char *d,
		    size_t &n);

/*
 * w += a, w = 2^bits - w for w at most 2^bits, and w = 2^bits: each for a
 * result below 2^BIGBITS, which a debug build checks.
 */
void	bigadd(struct bignum &w, uint64_t a);
/* w = w * m + c, for a result below 2^BIGBITS; m not 0. */
void	bigmuladd(struct bignum &w, uint64_t m, uint64_t c);
void	bigsubfrom(struct bignum &w, int bits);
void	bigpower(struct bignum &w, int bits);
/* The number of bits of w, 0 for 0: at most 64 BIGLIMBS. */
int	bigbits(const struct bignum &w);
static_assert(64 * (int64_t)BIGLIMBS <= INT32_MAX, "a count of bits fits an int");
/* Whether w is 2^bits or more. */
int	bigatleast(const struct bignum &w, int bits);
/* w against 2^bits: -1 below, 0 equal, 1 above. */
int	bigcompare2(const struct bignum &w, int bits);

/* Drops the limbs of 0 at the top of w. */
inline void
bigtrim(struct bignum &w)
{
	while (w.n > 0 && w.limb[w.n - 1] == 0)
		w.n--;
}

/* to = from, the limbs in use only. */
inline void
bigcopy(struct bignum &to, const struct bignum &from)
{
	to.n = from.n;
	std::memcpy(to.limb, from.limb, (size_t)from.n * sizeof from.limb[0]);
}

/*
 * Whole numbers for fractions (bigdivide.cpp): a numerator over a
 * denominator of the same room, long-divided a chunk of output digits at
 * a time.
 *
 * bigcompare() is a against b: -1, 0 or 1.  bigsub() makes w less a, for
 * a at most w.  bigdiv32() divides w by d, from 2 to 2^32 - 1, and
 * returns the remainder; bigmod32() returns it alone.  bigremove()
 * divides every factor p, a prime below 2^16, out of w, which is not 0,
 * and returns how many there were, at most 64 BIGLIMBS.
 */
int	bigcompare(const struct bignum &a, const struct bignum &b);
void	bigsub(struct bignum &w, const struct bignum &a);
uint32_t	bigdiv32(struct bignum &w, uint32_t d);
uint32_t	bigmod32(const struct bignum &w, uint32_t d);
int	bigremove(struct bignum &w, uint32_t p);

/*
 * A divisor ready for long division: the number moved up by shift bits
 * until the top bit of its top limb is set, and v that limb's reciprocal,
 * as in struct bigchunk.  A remainder is kept moved up by the same shift,
 * which changes no quotient.
 */
struct bigdivisor {
	struct bignum	d;
	int		shift;
	uint64_t	v;
};

/* The most bits of a divisor: a remainder moved up and times 2^64 fits. */
enum { DIVISORBITS = BIGBITS - 64 };

/*
 * bigready() makes q of w, which is not 0, of at most DIVISORBITS bits.
 * bigshift() moves w up by bits, below 64, or down, for bits below 0,
 * by -bits, below 64.  bigstep() makes a remainder r, moved up and below
 * q.d, r times m mod q.d, and returns the quotient, r times m over q.d,
 * below m: m from 2 to 2^64 - 1, or 0 for 2^64.  It is one step of
 * Knuth's Algorithm D: r times m (mul_1), less the guessed quotient
 * times q.d (submul_1), and q.d added back (add_n) at most twice.
 */
void	bigready(struct bigdivisor &q, const struct bignum &w);
void	bigshift(struct bignum &w, int bits);
uint64_t	bigstep(struct bignum &r, const struct bigdivisor &q, uint64_t m);
/*
 * w = w mod the divisor q, and quot = w / q, rounded down: a step of
 * bigstep() for each limb of w, from its top, its limb added to the
 * remainder.  quot is not w.
 */
void	bigdivmod(struct bignum &w, const struct bigdivisor &q,
	    struct bignum &quot);

#endif
