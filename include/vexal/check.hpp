// VEXAL_CHECK(condition): an internal invariant, checked in every build.
// It does not hang on NDEBUG, so a packager's build type (Debian's None,
// Release, Debug) ships the same code paths; and it imports nothing from
// the C library: a failure traps.  In a constant expression a failed check
// is not constant, so a bad index into a constexpr table fails to compile.
#ifndef VEXAL_CHECK_HPP
#define VEXAL_CHECK_HPP

namespace vexal::detail {
[[noreturn]] inline void check_failed() { __builtin_trap(); }
} // namespace vexal::detail

#define VEXAL_CHECK(condition) ((condition) ? void(0) : ::vexal::detail::check_failed())

#endif
