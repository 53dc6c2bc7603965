// The template engine on large inputs: copying a control with 100 event procedures into a form
// with 2,000 controls, replacing 1,000 tags over 1 MB of text, and N tags in N statements.
#include "BenchFiles.h"
#include "ModuleGenerator.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedures.h"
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

BENCHMARK(BM_InsertControl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceTags)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceTagsPerStatement)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
