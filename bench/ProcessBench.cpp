// Whole processes, as users run them: the program's round trip of a 2 KB and of a 64 MB form,
// beside a safe copy of the same file made of processes too: cat into a temporary file, sync it,
// and mv it over the output. Each program's start (the settings file's lock and entry included)
// is part of its time.
#include "BenchFiles.h"
#include "CommandLines.h"
#include "ModuleGenerator.h"
#include "Processes.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

std::size_t Kilobytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// A generated form of that many KB, made once; whole megabytes are the in-process benchmarks'.
const std::string& FormOf(std::size_t kilobytes) {
    if (kilobytes % 1024 == 0) {
        return bench::ModuleFile(bench::ModuleKind::Form, kilobytes / 1024);
    }
    static std::map<std::size_t, std::string> files;
    auto& path = files[kilobytes];
    if (path.empty()) {
        path =
            bench::WriteScratch("Small" + std::to_string(kilobytes) + ".frm",
                                bench::GenerateModule(bench::ModuleKind::Form, kilobytes * 1024));
    }
    return path;
}

// One program run: its standard output goes into `out` when that is given.
struct Step {
    std::string program;
    std::vector<std::string> args;
    std::optional<std::string> out;
};

// Runs the steps, which take in `bytes` of input, one after the other per iteration; a failure
// ends the benchmark.
void MeasureSteps(benchmark::State& state, const std::vector<Step>& steps, std::size_t bytes) {
    for (auto _ : state) {
        for (const auto& step : steps) {
            if (!bench::RunProgram(step.program, step.args, step.out)) {
                state.SkipWithError((step.program + " failed").c_str());
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}

void BM_ProcessSafeCopy(benchmark::State& state) {
    const auto temporary = bench::ScratchPath("ProcessSafeCopy.tmp");
    MeasureSteps(state,
                 {{"cat", {FormOf(Kilobytes(state))}, temporary},
                  {"sync", {temporary}, std::nullopt},
                  {"mv", {temporary, bench::ScratchPath("ProcessSafeCopy.out")}, std::nullopt}},
                 Kilobytes(state) * 1024);
}

void BM_ProcessRoundTrip(benchmark::State& state) {
    MeasureSteps(
        state,
        {{ZELVO32_PROGRAM,
          {"roundtrip", FormOf(Kilobytes(state)), "-o", bench::ScratchPath("ProcessRoundTrip.out")},
          std::nullopt}},
        Kilobytes(state) * 1024);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(2)->Arg(64 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ProcessSafeCopy)->Apply(Sizes);
BENCHMARK(BM_ProcessRoundTrip)->Apply(Sizes);

// Each command on a large module, made before the first run; its round trip is the yardstick.
void BM_ProcessCommand(benchmark::State& state, bench::ModuleKind kind, const char* command) {
    bench::ModuleFile(kind, bench::CommandMegabytes);
    MeasureSteps(state,
                 {{ZELVO32_PROGRAM, bench::CommandOnModule(command, kind, bench::CommandMegabytes),
                   std::nullopt}},
                 bench::CommandMegabytes * bench::MB);
}

[[maybe_unused]] const bool CommandsRegistered = [] {
    for (const auto kind : bench::CommandKinds) {
        for (const char* command : bench::ModuleCommands) {
            const auto name = "BM_ProcessCommand/" + bench::KindName(kind) + "/" + command;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [kind, command](benchmark::State& state) {
                                             BM_ProcessCommand(state, kind, command);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace
