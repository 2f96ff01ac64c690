#include "floats.h"

#include <cassert>
#include <cstring>
#include <limits>
#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_to_chars) && !defined(__EMSCRIPTEN__)
#include <charconv>
#define FASTSHORTEST 1
#endif

/*
 * The floats of each format: a value rounded to the nearest, a pattern's
 * exact value, its shortest numeral in any base, and how far it lies
 * from the numeral it was rounded from.
 */

/*
 * The smallest subnormal of binary128 is 2^-16494, its fraction's last
 * bit: once ZEROLIMBS limbs of a fraction's bits are 0, it is below
 * 2^-16512, under half of it, and rounds to zero in every format.
 */
enum { ZEROLIMBS = 258 };
static_assert(ZEROLIMBS * 64 > 16494 + 1, "past half the smallest subnormal");
static_assert((int)MAXINTBITS < (int)BIGBITS, "room for every whole number");

int
findformat(const char *text)
{
	for (int f = 0; f < FLOATFORMATS; f++)
		if (std::strcmp(text, floatformats[f].name) == 0)
			return f + 1;
	/* eXmY: two numbers of their ranges, without a leading 0. */
	int x = 0, y = 0;
	const char *c = text;
	if (*c++ != 'e' || *c < '1' || *c > '9')
		return -1;
	for (; *c >= '0' && *c <= '9' && x <= MAXEXMYX; c++)
		x = 10 * x + (*c - '0');
	if (*c++ != 'm' || *c < '1' || *c > '9')
		return -1;
	for (; *c >= '0' && *c <= '9' && y <= MAXEXMYY; c++)
		y = 10 * y + (*c - '0');
	if (*c != '\0' || x < MINEXMYX || x > MAXEXMYX || y < MINEXMYY ||
	    y > MAXEXMYY)
		return -1;
	return FORMATEXMY + 256 * x + y;
}

int
formatcode(int64_t code)
{
	if (code >= 1 && code <= FLOATFORMATS)
		return 1;
	/* Compared before it is subtracted from: a caller's code may be
	 * any value, INT64_MIN too. */
	if (code < FORMATEXMY || code > FORMATEXMY + 256 * MAXEXMYX + 255)
		return 0;
	const int64_t x = (code - FORMATEXMY) / 256, y = (code - FORMATEXMY) %
	    256;
	return x >= MINEXMYX && y >= MINEXMYY && y <= MAXEXMYY;
}

struct floatformat
formatof(int f)
{
	assert(formatcode(f));
	if (f <= FLOATFORMATS)
		return floatformats[f - 1];
	const int x = (f - FORMATEXMY) / 256, y = (f - FORMATEXMY) % 256;
	return { nullptr, 1 + x + y, x, y, (1 << (x - 1)) - 1, 0, FIEEE };
}

char *
putformat(char *p, int f)
{
	const struct floatformat ff = formatof(f);

	if (ff.name != nullptr) {
		size_t n = std::strlen(ff.name);
		std::memcpy(p, ff.name, n);
		return p + n;
	}
	*p++ = 'e';
	p = putint(p, ff.expbits);
	*p++ = 'm';
	return putint(p, ff.fracbits);
}
static_assert(sizeof "e4m3fnuz" - 1 <= FORMATNAME && sizeof "e15m112" - 1 <=
    FORMATNAME, "room for every format's name");

/* The bits of a format's significand field as stored, its top one too
 * where it is, and its top exponent field. */
static int
sigbits(const struct floatformat &ff)
{
	return ff.fracbits + ff.intbit;
}

static uint64_t
topfield(const struct floatformat &ff)
{
	return ((uint64_t)1 << ff.expbits) - 1;
}

/* The pattern of 2^k - 1, k below 128. */
static struct pattern
ones(int k)
{
	struct pattern p = { 0, 0 };

	if (k >= 64) {
		p.lo = ~(uint64_t)0;
		p.hi = k == 64 ? 0 : (~(uint64_t)0 >> (128 - k));
	} else
		p.lo = k == 0 ? 0 : ~(uint64_t)0 >> (64 - k);
	return p;
}

/* 2^k, k below 128. */
static struct pattern
power2(int k)
{
	struct pattern p = { 0, 0 };

	if (k >= 64)
		p.hi = (uint64_t)1 << (k - 64);
	else
		p.lo = (uint64_t)1 << k;
	return p;
}

static int
samepattern(struct pattern a, struct pattern b)
{
	return a.hi == b.hi && a.lo == b.lo;
}

/* The 64 bits of w from bit at up, with zeros past its top and below 0. */
static uint64_t
bitsat(const struct bignum &w, int at)
{
	if (at < 0) {
		if (at <= -64)
			return 0;
		return bitsat(w, 0) << -at;
	}
	int limb = at / 64, shift = at % 64;
	uint64_t v = 0;

	if (limb < w.n)
		v = w.limb[limb] >> shift;
	if (shift != 0 && limb + 1 < w.n)
		v |= w.limb[limb + 1] << (64 - shift);
	return v;
}

