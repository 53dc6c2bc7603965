// Reading and writing generated modules of 1 to 64 MB, beside two copies of the form file of the
// same size measured in the same run: a safe copy, written as a save writes (temporary file,
// fsync, rename), and a bare copy, written with nothing but open, write and close.
#include "BenchFiles.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using bench::ModuleKind;

std::size_t Megabytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// `copy(in, out)` copies the file and gives the number of bytes copied.
template <typename Copy>
void MeasureCopy(benchmark::State& state, const std::string& outName, Copy copy) {
    const auto& in = bench::ModuleFile(ModuleKind::Form, Megabytes(state));
    const auto out = bench::ScratchPath(outName);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes += static_cast<std::int64_t>(copy(in, out));
    }
    state.SetBytesProcessed(bytes);
}

void BM_SafeCopy(benchmark::State& state) {
    MeasureCopy(state, "SafeCopy.out", [](const std::string& in, const std::string& out) {
        const auto text = zelvo::vbrt::ReadWholeFile(in);
        zelvo::vbrt::ReplaceFile(out, text);
        return text.size();
    });
}

void BM_BareCopy(benchmark::State& state) {
    MeasureCopy(state, "BareCopy.out", [](const std::string& in, const std::string& out) {
        const auto text = bench::ReadBare(in);
        bench::WriteBare(out, text);
        return text.size();
    });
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

BENCHMARK(BM_SafeCopy)->Apply(Sizes);
BENCHMARK(BM_BareCopy)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RoundTrip, form, ModuleKind::Form)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RoundTrip, class, ModuleKind::Class)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RoundTrip, controls, ModuleKind::Controls)->Apply(Sizes);

} // namespace
