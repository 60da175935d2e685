// Every operation is rounded once, to its own type: the results are defined
// that way, bit for bit.  A build that evaluates float or double in a wider
// format (x87 arithmetic on 32-bit x86, FLT_EVAL_METHOD other than 0) would
// round twice and give other results, so it stops here.  The CMake build
// chooses the flags itself.
#ifndef VEXAL_MATH_TOOLS_EVALUATION_METHOD_HPP
#define VEXAL_MATH_TOOLS_EVALUATION_METHOD_HPP

#include <cfloat>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0 ||                                           \
    (defined(__i386__) && !defined(__SSE2_MATH__))
#error "vexal_math_c99f needs float and double arithmetic in their own precision \
(FLT_EVAL_METHOD 0): on x86 compile with -msse2 -mfpmath=sse"
#endif

#endif
