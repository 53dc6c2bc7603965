// Runs the benchmarks, then prints the summary tables: the round trip against a safe and a bare
// copy of a file of the same size, growth from 16 to 64 MB, and the peak memory of the program
// doing the same round trip in a child process; then each goal, its figure beside its
// yardstick, met or missed by how much.
#include "BenchFiles.h"
#include "CommandLines.h"
#include "Processes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <malloc.h>
#include <map>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Seconds per iteration of one benchmark: on the clock and on the processor. Both are 0 when the
// benchmark did not run (filtered out, or it failed).
struct Times {
    double wall = 0;
    double cpu = 0;
};

// Keeps the times of every run, by name without the "/real_time" mark.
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
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            times[name] = {run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
        }
    }
    Times Of(const std::string& name) const {
        const auto found = times.find(name);
        return found == times.end() ? Times{} : found->second;
    }

private:
    std::map<std::string, Times> times;
};

constexpr std::size_t Sizes[] = {1, 4, 16, 64};
constexpr bench::ModuleKind Kinds[] = {bench::ModuleKind::Form, bench::ModuleKind::Class,
                                       bench::ModuleKind::Controls};

double MBPerSecond(std::size_t megabytes, double seconds) {
    return seconds > 0 ? static_cast<double>(megabytes) / seconds : 0;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// The peak resident set of `Zelvo32 ARGS...`, in MB.
double PeakMB(const std::vector<std::string>& args) {
    const auto bytes = bench::PeakResidentBytes(ZELVO32_PROGRAM, args);
    return static_cast<double>(bytes) / static_cast<double>(bench::MB);
}

// The peak resident set of `Zelvo32 roundtrip IN -o OUT`, in MB.
double PeakMB(const std::string& in) {
    return PeakMB({"roundtrip", in, "-o", bench::ScratchPath("Peak.out")});
}

struct Peaks {
    // What the program needs before it reads anything: its own size, libraries, allocator.
    double startMB = 0;
    std::map<std::pair<bench::ModuleKind, std::size_t>, double> byInput;
    // Each command's on the large module of each kind it runs on.
    std::map<std::pair<bench::ModuleKind, std::string>, double> byCommand;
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
    for (const auto kind : Kinds) {
        for (const std::size_t mb : Sizes) {
            auto input = std::make_pair(kind, mb);
            if (bench::RunInChild(Generate, &input)) {
                peaks.byInput[input] = PeakMB(bench::ModulePath(kind, mb));
            }
        }
    }
    for (const auto kind : bench::CommandKinds) {
        // The round trip's own peak is measured above, but for the shapes.
        const bool shape =
            std::ranges::find(bench::ShapeKinds, kind) != std::end(bench::ShapeKinds);
        auto input = std::make_pair(kind, bench::CommandMegabytes);
        if (shape && !bench::RunInChild(Generate, &input)) {
            continue;
        }
        for (const std::string command : std::span(bench::ModuleCommands).subspan(shape ? 0 : 1)) {
            peaks.byCommand[{kind, command}] =
                PeakMB(bench::CommandOnModule(command, kind, bench::CommandMegabytes));
        }
    }
    return peaks;
}

double PeakOf(const Peaks& peaks, bench::ModuleKind kind, std::size_t mb) {
    const auto found = peaks.byInput.find({kind, mb});
    return found == peaks.byInput.end() ? 0 : found->second;
}

void PrintModuleRow(const Collector& results, const Peaks& peaks, bench::ModuleKind kind,
                    std::size_t mb) {
    const auto size = std::to_string(mb);
    const Times trip = results.Of("BM_RoundTrip/" + bench::KindName(kind) + "/" + size);
    if (trip.wall == 0) {
        return;
    }
    const Times safe = results.Of("BM_SafeCopy/" + size);
    const Times bare = results.Of("BM_BareCopy/" + size);
    const double peak = PeakOf(peaks, kind, mb);
    const auto megabytes = static_cast<double>(mb);
    std::printf("%-8s %4zu %10.1f %10.1f %10.1f %9.2fx %8.2fx %8.1f %8.2fx %8.2fx\n",
                bench::KindName(kind).c_str(), mb, MBPerSecond(mb, safe.wall),
                MBPerSecond(mb, bare.wall), MBPerSecond(mb, trip.wall), Ratio(trip.wall, safe.wall),
                Ratio(trip.cpu, bare.cpu), peak, peak / megabytes,
                (peak - peaks.startMB) / megabytes);
}

void PrintGrowth(const Collector& results, bench::ModuleKind kind) {
    const Times at16 = results.Of("BM_RoundTrip/" + bench::KindName(kind) + "/16");
    const Times at64 = results.Of("BM_RoundTrip/" + bench::KindName(kind) + "/64");
    if (at16.wall > 0 && at64.wall > 0) {
        std::printf("%-8s growth 16 -> 64 MB: %.2fx the wall time, %.2fx the CPU time for 4x the "
                    "input\n",
                    bench::KindName(kind).c_str(), Ratio(at64.wall, at16.wall),
                    Ratio(at64.cpu, at16.cpu));
    }
}

void PrintModuleTable(const Collector& results, const Peaks& peaks) {
    std::printf(
        "\nModule round trip (OpenFile + SaveFile) against two copies of a form file of the "
        "same size\n");
    std::printf("%-8s %4s %10s %10s %10s %10s %9s %8s %9s %9s\n", "kind", "MB", "safe MB/s",
                "bare MB/s", "trip MB/s", "wall/safe", "CPU/bare", "peak MB", "peak/MB",
                "added/MB");
    for (const auto kind : Kinds) {
        for (const std::size_t mb : Sizes) {
            PrintModuleRow(results, peaks, kind, mb);
        }
        PrintGrowth(results, kind);
    }
    std::printf("safe copy: read, write a temporary file, fsync, rename over the output; bare "
                "copy: read, write the output, close\n");
    std::printf("wall/safe: the round trip's wall time over the safe copy's; CPU/bare: its CPU "
                "time over the bare copy's\n");
    std::printf("peak: resident set of Zelvo32 roundtrip in a child process (wait4); the program "
                "alone peaks at %.1f MB; added/MB leaves that out\n",
                peaks.startMB);
}

// The engine's replacement of tags that name each other (ending 0) and the tag-by-tag loop's
// (ending 1).
const std::string ExpandingTags = "BM_ReplaceExpandingTags/by_every_tag:";

// A figure that is to be at most `goal` times its yardstick, both in `unit`.
struct Goal {
    std::string figure;
    double value;
    std::string yardstick;
    double against;
    double goal;
    const char* unit;
};

// The goal's line; none when either figure was not measured.
void PrintGoal(const Goal& goal) {
    if (goal.value <= 0 || goal.against <= 0) {
        return;
    }
    const double ratio = goal.value / goal.against;
    char verdict[64];
    if (ratio <= goal.goal) {
        std::snprintf(verdict, sizeof verdict, "met");
    } else {
        std::snprintf(verdict, sizeof verdict, "missed by %.0f%%", (ratio / goal.goal - 1) * 100);
    }
    std::printf("%-40s %9.1f %-3s %-30s %9.1f %-3s %7.2fx %6.2fx  %s\n", goal.figure.c_str(),
                goal.value, goal.unit, goal.yardstick.c_str(), goal.against, goal.unit, ratio,
                goal.goal, verdict);
}

void PrintGoals(const Collector& results, const Peaks& peaks) {
    std::printf("\nGoals: each figure at most the goal's times its yardstick\n");
    std::printf("%-40s %13s %-30s %13s %8s %7s  %s\n", "figure", "", "yardstick", "", "ratio",
                "goal", "verdict");
    const auto process = [&results](const std::string& size) {
        return std::pair{results.Of("BM_ProcessRoundTrip/" + size).wall * 1e3,
                         results.Of("BM_ProcessSafeCopy/" + size).wall * 1e3};
    };
    const auto [small, smallCopy] = process("2");
    PrintGoal(
        {"2 KB form, Zelvo32 roundtrip", small, "safe copy: cat, sync, mv", smallCopy, 1.5, "ms"});
    const auto [large, largeCopy] = process(std::to_string(64 * 1024));
    PrintGoal(
        {"64 MB form, Zelvo32 roundtrip", large, "safe copy: cat, sync, mv", largeCopy, 2, "ms"});
    PrintGoal({"64 MB form, Zelvo32 roundtrip peak", PeakOf(peaks, bench::ModuleKind::Form, 64),
               "the file", 64, 1.5, "MB"});
    PrintGoal({"64 MB class, Zelvo32 roundtrip peak", PeakOf(peaks, bench::ModuleKind::Class, 64),
               "the file", 64, 4, "MB"});
    PrintGoal({"ReplaceTags, 49 tags 1.8 KB to 8 MB", results.Of(ExpandingTags + "0").wall * 1e3,
               "the tag-by-tag loop", results.Of(ExpandingTags + "1").wall * 1e3, 1, "ms"});
    for (const auto kind : {bench::ModuleKind::Form, bench::ModuleKind::Class}) {
        const std::string trip = "BM_RoundTrip/" + bench::KindName(kind) + "/";
        const Times at64 = results.Of(trip + "64");
        const std::string name = "64 MB " + bench::KindName(kind) + ", in process";
        PrintGoal({name + " (wall)", at64.wall * 1e3, "safe copy, in process",
                   results.Of("BM_SafeCopy/64").wall * 1e3, 3, "ms"});
        PrintGoal({name + " (CPU)", at64.cpu * 1e3, "bare copy, in process",
                   results.Of("BM_BareCopy/64").cpu * 1e3, 10, "ms"});
        PrintGoal({name + " (growth)", at64.wall * 1e3, "16 MB, a quarter of the input",
                   results.Of(trip + "16").wall * 1e3, 4.2, "ms"});
    }
}

// Every command within 3x the round trip's time on the same module, and within 2x the file in
// memory, on every shape.
void PrintCommandGoals(const Collector& results, const Peaks& peaks) {
    const auto size = static_cast<double>(bench::CommandMegabytes);
    for (const auto kind : bench::CommandKinds) {
        const std::string on =
            std::to_string(bench::CommandMegabytes) + " MB " + bench::KindName(kind) + ", Zelvo32 ";
        const auto timeOf = [&](const std::string& command) {
            return results.Of("BM_ProcessCommand/" + bench::KindName(kind) + "/" + command).wall *
                   1e3;
        };
        const double trip = timeOf(bench::ModuleCommands[0]);
        for (const std::string command : bench::ModuleCommands) {
            if (command != bench::ModuleCommands[0]) {
                PrintGoal(
                    {on + command, timeOf(command), "Zelvo32 roundtrip, same file", trip, 3, "ms"});
            }
            // The round trip's peak of a form or class has a goal of its own above.
            const auto peak = peaks.byCommand.find({kind, command});
            if (peak != peaks.byCommand.end()) {
                PrintGoal({on + command + " peak", peak->second, "the file", size, 2, "MB"});
            }
        }
    }
}

void PrintTemplateLines(const Collector& results) {
    const double insert = results.Of("BM_InsertControl").wall;
    const double replace = results.Of("BM_ReplaceTags").wall;
    const double expanding = results.Of(ExpandingTags + "0").wall;
    if (insert > 0 || replace > 0 || expanding > 0) {
        std::printf("\nTemplate engine\n");
        std::printf("InsertControl, 100 event procedures into 2,000 controls: %10.2f ms\n",
                    insert * 1e3);
        std::printf("ReplaceTags, 1,000 tags over 1 MB:                      %10.2f ms\n",
                    replace * 1e3);
    }
    if (expanding > 0) {
        std::printf("ReplaceTags, 49 tags growing 1.8 KB to 8 MB:            %10.2f ms, the "
                    "tag-by-tag loop %.2f ms\n",
                    expanding * 1e3, results.Of(ExpandingTags + "1").wall * 1e3);
    }
    for (std::size_t tags = 1000; tags <= 1000000; tags *= 10) {
        const double perStatement =
            results.Of("BM_ReplaceTagsPerStatement/" + std::to_string(tags)).wall;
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
    // Every size is timed with the same memory: glibc maps blocks above its threshold (at most
    // 32 MB) afresh on every allocation, so the 64 MB runs, and only they, would pay the kernel's
    // page faults and zeroing on every iteration. The peaks above are measured on the program as
    // users run it.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 30);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    Collector results;
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintModuleTable(results, peaks);
    PrintTemplateLines(results);
    PrintGoals(results, peaks);
    PrintCommandGoals(results, peaks);
    benchmark::Shutdown();
    return 0;
}