/* Whether any bit of w below bit at is set. */
static int
anybelow(const struct bignum &w, int at)
{
	int limb = at / 64;

	for (int i = 0; i < limb && i < w.n; i++)
		if (w.limb[i] != 0)
			return 1;
	return limb < w.n && at % 64 != 0 &&
	    (w.limb[limb] & (((uint64_t)1 << at % 64) - 1)) != 0;
}

/*
 * A value's first WINDOW bits from its leading one, hi and lo, the
 * leading one the top bit of hi; whether any bit after them is set; and
 * the exponent of the leading one, at most MAXINTBITS and at least
 * -64 ZEROLIMBS.
 */
struct leading {
	uint64_t	hi, lo;
	int		sticky;
	int		exponent;
};

/*
 * The leading bits of the value x.w + x.rw.p / x.rw.q.  Returns 0 for a
 * value of 0, and for one so small that it rounds to zero in every
 * format (with sticky set).  A whole number of fewer than WINDOW bits
 * takes the fraction's first WINDOW bits under it, two limbs more, so
 * that the window holds the value's own bits however few the whole
 * number has.  Uses up x.w and x.rw's divisor and remainder.
 */
static int
leadingbits(struct expandwork &x, struct leading &v)
{
	struct ratwork &r = x.rw;
	struct bignum &w = x.w;
	const int frac = r.p.n != 0;

	v.sticky = 0;
	if (frac) {
		bigready(r.div, r.q);
		bigcopy(r.t, r.p);
		bigshift(r.t, r.div.shift);
	}
	if (w.n != 0) {
		int under = 0;
		if (frac && bigbits(w) < WINDOW) {
			std::memmove(w.limb + 2, w.limb, (size_t)w.n *
			    sizeof w.limb[0]);
			w.limb[1] = bigstep(r.t, r.div, 0);
			w.limb[0] = bigstep(r.t, r.div, 0);
			w.n += 2;
			under = WINDOW;
		}
		int bits = bigbits(w), at = bits - WINDOW;
		v.exponent = bits - 1 - under;
		v.hi = bitsat(w, at + 64);
		v.lo = bitsat(w, at);
		v.sticky = (at > 0 && anybelow(w, at)) ||
		    (frac && (under == 0 || r.t.n != 0));
		return 1;
	}
	if (!frac)
		return 0;
	/* Past the fraction's zero limbs, three from the first nonzero. */
	uint64_t f[3];
	int zeros = 0;
	while ((f[0] = bigstep(r.t, r.div, 0)) == 0)
		if (++zeros == ZEROLIMBS) {
			v.sticky = 1;
			return 0;
		}
	f[1] = bigstep(r.t, r.div, 0);
	f[2] = bigstep(r.t, r.div, 0);
	int z = leadingzeros(f[0]);
	v.exponent = -64 * zeros - z - 1;
	if (z == 0) {
		v.hi = f[0];
		v.lo = f[1];
		v.sticky = f[2] != 0;
	} else {
		v.hi = f[0] << z | f[1] >> (64 - z);
		v.lo = f[1] << z | f[2] >> (64 - z);
		v.sticky = (f[2] << z) != 0;
	}
	v.sticky |= r.t.n != 0;
	return 1;
}

/*
 * The pattern of a sign, a biased exponent field and a significand
 * field as stored, its fraction and x87's integer bit: the field is put
 * above the significand's bits, so that a fraction of a format with a
 * hidden bit that reaches 2^fracbits raises the field by one.
 */
static struct pattern
assemble(const struct floatformat &ff, int negative, uint64_t field,
    struct pattern stored)
{
	struct pattern p = stored;
	int at = sigbits(ff);

	if (at >= 64)
		p.hi |= field << (at - 64);
	else {
		p.lo |= field << at;
		p.hi |= at + ff.expbits > 64 ? field >> (64 - at) : 0;
	}
	if (negative) {
		if (ff.bits - 1 >= 64)
			p.hi |= (uint64_t)1 << (ff.bits - 1 - 64);
		else
			p.lo |= (uint64_t)1 << (ff.bits - 1);
	}
	return p;
}

/*
 * A format's largest finite float: its exponent field, and its fraction,
 * all ones but where that is the NaN.
 */
static void
largest(const struct floatformat &ff, uint64_t &field, struct pattern &frac)
{
	field = ff.specials == FIEEE ? topfield(ff) - 1 : topfield(ff);
	frac = ones(ff.fracbits);
	if (ff.specials == FONENAN)
		frac.lo--;
}

/*
 * The first keep bits of the window, keep from 0 to MAXPRECISION,
 * rounded to nearest, ties to even, by the bit after them and any after
 * that: into m, below 2^keep.  Sets inexact where any bit after them is
 * set, and returns the carry out of them, 1 where they rounded up to
 * 2^keep (m then 0).
 */
