#pragma once
// One benchmark body per workload: the workload is one operation, its result kept from the optimiser.
#include <benchmark/benchmark.h>

template <long long (*Workload)()> void runWorkload(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Workload());
}
