#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks the command line asks for, once the program has made
// what they need (an application); 1 for an option it does not know.
inline int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
