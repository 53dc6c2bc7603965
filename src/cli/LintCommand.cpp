/*
 * Registers the lint subcommand and runs it. The option parser fills one shared set of options,
 * and the callback then builds a report and runs the lint inside it. The lint reads the template,
 * gives its tags their values, checks the template alone and, when a destination is given, tries
 * the copies against it. Both checks feed one list of findings, which goes to the JSON report and
 * to the text lines and decides the exit code.
 */
#include "cli/LintCommand.h"

#include "cli/JsonReport.h"
#include "cli/TagAssignments.h"
#include "template/TemplateLint.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvo::cli {

namespace {

// Findings end the run as a reported error does: the copy would go wrong.
constexpr int ExitFindings = ExitReported;

struct LintOptions {
    std::string Template;
    // Empty unless --dest is given; the copies are then not tried.
    std::optional<std::string> Dest;
    std::vector<std::string> Tags;
    bool Json = false;
};

// "FILE:LINE: KIND: MESSAGE", FILE the destination for what a copy into it would do.
void PrintText(const LintOptions& options, const std::vector<lint::Finding>& findings,
               std::ostream& out) {
    if (findings.empty()) {
        out << options.Template << ": no findings\n";
    }
    for (const auto& finding : findings) {
        // These two kinds name the destination, so a finding of either needs options.Dest to hold
        // a value.
        const bool inDest = finding.Kind == lint::FindingKind::Collision ||
                            finding.Kind == lint::FindingKind::InWord;
        out << (inDest ? *options.Dest : options.Template) << ':' << finding.Line << ": "
            << lint::KindName(finding.Kind) << ": " << vbrt::AnsiToUtf8(finding.Message) << '\n';
    }
}

void RecordJson(const std::vector<lint::Finding>& findings, JsonReport& json) {
    for (const auto& finding : findings) {
        auto names = JsonReport::Json::array();
        for (const auto& name : finding.Names) {
            names.push_back(JsonReport::Text(name));
        }
        json.Append("findings", {{"line", finding.Line},
                                 {"kind", lint::KindName(finding.Kind)},
                                 {"message", JsonReport::Text(finding.Message)},
                                 {"names", std::move(names)}});
    }
}

int Lint(const LintOptions& options, CommandContext& context, JsonReport& json) {
    const auto values = ParseTagAssignments(options.Tags);
    // The copies tried against DEST give the date and time tags their values.
    if (options.Dest) {
        CheckPinnedClock();
    }
    // Set anew before each stage, so that it names the work under way if that stage fails.
    context.doing = "reading the template " + options.Template;
    lint::TemplateLint lint(options.Template);
    // The page is known only once the template is read, and is set before tag values and messages
    // are handled.
    vbrt::SetRunCodePage(lint.TextCodePage());
    GiveTagValues(lint.Tags(), values, options.Template, lint.TextCodePage(), lint.TextCodePage());
    context.doing = "checking the template " + options.Template;
    auto findings = lint.Check();
    if (options.Dest) {
        context.doing = "checking the copies from " + options.Template + " into " + *options.Dest;
        const auto collisions = lint.CheckAgainst(*options.Dest);
        // Appended without sorting: template findings come first, so line numbers can start over
        // where the destination's begin.
        findings.insert(findings.end(), collisions.begin(), collisions.end());
    }
    context.doing = "writing standard output";
    RecordJson(findings, json);
    auto& out = json.Lines(context.streams.out);
    PrintText(options, findings, out);
    // Flushed while context.doing still names the output.
    out << std::flush;
    return findings.empty() ? ExitOk : ExitFindings;
}

} // namespace

void AddLintCommand(CLI::App& app, CommandContext& context) {
    // Shared with the callback, because parsing fills the options after this function has
    // returned. The context is held by reference and must outlive the app's parsing.
    auto options = std::make_shared<LintOptions>();
    auto* command = app.add_subcommand(
        "lint", "Report what a copy from a template would get wrong: unclosed tags, names the "
                "tags make that are no names, header lines that make no procedure, and with "
                "--dest what a copy into DEST would refuse.");
    command->add_option("TEMPLATE", options->Template, "The template module")->required();
    command->add_option("--dest", options->Dest,
                        "A module to try every procedure and control of the template against");
    command->add_option("--tag", options->Tags, "A tag's value (repeatable)")
        ->type_name("NAME=VALUE");
    command->add_flag("--json", options->Json, "Print one JSON object");
    command->callback([options, &context] {
        // Built inside the callback, when the options hold their parsed values. Findings start as
        // an empty array, so the member is there even when nothing is appended.
        JsonReport report(
            "lint", options->Json,
            {{"template", options->Template}, {"findings", JsonReport::Json::array()}});
        context.exitCode = report.Run(context, [&] { return Lint(*options, context, report); });
    });
}

} // namespace zelvo::cli
