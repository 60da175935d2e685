// ln(1 + x), computed without any narrowing check; the kernel's fused
// variant where the processor runs it (kernel_variants.hpp).
#include <vexal/math_c99f.h>

#include "kernel_variants.hpp"

VEXAL_MATH_KERNEL_EXPORT(log1pf)