static int
roundsignificand(const struct leading &v, int keep, struct pattern &m,
    int &inexact)
{
	uint64_t half;
	int rest;

	assert(keep >= 0 && keep <= MAXPRECISION);
	if (keep == 0) {
		m.hi = m.lo = 0;
		half = 1;
		rest = (v.hi << 1) != 0 || v.lo != 0 || v.sticky;
	} else if (keep <= 64) {
		m.hi = 0;
		m.lo = v.hi >> (64 - keep);
		half = keep == 64 ? v.lo >> 63 : v.hi >> (63 - keep) & 1;
		rest = (keep == 64 ? v.lo << 1 != 0 : (keep < 63 &&
		    v.hi << (keep + 1) != 0) || v.lo != 0) || v.sticky;
	} else {
		int k = keep - 64;	/* bits of lo kept, 1 to 49 */
		m.hi = v.hi >> (64 - k);
		m.lo = v.hi << k | v.lo >> (64 - k);
		half = v.lo >> (63 - k) & 1;
		rest = (v.lo << (k + 1)) != 0 || v.sticky;
	}
	inexact = half || rest;
	if (half && (rest || (m.lo & 1)))
		m.hi += ++m.lo == 0;
	int carry = (int)(keep < 64 ? m.lo >> keep : m.hi >> (keep - 64));
	if (carry)
		m.hi = m.lo = 0;
	return carry;
}

struct pattern
tofloat(struct expandwork &x, int negative, int f, int saturate,
    int &inexact, int &overflow)
{
	const struct floatformat ff = formatof(f);
	const int emin = 1 - ff.bias, precision = ff.fracbits + 1;
	const struct pattern zero = { 0, 0 };
	struct leading v;

	inexact = overflow = 0;
	if (!leadingbits(x, v)) {
		inexact = v.sticky;
		return floatzero(f, negative);
	}
	/* The significand's bits kept: fewer below the smallest normal. */
	int keep = v.exponent >= emin ? precision :
	    precision - (emin - v.exponent);
	if (keep < 0) {
		inexact = 1;
		return floatzero(f, negative);
	}
	struct pattern m = zero;
	int carry = roundsignificand(v, keep, m, inexact);
	if (v.exponent < emin) {
		/*
		 * A subnormal's bits are its fraction, in units of its last
		 * bit whatever its exponent: one that rounds up to
		 * 2^fracbits is the smallest normal, raised into the field,
		 * where the top bit is hidden, and given its integer bit and
		 * the field 1, where it is stored.
		 */
		if (carry)
			m = power2(keep);
		if (samepattern(m, zero))
			return floatzero(f, negative);
		const int normal = keep == ff.fracbits && carry;
		return assemble(ff, negative, ff.intbit && normal ? 1 : 0, m);
	}
	/*
	 * A normal float's exponent is one more where its significand
	 * carried out; past the largest finite, it overflows.  Its fraction
	 * is the significand without the top bit, which x87 keeps.
	 */
	const int e = v.exponent + carry;
	struct pattern frac = carry ? zero : m;
	if (ff.fracbits >= 64)
		frac.hi &= ~((uint64_t)1 << (ff.fracbits - 64));
	else
		frac.lo &= ~((uint64_t)1 << ff.fracbits);
	uint64_t maxfield;
	struct pattern maxfrac;
	largest(ff, maxfield, maxfrac);
	const int64_t field = (int64_t)e + ff.bias;
	if (field > (int64_t)maxfield || (field == (int64_t)maxfield &&
	    (frac.hi > maxfrac.hi || (frac.hi == maxfrac.hi &&
	    frac.lo > maxfrac.lo)))) {
		inexact = overflow = 1;
		return floatover(f, negative, saturate);
	}
	if (ff.intbit)
		frac = carry ? power2(ff.fracbits) : m;
	return assemble(ff, negative, (uint64_t)field, frac);
}

struct pattern
floatover(int f, int negative, int saturate)
{
	const struct floatformat ff = formatof(f);

	if (!saturate && ff.specials == FIEEE)
		return floatspecial(f, negative, 0);
	if (!saturate && ff.specials != FNOSPECIALS)
		return floatspecial(f, negative, 1);
	uint64_t field;
	struct pattern frac;
	largest(ff, field, frac);
	if (ff.intbit)
		frac.lo |= (uint64_t)1 << ff.fracbits;
	return assemble(ff, negative, field, frac);
}

struct pattern
floatspecial(int f, int negative, int nan)
{
	const struct floatformat ff = formatof(f);
	struct pattern stored = { 0, 0 };

	assert(nan ? hasnan(f) : hasinfinity(f));
	if (ff.specials == FNANZERO)
		return assemble(ff, 1, 0, stored);
	if (ff.specials == FONENAN)
		return assemble(ff, negative, topfield(ff), ones(ff.fracbits));
	/* The quiet bit is the fraction's top; x87 stores its integer bit. */
	if (nan)
		stored = power2(ff.fracbits - 1);
	if (ff.intbit)
		stored.lo |= (uint64_t)1 << ff.fracbits;
	return assemble(ff, negative, topfield(ff), stored);
}

