// Runs the benchmarks, then prints the summary table: throughput of the round trip against the
// plain copy of the same file, growth from 16 to 64 MB, and the peak memory of the program
// doing the same round trip in a child process.
#include "BenchFiles.h"
#include "PeakMemory.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the seconds per iteration of every run, by name without the "/real_time" mark.
class Collector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the table often goes into a log or a note.
    Collector() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            auto name = run.benchmark_name();
            if (const auto mark = name.find("/real_time"); mark != std::string::npos) {
                name.erase(mark);
            }
            seconds[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    // 0 when the benchmark did not run (filtered out, or it failed).
    double Seconds(const std::string& name) const {
        const auto found = seconds.find(name);
        return found == seconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> seconds;
};

constexpr std::size_t Sizes[] = {1, 4, 16, 64};

double MBPerSecond(std::size_t megabytes, double seconds) {
    return seconds > 0 ? static_cast<double>(megabytes) / seconds : 0;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// The peak resident set of `Zelvo32 roundtrip IN -o OUT`, in MB.
double PeakMB(const std::string& in) {
    const auto bytes = bench::PeakResidentBytes(
        ZELVO32_PROGRAM, {"roundtrip", in, "-o", bench::ScratchPath("Peak.out")});
    return static_cast<double>(bytes) / static_cast<double>(bench::MB);
}

struct Peaks {
    // What the program needs before it reads anything: its own size, libraries, allocator.
    double startMB = 0;
    std::map<std::pair<bench::ModuleKind, std::size_t>, double> byInput;
};

void Generate(void* input) {
    const auto& [kind, mb] = *static_cast<std::pair<bench::ModuleKind, std::size_t>*>(input);
    bench::ModuleFile(kind, mb);
}

// Generates every module file, each in a child of its own, then measures the program's peaks
// while this process is still small: a forked child counts what it held before its program ran.
Peaks MeasurePeaks() {
    Peaks peaks;
    peaks.startMB = PeakMB(bench::WriteScratch(
        "Tiny.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"Tiny\"\r\n"));
    for (const auto kind : {bench::ModuleKind::Form, bench::ModuleKind::Class}) {
        for (const std::size_t mb : Sizes) {
            auto input = std::make_pair(kind, mb);
            if (bench::RunInChild(Generate, &input)) {
                peaks.byInput[input] = PeakMB(bench::ModulePath(kind, mb));
            }
        }
    }
    return peaks;
}

void PrintTable(const Collector& results, const Peaks& peaks) {
    std::printf(
        "\nModule round trip (OpenFile + SaveFile) against a plain copy of the same file\n");
    std::printf("%-6s %6s %12s %12s %8s %10s %10s %10s\n", "kind", "MB", "copy MB/s", "trip MB/s",
                "ratio", "peak MB", "peak/MB", "added/MB");
    for (const auto kind : {bench::ModuleKind::Form, bench::ModuleKind::Class}) {
        const std::string name = kind == bench::ModuleKind::Form ? "form" : "class";
        for (const std::size_t mb : Sizes) {
            const double copy = results.Seconds("BM_PlainCopy/" + std::to_string(mb));
            const double trip = results.Seconds("BM_RoundTrip/" + name + "/" + std::to_string(mb));
            if (trip == 0) {
                continue;
            }
            const auto found = peaks.byInput.find({kind, mb});
            const double peak = found == peaks.byInput.end() ? 0 : found->second;
            const auto size = static_cast<double>(mb);
            std::printf("%-6s %6zu %12.1f %12.1f %7.2fx %10.1f %9.2fx %9.2fx\n", name.c_str(), mb,
                        MBPerSecond(mb, copy), MBPerSecond(mb, trip), Ratio(trip, copy), peak,
                        peak / size, (peak - peaks.startMB) / size);
        }
        const double at16 = results.Seconds("BM_RoundTrip/" + name + "/16");
        const double at64 = results.Seconds("BM_RoundTrip/" + name + "/64");
        if (at16 > 0 && at64 > 0) {
            std::printf("%-6s growth 16 -> 64 MB: %.2fx the time for 4x the input\n", name.c_str(),
                        Ratio(at64, at16));
        }
    }
    std::printf("peak: resident set of Zelvo32 roundtrip in a child process (wait4); the program "
                "alone peaks at %.1f MB; added/MB leaves that out\n",
                peaks.startMB);
    const double insert = results.Seconds("BM_InsertControl");
    const double replace = results.Seconds("BM_ReplaceTags");
    if (insert > 0 || replace > 0) {
        std::printf("\nTemplate engine\n");
        std::printf("InsertControl, 100 event procedures into 2,000 controls: %10.2f ms\n",
                    insert * 1e3);
        std::printf("ReplaceTags, 1,000 tags over 1 MB:                      %10.2f ms\n",
                    replace * 1e3);
    }
    for (std::size_t tags = 1000; tags <= 1000000; tags *= 10) {
        const double perStatement =
            results.Seconds("BM_ReplaceTagsPerStatement/" + std::to_string(tags));
        if (perStatement > 0) {
            std::printf("ReplaceTags, %7zu tags in as many statements: %10.2f ms, %7.1f ns a tag\n",
                        tags, perStatement * 1e3, perStatement * 1e9 / static_cast<double>(tags));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The measured program registers itself at start; its settings file stays in the scratch
    // folder, out of the user's.
    ::setenv("ZELVO_WINDIR", bench::ScratchPath("settings").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const auto peaks = MeasurePeaks();
    Collector results;
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintTable(results, peaks);
    benchmark::Shutdown();
    return 0;
}
