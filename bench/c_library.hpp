// The C library's own float functions, named as in sys:: below so that the
// benchmarks take their entry points: a call through the pointer lands in
// the C library just as a call to ours lands in this library, with no
// wrapper in the benchmark between.  truncf and copysignf included: a
// compiler expands those inline when it sees the call, and that expansion,
// compiled into the benchmark itself, is the compiler's work rather than the
// C library's function.
#ifndef VEXAL_BENCH_C_LIBRARY_HPP
#define VEXAL_BENCH_C_LIBRARY_HPP

#include <math.h>

namespace vexal_bench::c_library {

using ::acoshf;
using ::asinhf;
using ::atanhf;
using ::cbrtf;
using ::copysignf;
using ::erfcf;
using ::erff;
using ::expm1f;
using ::fmaxf;
using ::fminf;
using ::hypotf;
using ::lgammaf;
using ::llroundf;
using ::log1pf;
using ::lroundf;
using ::nextafterf;
using ::nexttowardf;
using ::roundf;
using ::tgammaf;
using ::truncf;

} // namespace vexal_bench::c_library

#endif