int
hasinfinity(int f)
{
	return formatof(f).specials == FIEEE;
}

int
hasnan(int f)
{
	return formatof(f).specials != FNOSPECIALS;
}

/* p moved up, for bits above 0, or down, by |bits|, below 128. */
static struct pattern
shifted(struct pattern p, int bits)
{
	struct pattern r = { 0, 0 };

	if (bits >= 64)
		r.hi = p.lo << (bits - 64);
	else if (bits > 0) {
		r.hi = p.hi << bits | p.lo >> (64 - bits);
		r.lo = p.lo << bits;
	} else if (bits == 0)
		r = p;
	else if (bits > -64) {
		r.lo = p.lo >> -bits | p.hi << (64 + bits);
		r.hi = p.hi >> -bits;
	} else
		r.lo = p.hi >> (-bits - 64);
	return r;
}

/* Whether bit k of p is set. */
static int
bitat(struct pattern p, int k)
{
	return (int)((k >= 64 ? p.hi >> (k - 64) : p.lo >> k) & 1);
}

int
floatquiet(struct pattern p, int f)
{
	const struct floatformat ff = formatof(f);

	if (ff.specials != FIEEE)
		return -1;
	return bitat(floatsplit(p, f).fraction, ff.fracbits - 1);
}

struct pattern
floatpayload(struct pattern p, int f)
{
	const struct floatformat ff = formatof(f);
	struct pattern r = floatsplit(p, f).fraction;

	/* The fraction less its top bit; none where there is no quiet bit. */
	if (ff.specials != FIEEE)
		return { 0, 0 };
	const int top = ff.fracbits - 1;
	if (top >= 64)
		r.hi &= ~((uint64_t)1 << (top - 64));
	else
		r.lo &= ~((uint64_t)1 << top);
	return r;
}

struct pattern
floatnan(struct pattern p, int from, int to)
{
	const struct floatformat ff = formatof(to), fromff = formatof(from);

	assert(hasnan(to));
	if (from == to)
		return p;
	struct floatparts parts = floatsplit(p, from);
	/* The one NaN of a format without -0 has the sign bit set, but
	 * no sign: it is written nan, and converts so. */
	if (fromff.specials == FNANZERO)
		parts.sign = 0;
	if (ff.specials != FIEEE)
		return floatspecial(to, parts.sign, 1);
	struct pattern field = { 0, 0 };
	if (fromff.specials == FIEEE)
		field = shifted(parts.fraction, ff.fracbits - fromff.fracbits);
	/* Within the new format's field, and its quiet bit set, and x87's
	 * integer bit. */
	field = shifted(shifted(field, 128 - ff.fracbits), ff.fracbits - 128);
	struct pattern quiet = power2(ff.fracbits - 1);
	field.hi |= quiet.hi;
	field.lo |= quiet.lo;
	if (ff.intbit)
		field.lo |= (uint64_t)1 << ff.fracbits;
	return assemble(ff, parts.sign, topfield(ff), field);
}

struct pattern
floatzero(int f, int negative)
{
	const struct floatformat ff = formatof(f);
	const struct pattern zero = { 0, 0 };

	/* Where the negative zero's pattern is the NaN, there is none. */
	return assemble(ff, negative && ff.specials != FNANZERO, 0, zero);
}

struct floatparts
floatsplit(struct pattern p, int f)
{
	const struct floatformat ff = formatof(f);
	const uint64_t top = topfield(ff);
	const int at = sigbits(ff);
	struct floatparts r;

	r.sign = bitat(p, ff.bits - 1);
	uint64_t field = (at >= 64 ? p.hi >> (at - 64) :
	    p.lo >> at | p.hi << (64 - at)) & top;
	const struct pattern mask = ones(ff.fracbits);
	r.fraction.hi = p.hi & mask.hi;
	r.fraction.lo = p.lo & mask.lo;
	const int nonzero = r.fraction.hi != 0 || r.fraction.lo != 0;
	const int allones = samepattern(r.fraction, mask);
	/* The top bit of the significand: stored by x87, else the
	 * exponent's. */
	const int integer = ff.intbit ? bitat(p, ff.fracbits) : field != 0;
	if (ff.intbit && field == top)
		r.kind = !integer ? (nonzero ? FPSEUDONAN : FPSEUDOINFINITE) :
		    nonzero ? FNAN : FINFINITE;
	else if (ff.intbit && field == 0 && integer)
		r.kind = FPSEUDODENORMAL;
	else if (ff.intbit && field != 0 && !integer)
		r.kind = FUNNORMAL;
	else if (field == top && ff.specials == FIEEE)
		r.kind = nonzero ? FNAN : FINFINITE;
	else if (field == top && ff.specials == FONENAN && allones)
		r.kind = FNAN;
	else if (field == 0 && !nonzero && ff.specials == FNANZERO && r.sign)
		r.kind = FNAN;
	else if (field == 0)
		r.kind = nonzero ? FSUBNORMAL : FZERO;
	else
		r.kind = FNORMAL;
	r.exponent = (field == 0 ? 1 : (int)field) - ff.bias;
	r.significand = r.fraction;
	if (integer) {
		struct pattern b = power2(ff.fracbits);
		r.significand.hi |= b.hi;
		r.significand.lo |= b.lo;
	}
	return r;
}

