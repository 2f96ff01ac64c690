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
 * The smallest subnormal of binary128 is 2^-16494, its fraction's last
 * bit: once ZEROLIMBS limbs of a fraction's bits are 0, it is below
 * 2^-16512, under half of it, and rounds to zero in every format.
 */
enum { ZEROLIMBS = 258 };
static_assert(ZEROLIMBS * 64 > 16494 + 1, "past half the smallest subnormal");
static_assert((long)MAXINTBITS < (long)BIGBITS, "room for every whole number");

int
findformat(const char *text)
{
	for (int f = 0; f < FLOATFORMATS; f++)
		if (std::strcmp(text, floatformats[f].name) == 0)
			return f;
	return -1;
}

/* The 64 bits of w from bit at up, with zeros past its top. */
static uint64_t
bitsat(const struct bignum &w, long at)
{
	long limb = at / 64;
	int shift = (int)(at % 64);
	uint64_t v = 0;

	if (at < 0) {
		/* Bits below the units are zeros. */
		if (at <= -64)
			return 0;
		return bitsat(w, 0) << -at;
	}
	if (limb < w.n)
		v = w.limb[limb] >> shift;
	if (shift != 0 && limb + 1 < w.n)
		v |= w.limb[limb + 1] << (64 - shift);
	return v;
}

/* Whether any bit of w below bit at is set. */
static int
anybelow(const struct bignum &w, long at)
{
	long limb = at / 64;

	for (long i = 0; i < limb && i < w.n; i++)
		if (w.limb[i] != 0)
			return 1;
	return limb < w.n && at % 64 != 0 &&
	    (w.limb[limb] & (((uint64_t)1 << at % 64) - 1)) != 0;
}

/*
 * The first 128 bits of a value from its leading one, in hi and lo, the
 * leading one the top bit of hi; whether any bit after them is set; and
 * the exponent of the leading one.  Returns 0 for a value of 0, and for
 * one so small that it rounds to zero in every format (with sticky set).
 * A whole number below 2^130 takes the fraction's first 128 bits under
 * it, two limbs more, so that its bits always reach past the 128.
 */
static int
leading(struct expandwork &x, uint64_t &hi, uint64_t &lo, int &sticky,
    long &exponent)
{
	struct ratwork &r = x.rw;
	struct bignum &w = x.w;
	const int frac = r.p.n != 0;

	sticky = 0;
	if (frac) {
		bigready(r.div, r.q);
		bigcopy(r.t, r.p);
		bigshift(r.t, r.div.shift);
	}
	if (w.n != 0) {
		long under = 0;
		if (frac && bigbits(w) < 130) {
			std::memmove(w.limb + 2, w.limb, (size_t)w.n *
			    sizeof w.limb[0]);
			w.limb[1] = bigstep(r.t, r.div, 0);
			w.limb[0] = bigstep(r.t, r.div, 0);
			w.n += 2;
			under = 128;
		}
		long bits = bigbits(w), at = bits - 128;
		exponent = bits - 1 - under;
		hi = bitsat(w, at + 64);
		lo = bitsat(w, at);
		sticky = (at > 0 && anybelow(w, at)) ||
		    (frac && (under == 0 || r.t.n != 0));
		return 1;
	}
	if (!frac)
		return 0;
	/* Past the fraction's zero limbs, three from the first nonzero. */
	uint64_t f[3];
	long zeros = 0;
	while ((f[0] = bigstep(r.t, r.div, 0)) == 0)
		if (++zeros == ZEROLIMBS) {
			sticky = 1;
			return 0;
		}
	f[1] = bigstep(r.t, r.div, 0);
	f[2] = bigstep(r.t, r.div, 0);
	int z = leadingzeros(f[0]);
	exponent = -64 * zeros - z - 1;
	if (z == 0) {
		hi = f[0];
		lo = f[1];
		sticky = f[2] != 0;
	} else {
		hi = f[0] << z | f[1] >> (64 - z);
		lo = f[1] << z | f[2] >> (64 - z);
		sticky = (f[2] << z) != 0;
	}
	sticky |= r.t.n != 0;
	return 1;
}

/* The pattern of a sign, a biased exponent field and a fraction field. */
static struct pattern
assemble(const struct floatformat &ff, int negative, uint64_t field,
    struct pattern fraction)
{
	struct pattern p = fraction;
	int at = ff.fracbits;

