// Functions that do nothing but return an argument, in a shared library of
// their own: a call through a pointer into a shared library costs this much
// before any work, which is what the smallest exports and their system
// counterparts are measured against.
extern "C" {
[[gnu::visibility("default")]] float vexal_bench_first_of_one(float x) { return x; }
[[gnu::visibility("default")]] float vexal_bench_first_of_two(float x, float) { return x; }
}