void
floatvalue(struct pattern p, int f, struct expandwork &x)
{
	const struct floatformat ff = formatof(f);
	struct floatparts parts = floatsplit(p, f);
	struct ratwork &r = x.rw;

	assert(isfinite(parts.kind));
	/* The significand, m, times 2^e. */
	const struct pattern m = parts.significand;
	const int e = parts.exponent - ff.fracbits;
	struct bignum &sig = r.saved;
	sig.n = m.hi != 0 ? 2 : m.lo != 0 ? 1 : 0;
	sig.limb[0] = m.lo;
	sig.limb[1] = m.hi;
	r.p.n = 0;
	r.typed = 0;
	bigpower(r.q, 0);
	if (e >= 0) {
		/* A whole number: m moved up by e bits. */
		x.w.n = 0;
		if (sig.n == 0)
			return;
		int limbs = e / 64;
		for (int i = 0; i < limbs; i++)
			x.w.limb[i] = 0;
		x.w.limb[limbs] = sig.limb[0];
		x.w.limb[limbs + 1] = sig.limb[1];
		x.w.n = limbs + sig.n;
		bigshift(x.w, e % 64);
		return;
	}
	/* The whole part, m over 2^-e, and the rest over 2^-e. */
	const int down = -e;
	x.w.n = 0;
	if (down < 128) {
		bigcopy(x.w, sig);
		for (int k = down; k > 0; k -= 63)
			bigshift(x.w, -(k > 63 ? 63 : k));
	}
	/* The fraction's bits: m's low down bits. */
	bigcopy(r.p, sig);
	if (down < 128) {
		if (down >= 64) {
			r.p.limb[1] &= down == 64 ? 0 :
			    ((uint64_t)1 << (down - 64)) - 1;
		} else {
			r.p.limb[0] &= ((uint64_t)1 << down) - 1;
			r.p.limb[1] = 0;
		}
	}
	bigtrim(r.p);
	bigpower(r.q, down);
}

/* w times base^k, k of 0 or more: as many factors at a time as fit 32 bits. */
static void
mulpower(struct bignum &w, int base, int k)
{
	uint32_t chunk = 1;

	for (; k > 0; k--) {
		if ((uint64_t)chunk * (uint64_t)base > UINT32_MAX) {
			bigmuladd(w, chunk, 0);
			chunk = 1;
		}
		chunk *= (uint32_t)base;
	}
	bigmuladd(w, chunk, 0);
}

/* to = a + b. */
static void
bigsum(struct bignum &to, const struct bignum &a, const struct bignum &b)
{
	const struct bignum &big = a.n >= b.n ? a : b, &small = a.n >= b.n ?
	    b : a;
	uint64_t carry = 0;

	for (int i = 0; i < big.n; i++) {
		uint64_t x = i < small.n ? small.limb[i] : 0;
		uint64_t t = big.limb[i] + carry;
		carry = t < carry;
		t += x;
		carry += t < x;
		to.limb[i] = t;
	}
	to.n = big.n;
	if (carry != 0)
		to.limb[to.n++] = carry;
}

/* w = 2^k times the pattern's bits m, k of 0 or more. */
static void
frompattern(struct bignum &w, struct pattern m, int k)
{
	for (int i = 0; i <= k / 64 + 2; i++)
		w.limb[i] = 0;
	w.limb[k / 64] = m.lo;
	w.limb[k / 64 + 1] = m.hi;
	w.n = k / 64 + 2;
	bigshift(w, k % 64);
	bigtrim(w);
}

/*
 * The free-format digits of Steele and White, as Burger and Dybvig put
 * them: the value r / s between its neighbours' halfway points, r - mm
 * and r + mp over s, all whole numbers; a digit at a time from the
 * value's first, until the digits so far, or those with the last one
 * more, lie between the halfway points (on them too where the
 * significand is even, as a numeral there reads back to it by ties to
 * even).  Those are the two numerals of that many digits nearest the
 * value, one either side of it, so that no other of that length lies
 * between the halfway points unless one of them does.
 */

/*
 * The value and the halves of its gaps, of the significand m times 2^e:
 * twice everything, and twice again where the gap below is half the
 * gap above, the first significand of a binade (lowgap), so that all
 * four are whole numbers.  Returns the bits of the value, less one the
 * exponent of its leading one.
 */