	/* The field from bit fracbits up, and the sign above it. */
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

struct pattern
tofloat(struct expandwork &x, int negative, int f, int &inexact,
    int &overflow)
{
	assert(f >= 0 && f < FLOATFORMATS);
	const struct floatformat &ff = floatformats[f];
	const long bias = (1L << (ff.expbits - 1)) - 1, emin = 1 - bias;
	const int precision = ff.fracbits + 1;
	const uint64_t expmax = ((uint64_t)1 << ff.expbits) - 1;
	struct pattern zero = { 0, 0 };
	uint64_t hi = 0, lo = 0;
	int sticky;
	long e = 0;

	inexact = overflow = 0;
	if (!leading(x, hi, lo, sticky, e)) {
		inexact = sticky;
		return assemble(ff, negative, 0, zero);
	}
	if (e > bias) {
		inexact = overflow = 1;
		return assemble(ff, negative, expmax, zero);
	}
	/* The significand's bits kept: fewer below the smallest normal. */
	long keep = e >= emin ? precision : precision - (emin - e);
	if (keep < 0) {
		inexact = 1;
		return assemble(ff, negative, 0, zero);
	}
	/* m, the kept bits; the bit after them; and any bit after that. */
	uint64_t mhi, mlo, half;
	int rest;
	if (keep == 0) {
		mhi = mlo = 0;
		half = 1;
		rest = (hi << 1) != 0 || lo != 0 || sticky;
	} else if (keep <= 64) {
		mhi = 0;
		mlo = hi >> (64 - keep);
		half = keep == 64 ? lo >> 63 : hi >> (63 - keep) & 1;
		rest = (keep == 64 ? lo << 1 != 0 : (keep < 63 &&
		    hi << (keep + 1) != 0) || lo != 0) || sticky;
	} else {
		int k = (int)keep - 64;		/* bits of lo kept, 1 to 49 */
		mhi = hi >> (64 - k);
		mlo = hi << k | lo >> (64 - k);
		half = lo >> (63 - k) & 1;
		rest = (lo << (k + 1)) != 0 || sticky;
	}
	inexact = half || rest;
	if (half && (rest || (mlo & 1))) {
		if (++mlo == 0)
			mhi++;
	}
	/*
	 * A normal float's significand has its hidden bit: added to the
	 * field below its own, it raises the field by one, and a carry out
	 * of the significand raises it once more.  A subnormal's has none,
	 * and one that rounds up to 2^fracbits is the smallest normal.
	 */
	uint64_t field = e >= emin ? (uint64_t)(e + bias - 1) : 0;
	struct pattern m = { mhi, mlo };
	struct pattern p = assemble(ff, 0, field, zero);
	p.lo += m.lo;
	p.hi += m.hi + (p.lo < m.lo);
	struct floatparts parts = floatsplit(p, f);
	if (parts.kind == FINFINITE || parts.kind == FNAN) {
		overflow = 1;
		return assemble(ff, negative, expmax, zero);
	}
	if (negative)
		p = assemble(ff, 1, 0, p);
	return p;
}

struct pattern
floatspecial(int f, int negative, int nan)
{
	assert(f >= 0 && f < FLOATFORMATS);
	const struct floatformat &ff = floatformats[f];
	struct pattern quiet = { 0, 0 };

	/* The quiet bit is the fraction's top. */
	if (nan) {
		if (ff.fracbits - 1 >= 64)
			quiet.hi = (uint64_t)1 << (ff.fracbits - 1 - 64);
		else
			quiet.lo = (uint64_t)1 << (ff.fracbits - 1);
	}
	return assemble(ff, negative, ((uint64_t)1 << ff.expbits) - 1, quiet);
}

struct floatparts
floatsplit(struct pattern p, int f)
{
	assert(f >= 0 && f < FLOATFORMATS);
	const struct floatformat &ff = floatformats[f];
	const long bias = (1L << (ff.expbits - 1)) - 1;
	const uint64_t expmax = ((uint64_t)1 << ff.expbits) - 1;
	struct floatparts r;
	int at = ff.fracbits;

	r.sign = (int)(ff.bits > 64 ? p.hi >> (ff.bits - 65) :
	    p.lo >> (ff.bits - 1)) & 1;
	uint64_t field = (at >= 64 ? p.hi >> (at - 64) :
	    p.lo >> at | (at == 0 ? 0 : p.hi << (64 - at))) & expmax;
	r.fraction.hi = at > 64 ? p.hi & (((uint64_t)1 << (at - 64)) - 1) : 0;
	r.fraction.lo = at >= 64 ? p.lo : p.lo & (((uint64_t)1 << at) - 1);
	int nonzero = r.fraction.hi != 0 || r.fraction.lo != 0;
	if (field == expmax)
		r.kind = nonzero ? FNAN : FINFINITE;
	else if (field == 0)
		r.kind = nonzero ? FSUBNORMAL : FZERO;
	else
		r.kind = FNORMAL;
	r.exponent = (field == 0 ? 1 : (long)field) - bias;
	return r;
}

void
floatvalue(struct pattern p, int f, struct expandwork &x)
{
	const struct floatformat &ff = floatformats[f];
	struct floatparts parts = floatsplit(p, f);
	struct ratwork &r = x.rw;

	assert(parts.kind != FINFINITE && parts.kind != FNAN);
	/* The significand, m, times 2^e. */
	struct pattern m = parts.fraction;
	if (parts.kind == FNORMAL) {
		if (ff.fracbits >= 64)
			m.hi |= (uint64_t)1 << (ff.fracbits - 64);
		else
			m.lo |= (uint64_t)1 << ff.fracbits;
	}
	long e = parts.exponent - ff.fracbits;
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
		long limbs = e / 64;
		for (long i = 0; i < limbs; i++)
			x.w.limb[i] = 0;
		x.w.limb[limbs] = sig.limb[0];
		x.w.limb[limbs + 1] = sig.limb[1];
		x.w.n = (int)limbs + sig.n;
		bigshift(x.w, (int)(e % 64));
		return;
	}
	/* The whole part, m over 2^-e, and the rest over 2^-e. */
	long down = -e;
	x.w.n = 0;
	if (down < 128) {
		bigcopy(x.w, sig);
		for (long k = down; k > 0; k -= 63)
			bigshift(x.w, -(int)(k > 63 ? 63 : k));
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
	bigpower(r.q, (int)down);
}

/* w times m, below 2^32. */
static void
mulsmall(struct bignum &w, uint32_t m)
{
	if (m == 0)
		w.n = 0;
	else
		bigmuladd(w, m, 0);
}

/* w times base^k. */
static void
mulpower(struct bignum &w, int base, long k)
{
	uint32_t chunk = 1;

	for (; k > 0; k--) {
		if ((uint64_t)chunk * (uint64_t)base > UINT32_MAX) {
			mulsmall(w, chunk);
			chunk = 1;
		}
		chunk *= (uint32_t)base;
	}
	mulsmall(w, chunk);
}

/* to = a + b. */
static void
sum(struct bignum &to, const struct bignum &a, const struct bignum &b)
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

/* w = 2^k times the pattern's bits m. */
static void
frompattern(struct bignum &w, struct pattern m, long k)
{
	w.n = 0;
	for (long i = 0; i <= k / 64 + 2; i++)
		w.limb[i] = 0;
	w.limb[k / 64] = m.lo;
	w.limb[k / 64 + 1] = m.hi;
	w.n = (int)(k / 64) + 2;
	bigshift(w, (int)(k % 64));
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
int
floatshortest(struct pattern p, int f, int base, struct expandwork &x,
    unsigned char *d, long &place)
{
	assert(f >= 0 && f < FLOATFORMATS);
	assert(base >= MINBASE && base <= MAXBASE);
	const struct floatformat &ff = floatformats[f];
	struct floatparts parts = floatsplit(p, f);
	assert(parts.kind == FNORMAL || parts.kind == FSUBNORMAL);
	struct bignum &r = x.w, &s = x.rw.q, &mp = x.rw.p, &mm = x.rw.saved,
	    &t = x.rw.t;
	struct pattern m = parts.fraction;
	/* An asymmetric gap: the first significand of a binade, but not
	 * the smallest normal's, whose neighbour below is as near. */
	const int lowgap = parts.kind == FNORMAL && m.hi == 0 && m.lo == 0 &&
	    parts.exponent > 1 - ((1L << (ff.expbits - 1)) - 1);
	if (parts.kind == FNORMAL) {
		if (ff.fracbits >= 64)
			m.hi |= (uint64_t)1 << (ff.fracbits - 64);
		else
			m.lo |= (uint64_t)1 << ff.fracbits;
	}
	const int even = (m.lo & 1) == 0;
	long e = parts.exponent - ff.fracbits;
	/*
	 * r / s is the value, mp / s and mm / s the halves of the gaps to
	 * its neighbours above and below: twice everything, and twice
	 * again where the gap below is half the gap above.
	 */
	const int up = 1 + lowgap;
	if (e >= 0) {
		frompattern(r, m, e + up);
		bigpower(s, up);
		bigpower(mp, e + lowgap);
		bigpower(mm, e);
	} else {
		frompattern(r, m, up);
		bigpower(s, up - e);
		bigpower(mp, lowgap);
		bigpower(mm, 0);
	}
	/*
	 * The place: the first power of the base above the value, from an
	 * estimate below it, then made exact.  The value lies from
	 * 2^(bits - 1) up, and base^k for k below (bits - 1) / log2(base)
	 * lies under it: with log2(base) rounded up above 2^0 and down below
	 * (and the division's rounding toward zero taken back by 1), the
	 * estimate only saves steps.
	 */
	long bits = (long)(m.hi != 0 ? 128 - leadingzeros(m.hi) :
	    64 - leadingzeros(m.lo)) + e;
	const int lg = highbit((uint64_t)base);	/* floor(log2(base)) */
	long k = bits - 1 >= 0 ? (bits - 1) / (lg + (base != 1 << lg)) - 1 :
	    (bits - 1) / lg - 1;
	if (k > 0)
		mulpower(s, base, k);
	else if (k < 0) {
		mulpower(r, base, -k);
		mulpower(mp, base, -k);
		mulpower(mm, base, -k);
	}
	/* The value's own first digit, so that of two numerals of as
	 * many digits either side of it the nearer is found. */
	while (bigcompare(r, s) >= 0) {
		mulsmall(s, (uint32_t)base);
		k++;
	}
	place = k;
	/* The digits. */
	int n = 0;
	for (;;) {
		mulsmall(r, (uint32_t)base);
		mulsmall(mp, (uint32_t)base);
		mulsmall(mm, (uint32_t)base);
		int digit = 0;
		while (bigcompare(r, s) >= 0) {
			bigsub(r, s);
			digit++;
		}
		int c = bigcompare(r, mm);
		int low = even ? c <= 0 : c < 0;
		sum(t, r, mp);
		c = bigcompare(t, s);
		int high = even ? c >= 0 : c > 0;
		assert(n < SHORTEST);
		if (!low && !high) {
			d[n++] = (unsigned char)digit;
			continue;
		}
		if (low && high) {
			/* Both read back: the nearer, or the even. */
			sum(t, r, r);
			c = bigcompare(t, s);
			high = c > 0 || (c == 0 && digit % 2 != 0);
		}
		d[n++] = (unsigned char)digit;
		if (!high)
			break;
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
		break;
	}
	return n;
}

int
fastshortest(struct pattern p, int f, int base, unsigned char *d, long &place)
{
#ifdef FASTSHORTEST
	static_assert(std::numeric_limits<float>::is_iec559 &&
	    std::numeric_limits<double>::is_iec559, "binary32 and binary64");
	char text[64];
	std::to_chars_result r;
	struct floatparts parts = floatsplit(p, f);

	if (base != 10 || (floatformats[f].bits != 32 &&
	    floatformats[f].bits != 64) || floatformats[f].fracbits < 23 ||
	    (parts.kind != FNORMAL && parts.kind != FSUBNORMAL))
		return 0;
	/* The value, its sign aside. */
	if (floatformats[f].bits == 64) {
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
	long e = 0;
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

long
evenvalue(struct pattern p, int f, int base, struct expandwork &x,
    unsigned char *&intd, size_t &whole)
{
	assert(base % 2 == 0 && base >= MINBASE && base <= MAXBASE);
	floatvalue(p, f, x);
	size_t n;
	/* q is 2^k, a single bit; m (base / 2)^k is below base^k, which
	 * must fit a whole number. */
	long k = bigbits(x.rw.q) - 1;
	const int lg = highbit((uint64_t)base) + 1;	/* log2(base) up */
	if (x.rw.p.n != 0 && k > (BIGBITS - 128) / lg)
		return -1;
	intd = bigdigits(x.w, base, x.intd, whole);
	if (x.rw.p.n == 0)
		return 0;
	mulpower(x.rw.p, base / 2, k);
	unsigned char *d = bigdigits(x.rw.p, base, x.fracd, n);
	/* k digits: zeros before those of the number, and none after. */
	assert(n <= (size_t)k);
	std::memmove(x.fracd + (k - (long)n), d, n);
	std::memset(x.fracd, 0, (size_t)(k - (long)n));
	long frac = k;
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
	const int bits = floatformats[f].bits;

	if ((bits != 32 && bits != 64) || floatformats[f].fracbits < 23)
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
shiftup(struct bignum &w, long bits)
{
	if (w.n == 0)
		return;
	long limbs = bits / 64;
	assert(w.n + limbs + 1 <= BIGLIMBS);
	std::memmove(w.limb + limbs, w.limb, (size_t)w.n * sizeof w.limb[0]);
	std::memset(w.limb, 0, (size_t)limbs * sizeof w.limb[0]);
	w.n += (int)limbs;
	bigshift(w, (int)(bits % 64));
}

/* w times m, below 2^128: into to. */
static void
mulwide(struct bignum &to, const struct bignum &w, struct pattern m)
{
	const uint64_t half[2] = { m.lo, m.hi };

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

/* The bits of w a common denominator may take: well below the room. */
static int
fits(const struct bignum &w, long more)
{
	return bigbits(w) + more + 256 < BIGBITS;
}

int
floaterror(struct pattern p, int f, const struct numeral &n,
    struct expandwork &x, int &negative, int &inbase)
{
	struct bignum &ws = x.e[0], &wg = x.e[1], &a = x.e[2], &b = x.e[3];
	struct ratwork &r = x.rw;

	/* The numeral's value: wg and r.p / r.q. */
	bigfromdigits(wg, n.digits, n.point, n.base);
	if (ratfraction(n, r))
		bigadd(wg, 1);
	inbase = n.base;
	int typed = r.typed;
	/* The float's: ws and a fraction over 2^k, its numerator in b. */
	struct pattern m;
	floatvalue(p, f, x);
	bigcopy(ws, x.w);
	bigcopy(b, r.p);
	long k = bigbits(r.q) - 1;
	/* r.q is now 2^k: the numeral's fraction again, over qg. */
	if (ratfraction(n, r))
		r.p.n = 0;
	/* The common denominator Q = qg 2^j, j = k less the 2s of qg. */
	struct bignum &qg = r.q;
	long twos = 0;
	while (twos < k && twos < bigbits(qg) && (qg.limb[twos / 64] >>
	    twos % 64 & 1) == 0)
		twos++;
	long j = k - twos;
	if (!fits(qg, j + 128) || !fits(ws, 0) || !fits(wg, 0))
		return 0;
	/* a = the float's numerator times qg / 2^twos, over Q. */
	bigcopy(x.w, qg);
	for (long t = twos; t > 0; t -= 63)
		bigshift(x.w, -(int)(t > 63 ? 63 : t));
	m.hi = b.n > 1 ? b.limb[1] : 0;
	m.lo = b.n > 0 ? b.limb[0] : 0;
	mulwide(a, x.w, m);
	/* b = the numeral's numerator times 2^j, over Q. */
	bigcopy(b, r.p);
	shiftup(b, j);
	shiftup(qg, j);
	/* The float less the value: (ws - wg) + (a - b) / Q, as a whole
	 * number and a fraction of one sign. */
	int wsign = bigcompare(ws, wg), fsign = bigcompare(a, b);
	negative = wsign < 0 || (wsign == 0 && fsign < 0);
	/* The larger magnitude less the smaller, whole parts and numerators
	 * alike; a numerator that goes below 0 borrows a whole one. */
	struct bignum &big = negative ? wg : ws, &small = negative ? ws : wg;
	struct bignum &fbig = negative ? b : a, &fsmall = negative ? a : b;
	bigsub(big, small);
	bigcopy(x.w, big);
	if (bigcompare(fbig, fsmall) < 0) {
		bigsub(fsmall, fbig);
		bigcopy(r.p, qg);
		bigsub(r.p, fsmall);
		bigpower(small, 0);
		bigsub(x.w, small);
	} else {
		bigsub(fbig, fsmall);
		bigcopy(r.p, fbig);
	}
	/* Q's primes: 2 and those of qg; a repeat typed, or an odd base,
	 * leaves them to be found by stepping. */
	r.typed = typed || inbase % 2 != 0;
	return 1;
}
