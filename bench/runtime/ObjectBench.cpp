// Creating and dropping many small objects.
#include "BenchLoop.h"
#include "java/lang/Object.h"
#include <utility>

using namespace java::lang;

namespace {

// Each object is kept in a shared ring until sixteen newer ones have been made, so it really exists and is
// really dropped: an object that never escapes could be elided by an optimiser, measuring nothing.
JavaPtr<Object> ring[16];

long long smallObjects()
{
    long long n = 0;
    for (int i = 0; i < 1000; ++i) {
        JavaPtr<Object> o = jnew<Object>();
        n += o ? 1 : 0;
        ring[i & 15] = std::move(o);
    }
    return n;
}

void BM_SmallObjects(benchmark::State& state) { runWorkload<smallObjects>(state); }

} // namespace

BENCHMARK(BM_SmallObjects);