static int
shortestgaps(struct pattern m, int e, int lowgap, struct shortestwork &x)
{
	const int up = 1 + lowgap;

	if (e >= 0) {
		frompattern(x.r, m, e + up);
		bigpower(x.s, up);
		bigpower(x.mp, e + lowgap);
		bigpower(x.mm, e);
	} else {
		frompattern(x.r, m, up);
		bigpower(x.s, up - e);
		bigpower(x.mp, lowgap);
		bigpower(x.mm, 0);
	}
	return (m.hi != 0 ? 128 - leadingzeros(m.hi) :
	    64 - leadingzeros(m.lo)) + e;
}

/*
 * The place: an estimate k of the power of the base just above the
 * value, never above it, by which r, mp and mm or s are scaled.  The
 * value lies from 2^(bits - 1) up, and base^k for k below (bits - 1) /
 * log2(base) lies under it: with log2(base) rounded up above 2^0 and
 * down below (and the division's rounding toward zero taken back by 1),
 * the estimate only saves steps.  Returns k.
 */
static int
shortestscale(struct shortestwork &x, int base, int bits)
{
	const int lg = highbit((uint64_t)base);	/* floor(log2(base)) */
	int k = bits - 1 >= 0 ? (bits - 1) / (lg + (base != 1 << lg)) - 1 :
	    (bits - 1) / lg - 1;

	if (k > 0)
		mulpower(x.s, base, k);
	else if (k < 0) {
		mulpower(x.r, base, -k);
		mulpower(x.mp, base, -k);
		mulpower(x.mm, base, -k);
	}
	return k;
}

/*
 * The place made exact from its estimate k: s times the base until it
 * passes r, so that the digits begin at the value's own first digit and
 * of two numerals of as many digits either side of it the nearer is
 * found.  Returns the place.
 */
static int
shortestfirst(struct shortestwork &x, int base, int k)
{
	while (bigcompare(x.r, x.s) >= 0) {
		bigmuladd(x.s, (uint64_t)base, 0);
		k++;
	}
	return k;
}

/*
 * The digits at d, from the value's first, of a significand that is even
 * if set; a carry out of the first moves the place up by one.  Returns
 * how many.
 */
static int
shortestdigits(struct shortestwork &x, int base, int even, unsigned char *d,
    int &place)
{
	int n = 0;

	for (;;) {
		bigmuladd(x.r, (uint64_t)base, 0);
		bigmuladd(x.mp, (uint64_t)base, 0);
		bigmuladd(x.mm, (uint64_t)base, 0);
		int digit = 0;
		while (bigcompare(x.r, x.s) >= 0) {
			bigsub(x.r, x.s);
			digit++;
		}
		int c = bigcompare(x.r, x.mm);
		int low = even ? c <= 0 : c < 0;
		bigsum(x.t, x.r, x.mp);
		c = bigcompare(x.t, x.s);
		int high = even ? c >= 0 : c > 0;
		assert(n < SHORTEST);
		if (!low && !high) {
			d[n++] = (unsigned char)digit;
			continue;
		}
		if (low && high) {
			/* Both read back: the nearer, or the even. */
			bigsum(x.t, x.r, x.r);
			c = bigcompare(x.t, x.s);
			high = c > 0 || (c == 0 && digit % 2 != 0);
		}
		d[n++] = (unsigned char)digit;
		if (!high)
			return n;
		/* One more in the last place, carried as far as it goes:
		 * the digits after the one it stops at are zeros, and are
		 * left off. */
		while (n > 0 && d[n - 1] == base - 1)
			n--;
		if (n == 0) {
			d[n++] = 1;
			place++;
		} else
			d[n - 1]++;
		return n;
	}
}

int
floatshortest(struct pattern p, int f, int base, struct shortestwork &x,
    unsigned char *d, int &place)
{
	assert(base >= MINBASE && base <= MAXBASE);
	const struct floatformat ff = formatof(f);
	struct floatparts parts = floatsplit(p, f);
	assert(isfinite(parts.kind) && parts.kind != FZERO);
	const struct pattern m = parts.significand;
	/* An asymmetric gap: the first significand of a binade, but not
	 * the smallest normal's, whose neighbour below is as near. */
	const int lowgap = parts.kind == FNORMAL && parts.fraction.hi == 0 &&
	    parts.fraction.lo == 0 && parts.exponent > 1 - ff.bias;
	int bits = shortestgaps(m, parts.exponent - ff.fracbits, lowgap, x);
	place = shortestfirst(x, base, shortestscale(x, base, bits));
	return shortestdigits(x, base, (m.lo & 1) == 0, d, place);
}

#ifdef FASTSHORTEST
/* Whether a format is binary32 or binary64, the library's. */
static int
libraryformat(const struct floatformat &ff)
{
	return ff.specials == FIEEE && ff.intbit == 0 &&
	    ((ff.bits == 32 && ff.fracbits == 23) ||
	    (ff.bits == 64 && ff.fracbits == 52));
}
#endif

