#ifndef PRIMES_H
#define PRIMES_H

#include <array>
#include <cstdint>

#include "numerals/base/layout.h"

/*
 * The primes of the bases, which decide where a fraction ends in a base
 * and how long its digits repeat: every prime below 68, and each base's
 * own primes.
 */
inline constexpr int primes[] = {
	2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67
};
enum { NPRIMES = sizeof primes / sizeof primes[0] };
static_assert(primes[NPRIMES - 1] == 67 && MAXBASE - 1 == 67,
    "every prime of every base");

/* How often the prime p divides b, which is not 0. */
constexpr int
multiplicity(int64_t b, int p)
{
	int k = 0;

	for (; b % p == 0; b /= p)
		k++;
	return k;
}

/*
 * The primes of each base, and the multiplicity of each: at most three
 * (2 * 3 * 5 * 7 > 68), p[i] 0 past the last.
 */
struct baseprimes {
	unsigned char	p[3], v[3];
};

constexpr std::array<struct baseprimes, MAXBASE + 1>
makeprimesof(void)
{
	std::array<struct baseprimes, MAXBASE + 1> t{};

	for (int b = MINBASE; b <= MAXBASE; b++) {
		int k = 0;
		for (int p : primes)
			if (b % p == 0) {
				t[b].p[k] = (unsigned char)p;
				t[b].v[k] = (unsigned char)multiplicity(b, p);
				k++;
			}
	}
	return t;
}

inline constexpr std::array<struct baseprimes, MAXBASE + 1> primesof =
    makeprimesof();
static_assert(2 * 3 * 5 * 7 > MAXBASE, "at most three primes to a base");

#endif
