// Runs Derived::do_init() once while the library is loaded.  Why at load:
// a cached value built on first use sits behind the runtime's one-time
// guard, and a thread that waits on a contended guard can come back with
// errno changed (EAGAIN), which a caller of a C math function must never
// see; built while loading, nothing is left to guard when calls begin
// (tests/reliability/contention_test.cpp checks this).  How: the static
// member `initializer` of a class template has unordered dynamic
// initialisation: every translation unit that references it carries a
// load-time entry that tests its one-shot flag, so it is constructed exactly
// once, by the first unit loaded, before any exported function can run.
// A generic function calls force_instantiate() to reference it; the call
// does nothing at run time.  The evaluations raise FE_INEXACT in the loading
// thread, which must find its floating-point flags and modes as it left
// them: they are saved (with the traps off, in case the thread has them
// on) and restored around the evaluations.
#ifndef VEXAL_MATH_TOOLS_LOAD_TIME_INITIALIZER_HPP
#define VEXAL_MATH_TOOLS_LOAD_TIME_INITIALIZER_HPP

#include <cfenv>

namespace vexal::math::tools {

template <class Derived> struct load_time_initializer
{
    struct init
    {
        init()
        {
            std::fenv_t caller;
            std::feholdexcept(&caller);
            Derived::do_init();
            std::fesetenv(&caller);
        }
        void force_instantiate() const {}
    };
    static const init initializer;
    static void force_instantiate() { initializer.force_instantiate(); }
};

template <class Derived>
const typename load_time_initializer<Derived>::init load_time_initializer<Derived>::initializer;

} // namespace vexal::math::tools

#endif