int
fastshortest(struct pattern p, int f, int base, unsigned char *d, int &place)
{
#ifdef FASTSHORTEST
	static_assert(std::numeric_limits<float>::is_iec559 &&
	    std::numeric_limits<double>::is_iec559, "binary32 and binary64");
	char text[64];
	std::to_chars_result r;
	const struct floatformat ff = formatof(f);
	struct floatparts parts = floatsplit(p, f);

	if (base != 10 || !libraryformat(ff) ||
	    (parts.kind != FNORMAL && parts.kind != FSUBNORMAL))
		return 0;
	/* The value, its sign aside. */
	if (ff.bits == 64) {
		uint64_t bits = p.lo & ~((uint64_t)1 << 63);
		double v;
		std::memcpy(&v, &bits, sizeof v);
		r = std::to_chars(text, text + sizeof text, v,
		    std::chars_format::scientific);
	} else {
		uint32_t bits = (uint32_t)p.lo & 0x7FFFFFFF;
		float v;
		std::memcpy(&v, &bits, sizeof v);
		r = std::to_chars(text, text + sizeof text, v,
		    std::chars_format::scientific);
	}
	/* d.ddde+XX: the digits, and the exponent of the first. */
	int n = 0;
	const char *c = text;
	for (; c < r.ptr && *c != 'e'; c++)
		if (*c != '.')
			d[n++] = (unsigned char)(*c - '0');
	int e = 0;
	int negative = c + 1 < r.ptr && c[1] == '-';
	for (c += 2; c < r.ptr; c++)
		e = e * 10 + (*c - '0');
	place = (negative ? -e : e) + 1;
	return n;
#else
	(void)p;
	(void)f;
	(void)base;
	(void)d;
	(void)place;
	return 0;
#endif
}

int
evenvalue(struct pattern p, int f, int base, struct expandwork &x,
    unsigned char *&intd, size_t &whole)
{
	assert(base % 2 == 0 && base >= MINBASE && base <= MAXBASE);
	floatvalue(p, f, x);
	size_t n;
	/* q is 2^k, a single bit; m (base / 2)^k is below base^k, below
	 * 2^(k lg), which must fit a whole number. */
	const int k = bigbits(x.rw.q) - 1;
	const int lg = highbit((uint64_t)base) + 1;	/* log2(base) up */
	if (x.rw.p.n != 0 && (int64_t)k * lg >= BIGBITS)
		return -1;
	intd = bigdigits(x.w, base, x.intd, whole);
	if (x.rw.p.n == 0)
		return 0;
	mulpower(x.rw.p, base / 2, k);
	unsigned char *d = bigdigits(x.rw.p, base, x.fracd, n);
	/* k digits: zeros before those of the number, and none after. */
	assert(n <= (size_t)k && (size_t)k <= sizeof x.fracd);
	std::memmove(x.fracd + ((size_t)k - n), d, n);
	std::memset(x.fracd, 0, (size_t)k - n);
	int frac = k;
	while (frac > 0 && x.fracd[frac - 1] == 0)
		frac--;
	return frac;
}

#ifdef FASTSHORTEST
/*
 * The library's T nearest the len - s characters at text + s, its bits
 * with the sign's into p.lo: 0 unless they are all read and it lies in
 * the normal range, from least to most.
 */
template <typename T, typename U>
static int
fromtext(const char *text, size_t s, size_t len, T least, T most,
    struct pattern &p)
{
	T v;
	std::from_chars_result r = std::from_chars(text + s, text + len, v);

	if (r.ec != std::errc() || r.ptr != text + len || !(v == 0 ||
	    (v >= least && v <= most)))
		return 0;
	U b;
	std::memcpy(&b, &v, sizeof b);
	p.hi = 0;
	p.lo = b | (uint64_t)(text[0] == '-') << (8 * sizeof b - 1);
	return 1;
}
#endif

int
fastfloat(const char *text, size_t len, int f, struct pattern &p)
{
#ifdef FASTSHORTEST
	const struct floatformat ff = formatof(f);
	const int bits = ff.bits;

	if (!libraryformat(ff))
		return 0;
	size_t s = len > 0 && (text[0] == '-' || text[0] == '+');
	for (size_t i = s; i < len; i++) {
		char c = text[i];
		if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' ||
		    c == 'E' || ((c == '-' || c == '+') && i > s &&
		    (text[i - 1] == 'e' || text[i - 1] == 'E'))))
			return 0;
	}
	/* Only the normal range: where the library says nothing of
	 * underflow or overflow, the exact engine does. */
	if (bits == 64)
		return fromtext<double, uint64_t>(text, s, len, 0x1p-1022,
		    0x1.fffffffffffffp1023, p);
	return fromtext<float, uint32_t>(text, s, len, 0x1p-126f,
	    0x1.fffffep127f, p);
#else
	(void)text;
	(void)len;
	(void)f;
	(void)p;
	return 0;
#endif
}

