// An export whose code is chosen once, while the library loads, by a
// resolver (a function returning the chosen function, e.g. from the
// processor's features):
//  - ELF: an ifunc; the dynamic linker calls the resolver while relocating
//    and the export's symbol is the chosen function itself.
//  - elsewhere (Windows DLLs): a function pointer, constant-initialised to
//    the baseline and set from the resolver by a load-time initializer
//    (tools/load_time_initializer.hpp), so a call reads one pointer: no
//    guard, no lock, and the baseline for anything running before the
//    library's own initialisation.
// VEXAL_MATH_LOAD_TIME_DISPATCH(ret, name, (params), (args), resolver,
// baseline) defines the exported C function `name`; the resolver is defined
// before it with VEXAL_MATH_RESOLVER.
#ifndef VEXAL_MATH_SRC_TR1_LOAD_TIME_DISPATCH_HPP
#define VEXAL_MATH_SRC_TR1_LOAD_TIME_DISPATCH_HPP

#include <vexal/math/tools/load_time_initializer.hpp>

#if defined(__ELF__)

#define VEXAL_MATH_RESOLVER extern "C" [[gnu::visibility("hidden")]]
#define VEXAL_MATH_LOAD_TIME_DISPATCH(ret, name, params, args, resolver, baseline)                 \
    extern "C" ret name params __attribute__((ifunc(#resolver)));

#else

namespace vexal_dispatch {

template <auto Resolve, auto Baseline>
struct load_time_choice
    : vexal::math::tools::load_time_initializer<load_time_choice<Resolve, Baseline>>
{
    static inline decltype(Baseline) chosen = Baseline;
    static void do_init() { chosen = Resolve(); }
};

template <auto Resolve, auto Baseline, class... A> inline auto call_chosen(A... args)
{
    using choice = load_time_choice<Resolve, Baseline>;
    choice::force_instantiate();
    return choice::chosen(args...);
}

} // namespace vexal_dispatch

#define VEXAL_MATH_RESOLVER static
#define VEXAL_MATH_LOAD_TIME_DISPATCH(ret, name, params, args, resolver, baseline)                 \
    extern "C" ret name params { return vexal_dispatch::call_chosen<resolver, baseline> args; }

#endif

#endif
