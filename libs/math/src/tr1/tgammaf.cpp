// Gamma(x), evaluated in double; the kernel's fused variant where the
// processor runs it (kernel_variants.hpp).
#include <vexal/math_c99f.h>

#include "kernel_variants.hpp"

VEXAL_MATH_KERNEL_EXPORT(tgammaf)
