// Closes what instruction_set_begin.hpp opened.
#if defined(VEXAL_VECTOR_TARGET)
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
