// The float kernels' natural logarithms, in double, without the platform's
// library.  Each writes its argument as 2^e c (1 + r), e ln(2) + ln(c) from
// constants and a table, and adds ln(1 + r) from a short polynomial:
// - ln_accurate(x) (ln_accurate.hpp), positive normal x: c from 128 entries
//   on [0.75, 1.5) by steps of 2^-7, |r| <= 2^-7, ln(2) and ln(c) as two
//   doubles each, degree 7; relative error below 2^-51.  For lgammaf, whose
//   reflection subtracts logarithms and whose bound has no room for more;
//   ln_accurate_reduce gives the reduction alone, for Stirling's series,
//   which multiplies each piece as it comes and takes lgammaf's own
//   degree-6 ln(1 + r) (L3 .. L6, lgammaf_table.hpp).
// - ln_short(u) (ln_short.hpp), 2^-24 <= u < 2^128: ln_accurate's reduction
//   and table, e ln(2) + ln(c) as one double, degree 6; relative error below
//   2^-47.5 (2^-48.9 away from 1).  For atanhf and log1pf, whose bounds
//   allow that: the shorter chain is the speed.  Its ln(1 + r), plus_ln1p,
//   also serves log1pf's own table of ln(1 + k/128).
// - ln_sum_nearest (ln_above_one.hpp): ln(x + s) for x + s >= 1 from a
//   float estimate of it, c = 1 + i/128 nearest to the estimate, 128
//   entries, |r| <= 2^-7.8; relative error below 2^-50.  For acoshf below
//   16, where the result is small next to 1.
// - ln_twice_centred, ln_sum_centred (ln_above_one.hpp): ln(2|x|) from a
//   float's bits, ln(x + s) from a float estimate of it, with c the centre of
//   the float's 2^-7 interval, 128 entries, |r| <= 2^-7.8; below 5 2^-53 of
//   the result.  For asinhf and acoshf away from 0 and 1: the table entry
//   comes off the float before the double root is done, so few operations
//   follow the root.  ln_twice_plus_rest: ln(2|x|) and a degree-5 rest in
//   +-1/x^2 for |x| >= 16, no root.
//   These share one ln(1 + r), plus_ln1p_signed: degree 6, least
//   absolute error on |r| <= 2^-7.8 (2^-62.6; the centred results are at
//   least 0.48), 2^-53.9 relative for ln_sum_nearest next to 1, with the
//   same operations for each.
// Each polynomial and table comes from its generator (tools/generators:
// ln_accurate.sollya, ln_short.sollya, ln_above_one.sollya, ln_twice_rest.sollya,
// lgammaf.sollya).
#ifndef VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LN_FAMILY_HPP
#define VEXAL_MATH_SPECIAL_FUNCTIONS_KERNELS_LN_FAMILY_HPP

#include <vexal/math/special_functions/kernels/ln_above_one.hpp>
#include <vexal/math/special_functions/kernels/ln_accurate.hpp>
#include <vexal/math/special_functions/kernels/ln_short.hpp>

#endif
