#ifndef EXACT_H
#define EXACT_H

/*
 * The two arithmetic steps whose rounding decides which digits appear.
 * Both are exact, or round exactly as stated, whatever the width of the
 * platform's long double.
 */

/*
 * d * place + sum for a digit d from 0 to 67 and non-negative doubles:
 * the exact result rounded to a 64-bit significand, then to a double,
 * both times to nearest with ties to even.
 */
double	addprod(int d, double place, double sum);

/*
 * The exact floor of f / place, for f >= 0 and place > 0; rest is set to
 * f minus that floor times place, which is exact.
 */
int	floordiv(double f, double place, double &rest);

#endif
