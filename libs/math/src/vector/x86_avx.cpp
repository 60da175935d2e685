// The AVX forms (vector function ABI 'c', eight lanes in ymm registers),
// compiled for AVX: integer lanes go through two xmm halves.
#define VEXAL_VECTOR_TARGET "avx"
#define VEXAL_VECTOR_ABI
#include "instruction_set_begin.hpp"
#include "x86_row_block.hpp"

namespace {

#include "x86_ymm_lanes.hpp"

// AVX has the ymm members alone: no gathers, no 256-bit integer shuffles.
struct avx_lanes : ymm_lanes
{};

} // namespace

#define VEXAL_VECTOR_MANGLED(params, name) _ZGVcN8##params##_vexal_##name
VEXAL_VECTOR_DEFINE_FORMS(VEXAL_VECTOR_MANGLED, avx_lanes)
VEXAL_VECTOR_DEFINE_ARRAYS(avx, avx_lanes)

#include "instruction_set_end.hpp"
