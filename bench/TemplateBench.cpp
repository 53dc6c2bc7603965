// The template engine on large inputs: copying a control with 100 event procedures into a form
// with 2,000 controls, replacing 1,000 tags over 1 MB of text, N tags in N statements, and tags
// naming each other that grow a short text thousands of times, beside the tag-by-tag loop.
#include "BenchFiles.h"
#include "ModuleGenerator.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedures.h"
#include "template/ReplaceByEveryTag.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

void BM_InsertControl(benchmark::State& state) {
    const auto templatePath =
        bench::WriteScratch("frmTemplate.frm", bench::GenerateControlTemplate(100));
    const auto destPath = bench::WriteScratch("frmDest.frm", bench::GenerateFlatForm(2000));
    zelvo::clsTemplate engine;
    engine.OpenFile(templatePath);
    std::shared_ptr<zelvo::clsModule> dest;
    for (auto _ : state) {
        state.PauseTiming();
        dest = std::make_shared<zelvo::clsModule>();
        dest->OpenFile(destPath);
        engine.DestModule(dest);
        state.ResumeTiming();
        engine.InsertControl("cmdGo");
    }
    // The figure counts only when the copy arrived whole: the control and its procedures.
    if (dest->Control->ControlCount() != 2001 || dest->Procedures->Count() != 100) {
        state.SkipWithError("the control or its procedures were not copied");
    }
}

// 1 MB of code lines, every other one naming a tag in braces, every fourth also by plain name.
std::string TaggedText(std::size_t tags) {
    std::string text;
    text.reserve(bench::MB + 256);
    for (std::size_t n = 0; text.size() < bench::MB; ++n) {
        const auto name = "Tag" + std::to_string(n % tags);
        text += "    szResult = szResult & ";
        text += n % 2 == 0 ? "{{" + name + "}}" : "\"constant text\"";
        text += n % 4 == 0 ? " & " + name : std::string();
        text += "\r\n";
    }
    return text;
}

void BM_ReplaceTags(benchmark::State& state) {
    constexpr std::size_t tags = 1000;
    zelvo::clsTemplate engine;
    for (std::size_t n = 0; n < tags; ++n) {
        engine.Tags()->Add("Tag" + std::to_string(n))->TagValue = "nValue" + std::to_string(n);
    }
    const auto text = TaggedText(tags);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.ReplaceTags(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// N tags, each named once in braces and once plainly by its own statement, the way a template's
// declarations hold them: the time per tag stays flat while replacement grows linearly.
void BM_ReplaceTagsPerStatement(benchmark::State& state) {
    const auto tags = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> statements;
    statements.reserve(tags);
    for (std::size_t n = 0; n < tags; ++n) {
        const auto name = "Tag" + std::to_string(n);
        statements.push_back("Private m_" + name + " As {{" + name + "}} ' " + name);
    }
    std::size_t replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zelvo::clsTemplate engine;
        for (std::size_t n = 0; n < tags; ++n) {
            engine.Tags()->Add("Tag" + std::to_string(n))->TagValue = "Long";
        }
        state.ResumeTiming();
        for (const auto& statement : statements) {
            replaced += engine.ReplaceTags(statement).size();
        }
    }
    benchmark::DoNotOptimize(replaced);
}

// 49 tags, each value naming the next tag: the first eleven twice, so that each name of the first
// in a 1.8 KB text becomes 2,048 names of the twelfth, the rest once with a few letters more.
// The text grows to some 8 MB, nearly all of it inserted values.
void AddExpandingTags(zelvo::clsTemplate& engine) {
    constexpr int tags = 49;
    const auto name = [](int n) {
        return "tgX" + std::to_string(n + 10);
    };
    for (int n = 0; n < tags; ++n) {
        const auto next = n + 1 < tags ? name(n + 1) : std::string("Done");
        engine.Tags()->Add(name(n))->TagValue =
            n < 11 ? "(" + next + " & " + next + ")" : "v(" + next + ")";
    }
}

std::string ExpandingText() {
    std::string text;
    while (text.size() < 1800) {
        text += "    sz = sz & TGx10 & \"constant text around the tag\"\r\n";
    }
    return text;
}

// The engine (range 0) or the tag-by-tag loop (range 1) on the expanding text.
void BM_ReplaceExpandingTags(benchmark::State& state) {
    zelvo::clsTemplate engine;
    AddExpandingTags(engine);
    const auto text = ExpandingText();
    const bool byEveryTag = state.range(0) == 1;
    std::size_t size = 0;
    for (auto _ : state) {
        size = byEveryTag ? zelvo::oracle::ReplaceByEveryTag(text, *engine.Tags()).size()
                          : engine.ReplaceTags(text).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["out_MB"] = static_cast<double>(size) / static_cast<double>(bench::MB);
}

BENCHMARK(BM_InsertControl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceTags)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceTagsPerStatement)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReplaceExpandingTags)
    ->ArgName("by_every_tag")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
