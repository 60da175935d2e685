// Opens an instruction set's file: everything compiled for the baseline is
// included first, then, when the file defines VEXAL_VECTOR_TARGET (a target
// attribute string such as "avx2"), every function defined from here to
// instruction_set_end.hpp is compiled for that set: the lane bodies, the
// lane type's primitives and the entry points alike.  The bodies are
// templates of a lane type local to the file, so no copy of them compiled
// for one set can stand in for another's; the headers included before the
// target keep the baseline, so nothing the scalar exports share is compiled
// for a set the processor may lack.  No include guard: one use per file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include <vexal/math/special_functions/detail/float_bits.hpp>
#include <vexal/math/special_functions/kernels/acoshf.hpp>
#include <vexal/math/special_functions/kernels/asinhf.hpp>
#include <vexal/math/special_functions/kernels/atanhf.hpp>
#include <vexal/math/special_functions/kernels/cbrtf.hpp>
#include <vexal/math/special_functions/kernels/erf_tables.hpp>
#include <vexal/math/special_functions/kernels/erfcf.hpp>
#include <vexal/math/special_functions/kernels/erff.hpp>
#include <vexal/math/special_functions/kernels/exp_core.hpp>
#include <vexal/math/special_functions/kernels/expm1f.hpp>
#include <vexal/math/special_functions/kernels/lgammaf.hpp>
#include <vexal/math/special_functions/kernels/ln_short.hpp>
#include <vexal/math/special_functions/kernels/log1pf.hpp>
#include <vexal/math/special_functions/kernels/rounding_test.hpp>
#include <vexal/math/special_functions/kernels/tgammaf.hpp>
#include <vexal/math/special_functions/next.hpp>
#include <vexal/math/special_functions/round.hpp>
#include <vexal/math/special_functions/vector/ln_short_table.hpp>
#include <vexal/math/special_functions/vector/ln_sixteen_table.hpp>
#include <vexal/math_c99f.h>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#if defined(VEXAL_VECTOR_TARGET)
// The target string expanded first, then the whole pragma quoted.
#define VEXAL_VECTOR_QUOTED_PRAGMA(...) _Pragma(#__VA_ARGS__)
#define VEXAL_VECTOR_PRAGMA(...) VEXAL_VECTOR_QUOTED_PRAGMA(__VA_ARGS__)
#if defined(__clang__)
VEXAL_VECTOR_PRAGMA(clang attribute push(__attribute__((target(VEXAL_VECTOR_TARGET))),
                                         apply_to = function))
#else
#pragma GCC push_options
VEXAL_VECTOR_PRAGMA(GCC target(VEXAL_VECTOR_TARGET))
#endif
#endif

#include "forms.hpp"