/* w times 2^bits, for bits of 0 or more. */
static void
shiftup(struct bignum &w, int bits)
{
	if (w.n == 0)
		return;
	int limbs = bits / 64;
	assert(w.n + limbs + 1 <= BIGLIMBS);
	std::memmove(w.limb + limbs, w.limb, (size_t)w.n * sizeof w.limb[0]);
	std::memset(w.limb, 0, (size_t)limbs * sizeof w.limb[0]);
	w.n += limbs;
	bigshift(w, bits % 64);
}

/* w times m, below 2^128: into to, which is not w. */
static void
mulwide(struct bignum &to, const struct bignum &w, struct pattern m)
{
	const uint64_t half[2] = { m.lo, m.hi };

	assert(&to != &w);
	to.n = w.n + 2;
	assert(to.n <= BIGLIMBS);
	std::memset(to.limb, 0, (size_t)to.n * sizeof to.limb[0]);
	for (int j = 0; j < 2; j++) {
		uint64_t carry = 0;
		for (int i = 0; i < w.n; i++) {
			uint64_t hi, lo;
			mul64(w.limb[i], half[j], hi, lo);
			lo += carry;
			hi += lo < carry;
			to.limb[i + j] += lo;
			hi += to.limb[i + j] < lo;
			carry = hi;
		}
		for (int k = w.n + j; carry != 0 && k < to.n; k++) {
			to.limb[k] += carry;
			carry = to.limb[k] < carry;
		}
	}
	bigtrim(to);
}

/* w less 1, for w not 0. */
static void
decrement(struct bignum &w)
{
	for (int i = 0; w.limb[i]-- == 0; i++)
		;
	bigtrim(w);
}

/* The number of 0 bits at the bottom of w, not 0, up to most. */
static int
lowzeros(const struct bignum &w, int most)
{
	int k = 0;

	while (k < most && (w.limb[k / 64] >> k % 64 & 1) == 0)
		k++;
	return k;
}

int
floaterror(struct pattern p, int f, const struct numeral &n,
    struct errorwork &e, struct expandwork &x, int &negative, int &inbase)
{
	struct ratwork &r = x.rw;

	/* The float's value: a whole part, and a numerator over 2^k. */
	floatvalue(p, f, x);
	bigcopy(e.fwhole, x.w);
	bigcopy(e.fnum, r.p);
	const int k = bigbits(r.q) - 1;
	/* The numeral's: a whole part, and its fraction r.p / r.q, whose
	 * denominator is a power of inbase, or with a repeat typed, that
	 * times inbase^m - 1, or that of a fraction p/q. */
	numvalue(n, x);
	bigcopy(e.vwhole, x.w);
	inbase = n.base;
	const int typed = r.typed;
	/*
	 * The common denominator Q = r.q 2^j, j = k less the 2s of r.q: a
	 * divisor that a long division takes, or no error is written.
	 */
	const int twos = lowzeros(r.q, k), j = k - twos;
	if ((int64_t)bigbits(r.q) + j > DIVISORBITS)
		return 0;
	/* The float's numerator over Q: times r.q / 2^twos. */
	const struct pattern m = { e.fnum.n > 1 ? e.fnum.limb[1] : 0,
	    e.fnum.n > 0 ? e.fnum.limb[0] : 0 };
	bigcopy(x.w, r.q);
	for (int t = twos; t > 0; t -= 63)
		bigshift(x.w, -(t > 63 ? 63 : t));
	mulwide(e.fnum, x.w, m);
	/* The numeral's over Q: times 2^j. */
	bigcopy(e.vnum, r.p);
	shiftup(e.vnum, j);
	shiftup(r.q, j);
	/*
	 * The float less the value, (fwhole - vwhole) + (fnum - vnum) / Q,
	 * as a whole number and a fraction of one sign: the larger
	 * magnitude less the smaller, whole parts and numerators alike, a
	 * numerator that goes below 0 borrowing a whole one.
	 */
	int wsign = bigcompare(e.fwhole, e.vwhole);
	int fsign = bigcompare(e.fnum, e.vnum);
	negative = wsign < 0 || (wsign == 0 && fsign < 0);
	struct bignum &hiwhole = negative ? e.vwhole : e.fwhole;
	const struct bignum &lowhole = negative ? e.fwhole : e.vwhole;
	struct bignum &hinum = negative ? e.vnum : e.fnum;
	struct bignum &lonum = negative ? e.fnum : e.vnum;
	bigsub(hiwhole, lowhole);
	bigcopy(x.w, hiwhole);
	if (bigcompare(hinum, lonum) < 0) {
		/* Q - (lonum - hinum), and a whole one less. */
		bigsub(lonum, hinum);
		bigcopy(r.p, r.q);
		bigsub(r.p, lonum);
		decrement(x.w);
	} else {
		bigsub(hinum, lonum);
		bigcopy(r.p, hinum);
	}
	/* Q's primes: 2 and those of r.q; a repeat typed, or an odd base,
	 * leaves them to be found by stepping. */
	r.typed = typed || inbase % 2 != 0;
	return 1;
}
