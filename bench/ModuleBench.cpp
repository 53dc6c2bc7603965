// Reading and writing generated modules of 1 to 64 MB, beside a plain copy of the same file
// (read whole, write whole through the same file layer), measured in the same run.
#include "BenchFiles.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using bench::ModuleKind;

std::size_t Megabytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

void BM_PlainCopy(benchmark::State& state) {
    const auto& in = bench::ModuleFile(ModuleKind::Form, Megabytes(state));
    const auto out = bench::ScratchPath("PlainCopy.out");
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const auto text = zelvo::vbrt::ReadWholeFile(in);
        zelvo::vbrt::ReplaceFile(out, text);
        bytes += static_cast<std::int64_t>(text.size());
    }
    state.SetBytesProcessed(bytes);
}

void BM_RoundTrip(benchmark::State& state, ModuleKind kind) {
    const auto& in = bench::ModuleFile(kind, Megabytes(state));
    const auto out = bench::ScratchPath("RoundTrip.out");
    for (auto _ : state) {
        zelvo::clsModule module;
        module.OpenFile(in);
        module.SaveFile(out);
    }
    // The generated files are in the writer's own layout: anything but the same bytes means the
    // figures measure a broken round trip.
    const auto original = zelvo::vbrt::ReadWholeFile(in);
    if (zelvo::vbrt::ReadWholeFile(out) != original) {
        state.SkipWithError("the round trip changed the bytes");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(original.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PlainCopy)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RoundTrip, form, ModuleKind::Form)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RoundTrip, class, ModuleKind::Class)->Apply(Sizes);

} // namespace
