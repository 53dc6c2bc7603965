/*
 * Builds the "tags", "copy" and "merge" subcommands around a clsTemplate, which holds the template
 * as its source module and the changed module as its destination. Copy and merge take the same
 * path: the options are checked, the Target locks the file to write, Prepare opens both modules
 * and sets the tags, the engine changes the destination in memory, and the last step writes it or
 * shows a diff. An exception before that last step leaves the module unwritten. Names and texts
 * cross between UTF-8 and two code pages on the way, so each conversion depends on which module
 * the text belongs to.
 */
#include "cli/TemplateCommands.h"

#include "cli/Arguments.h"
#include "cli/JsonReport.h"
#include "cli/TagAssignments.h"
#include "cli/Target.h"
#include "cli/UnifiedDiff.h"
#include "headless/HostProject.h"
#include "model/WrittenLines.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::cli {

namespace {

using Json = JsonReport::Json;

// Stands for the declarations section where a procedure's declaration line is otherwise expected;
// InsertProcedure takes it in that sense.
constexpr std::string_view DeclarationsSection = "Declarations";

struct TagsOptions {
    std::string Template;
    bool Json = false;
};

// One copy of the copy command, in the order the command line gives them.
struct CopyStep {
    enum class Kind { Procedure, Declarations, Control } What;
    // As typed, not yet in the template's code page; empty for the declarations, which need no
    // name.
    std::string Name;
};

// What copy and merge share: the template, the destination, tag values and where to write.
struct TargetOptions {
    std::string Template;
    std::string Dest;
    std::vector<std::string> Tags;
    std::optional<std::string> Out;
    bool Diff = false;
    bool Json = false;
    bool KeepLayout = false;
};

struct CopyOptions : TargetOptions {
    // One list for all three options keeps the order across kinds: "--control A --procedure B
    // --control C" stays control, procedure, control, which a list for each option would lose.
    std::vector<CopyStep> Steps;
    std::optional<std::string> Project;
};

struct MergeOptions : TargetOptions {
    // From names a procedure of the template and Into one of the destination, so each is converted
    // to a different code page before use.
    std::string From;
    std::string Into;
};

// The built-in test comes first, so a built-in tag is listed as "builtin" even if it is marked as
// a control tag as well.
const char* KindOf(const clsTemplateTag& tag) {
    if (IsBuiltInTag(tag)) {
        return "builtin";
    }
    return tag.IsControlTag ? "control" : "text";
}

int ListTags(const TagsOptions& options, CommandContext& context, JsonReport& json) {
    clsTemplate engine;
    context.doing = "reading the template " + options.Template;
    engine.OpenFile(options.Template);
    // Has to come before the loop: the conversions there are given no code page of their own.
    vbrt::SetRunCodePage(engine.SourceModule()->TextCodePage);
    context.doing = "writing standard output";
    // The loop builds the text lines and the JSON entries side by side without asking which was
    // requested; json.Lines picks the stream for the text.
    auto& out = json.Lines(context.streams.out);
    for (const auto& tag : *engine.Tags()) {
        out << vbrt::AnsiToUtf8(tag->TagName) << '\t' << vbrt::AnsiToUtf8(tag->TagValue) << '\t'
            << KindOf(*tag) << '\n';
        json.Append("tags", {{"name", JsonReport::Text(tag->TagName)},
                             {"value", JsonReport::Text(tag->TagValue)},
                             {"kind", KindOf(*tag)}});
    }
    out << std::flush;
    return ExitOk;
}

// What copy and merge check before they touch any file.
std::vector<TagAssignment> CheckTargetOptions(const TargetOptions& options) {
    CheckOutputName(options.Out);
    // An absent -o does not equal "-", so --diff alone passes and compares with DEST.
    if (options.Diff && options.Out == "-") {
        throw UsageError("--diff: compares with the file that would be written; -o - names none");
    }
    // "--json -o new.bas" passes, since the module then goes to a file and standard output is left
    // to the object.
    if (options.Json && (options.Diff || options.Out == "-")) {
        throw UsageError("--json: the object alone goes to standard output (no --diff, no -o -)");
    }
    CheckPinnedClock();
    // Both callers run these checks before they make a Target, so a malformed --tag is refused
    // without waiting for another run's lock.
    return ParseTagAssignments(options.Tags);
}

// Opens the template and the destination and gives the tags their values.
void Prepare(clsTemplate& engine, const TargetOptions& options,
             const std::vector<TagAssignment>& assignments, CommandContext& context) {
    // Set before the step it names, so that it already fits if the step throws.
    context.doing = "reading the template " + options.Template;
    engine.OpenFile(options.Template);
    // Names are matched in the template's code page, the one the copies are in.
    vbrt::SetRunCodePage(engine.SourceModule()->TextCodePage);
    context.doing = "reading the destination " + options.Dest;
    engine.DestModule()->OpenFile(options.Dest);
    // Both modules must be open by now, as their code pages are used here, and the values must be
    // in place before the first copy puts them in for the tags' names.
    GiveTagValues(*engine.Tags(), assignments, options.Template,
                  engine.SourceModule()->TextCodePage, engine.DestModule()->TextCodePage);
}

// With --diff standard output carries the diff alone: what the command did goes to standard
// error, as it does when the module itself goes to standard output.
std::ostream& ReportStreamOf(const TargetOptions& options, Streams streams) {
    // CheckTargetOptions has refused --diff with "-o -", so the diff and the module do not compete
    // for standard output.
    return options.Diff ? streams.err : ReportStream(options.Out, streams);
}

// Each place where the copies put a built-in tag's value for its name inside a longer word,
// with its line in the module as written: "Sub inside sSubject at line 12 → sFunctionject". The
// word may now read as another name, or as none, and nothing else would say so.
void ReportInWord(const clsTemplate& engine, clsModule& module, ModuleLayout layout,
                  std::ostream& report, JsonReport& json) {
    // Without such a replacement no line table is built, and "inWord" in the JSON object stays the
    // empty array it began as.
    if (engine.InWordReplacements().empty()) {
        return;
    }
    // Line numbers depend on the layout, so this must be the layout the module is then written in.
    const WrittenLines lines(module, layout, engine.InWordReplacements());
    for (const auto& hit : engine.InWordReplacements()) {
        // A hit lies in a statement or in a declaration. Declaration is followed only when
        // Statement is empty, so one of the two must be set.
        const std::int64_t line =
            hit.Statement ? lines.Of(*hit.Statement) : lines.Of(*hit.Declaration);
        // The text of a copy undone is not in the module.
        if (line == 0) {
            continue;
        }
        // The words are the module's text, the arrow this line's own.
        report << hit.Tag << " inside " << vbrt::AnsiToUtf8(hit.Word) << " at line " << line
               << " \u2192 " << vbrt::AnsiToUtf8(hit.Becomes) << '\n';
        json.Append("inWord", {{"tag", hit.Tag},
                               {"word", JsonReport::Text(hit.Word)},
                               {"becomes", JsonReport::Text(hit.Becomes)},
                               {"line", line}});
    }
}

// Tells of the replacements inside words, then writes the module, or with --diff prints what
// writing it would change and writes nothing.
void WriteOrShowDiff(const Target& target, const TargetOptions& options, const clsTemplate& engine,
                     clsModule& module, std::ostream& report, JsonReport& json,
                     CommandContext& context) {
    const auto layout = LayoutOf(options.KeepLayout);
    // Comes ahead of the write, so the replacements are told even when the write is then refused.
    ReportInWord(engine, module, layout, report, json);
    if (!options.Diff) {
        target.Write(module, report, layout);
        return;
    }
    // With -o the diff is against OUT: for DEST a.bas and "-o b.bas" it is b.bas that is compared.
    // The Target still holds its lock on that file meanwhile.
    const std::string written = options.Out.value_or(options.Dest);
    context.doing = "reading " + written;
    DiffOfWrite(
        context.streams.out, written,
        [&module, layout](vbrt::ByteSink& text) { module.SaveText(text, layout); }, module.Text());
    context.streams.out << std::flush;
}

// The steps change the destination in memory and a single call at the end writes it: if the third
// of three steps throws, the first two are not written either.
int Copy(const CopyOptions& options, CommandContext& context, JsonReport& json) {
    const auto assignments = CheckTargetOptions(options);
    const Target target(context, options.Dest, options.Out);
    // The project is checked along with the template, although it is opened later: with -o naming
    // it, the module's text would take the project's place.
    target.CheckIsNoInput(
        {{"the template", options.Template}, {"the project", ProjectFileOf(options.Project)}});
    clsTemplate engine;
    Prepare(engine, options, assignments, context);
    // Stays null without --project, and the toolbox report after the steps is then skipped.
    std::shared_ptr<headless::HostProject> project;
    if (options.Project) {
        context.doing = "reading the project " + *options.Project;
        project = std::make_shared<headless::HostProject>(*options.Project);
        // Given to the engine before the first step, because a copied control's class goes into
        // this project's toolbox.
        engine.gActiveProject = project;
    }
    std::ostream& report = json.Lines(ReportStreamOf(options, context.streams));
    // Each copy as its line of text tells it: the name given, and the one it arrived under.
    // The name is the template's text, what it arrived as the destination's.
    const vbrt::CodePage& destPage = engine.DestModule()->TextCodePage;
    const auto recordCopy = [&](const char* kind, std::string_view name, std::string_view as) {
        json.Append("copied", {{"kind", kind},
                               {"name", JsonReport::Text(name)},
                               {"as", JsonReport::Text(as, destPage)}});
    };
    const std::string into = " from " + options.Template + " into " + options.Dest;
    const vbrt::CodePage& templatePage = engine.SourceModule()->TextCodePage;
    for (const auto& step : options.Steps) {
        switch (step.What) {
        case CopyStep::Kind::Procedure: {
            // The engine looks names up in the template's code page, so the argument is converted
            // first; the last parameter is the wording for a usage error.
            const std::string name =
                ArgumentIn(templatePage, step.Name, "--procedure " + step.Name);
            // The engine takes the name of the declarations section for the section itself.
            if (step.Name == DeclarationsSection) {
                // "--procedure Declarations" is reported just as "--declarations" is, with the
                // kind "declarations" in the JSON object.
                context.doing = "merging the declarations" + into;
                engine.InsertProcedure(step.Name);
                report << "Merged the declarations\n";
                recordCopy("declarations", DeclarationsSection, DeclarationsSection);
                break;
            }
            context.doing = "copying the procedure " + step.Name + into;
            const auto& procedures = *engine.DestModule()->Procedures;
            // Tells afterwards whether a procedure was added. Positions start at 1: with 5 before
            // and 6 after, Procedure(6) is the new one. If the count is still 5, the last
            // procedure is an older one and must not be reported as the copy, so the name given is
            // used.
            const auto before = procedures.Count();
            engine.InsertProcedure(name);
            // As it arrived: the new procedure is the destination's last.
            const auto copied =
                procedures.Count() > before ? procedures.Procedure(procedures.Count()) : nullptr;
            // Tags in the declaration line may have been replaced during the copy, so the new
            // procedure's own text is reported rather than the name asked for.
            const std::string& arrived = copied ? copied->DeclarationText : name;
            report << "Copied procedure " << destPage.ToUtf8(arrived) << '\n';
            recordCopy("procedure", name, arrived);
            break;
        }
        case CopyStep::Kind::Declarations:
            context.doing = "merging the declarations" + into;
            engine.InsertProcedure(std::string(DeclarationsSection));
            report << "Merged the declarations\n";
            recordCopy("declarations", DeclarationsSection, DeclarationsSection);
            break;
        case CopyStep::Kind::Control: {
            context.doing = "copying the control " + step.Name + into;
            const std::string name = ArgumentIn(templatePage, step.Name, "--control " + step.Name);
            // Null when no tag has the control's name; the control is then reported under the name
            // given. The tag is looked up before the copy, but its value is read after it, so the
            // report shows the value the tag has once the control is in.
            const auto tag = engine.Tags()->Tag(name);
            engine.InsertControl(name);
            const std::string& arrived = tag ? tag->TagValue : name;
            report << "Copied control " << vbrt::AnsiToUtf8(name);
            // For a control cmdOK whose tag has the value cmdSave the line reads "Copied control
            // cmdOK as cmdSave"; with the same name on both sides it ends after cmdOK.
            if (arrived != name) {
                report << " as " << destPage.ToUtf8(arrived);
            }
            report << '\n';
            recordCopy("control", name, arrived);
            break;
        }
        }
    }
    // Waits until all steps are done, as each copied control may add to the list.
    if (project) {
        for (const auto& progId : project->ToolboxProgIDs()) {
            report << "Added " << progId << " to the toolbox of "
                   << vbrt::AnsiToUtf8(project->ProjectName()) << '\n';
            json.Append("toolbox", {{"progId", progId},
                                    {"project", JsonReport::Text(project->ProjectName())}});
        }
    }
    WriteOrShowDiff(target, options, engine, *engine.DestModule(), report, json, context);
    // Reached only if nothing threw, so "written" is null until then. As --json excludes --diff
    // and "-o -", a JSON report names a file that was really written.
    json.Set("written", engine.DestModule()->FileName);
    return ExitOk;
}

int MergeStatements(const MergeOptions& options, CommandContext& context, JsonReport& json) {
    const auto assignments = CheckTargetOptions(options);
    const Target target(context, options.Dest, options.Out);
    target.CheckIsNoInput({{"the template", options.Template}});
    clsTemplate engine;
    Prepare(engine, options, assignments, context);
    context.doing = "merging " + options.From + " from " + options.Template + " into " +
                    options.Into + " of " + options.Dest;
    // Each name is converted to the code page of the module it is looked up in: From in the
    // template, Into in the destination.
    engine.InsertStatements(
        ArgumentIn(engine.SourceModule()->TextCodePage, options.From, "--from " + options.From),
        ArgumentIn(engine.DestModule()->TextCodePage, options.Into, "--into " + options.Into));
    std::ostream& report = json.Lines(ReportStreamOf(options, context.streams));
    report << "Merged " << options.From << " into " << options.Into << '\n';
    // Set before the write, so a refused write leaves "merged" true and "written" null.
    json.Set("merged", true);
    WriteOrShowDiff(target, options, engine, *engine.DestModule(), report, json, context);
    json.Set("written", engine.DestModule()->FileName);
    return ExitOk;
}

// The options are bound by reference, so the object passed in must outlive the parsing. CLI11
// fills positionals in the order they are added, which makes TEMPLATE the first argument and DEST
// the second.
void AddTargetOptions(CLI::App& command, TargetOptions& options) {
    command.add_option("TEMPLATE", options.Template, "The template module")->required();
    command.add_option("DEST", options.Dest, "The module that receives the copies")->required();
    command.add_option("--tag", options.Tags, "A tag's value (repeatable)")
        ->type_name("NAME=VALUE");
    command.add_option("-o", options.Out,
                       "Where to write the module (\"-\": standard output; default: DEST itself)");
    command.add_flag("--diff", options.Diff,
                     "Write nothing; print what writing would change, as a unified diff");
    command.add_flag("--json", options.Json, "Print what was done as one JSON object");
    AddKeepLayoutFlag(command, options.KeepLayout);
}

void AddTagsCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<TagsOptions>();
    auto* command = app.add_subcommand(
        "tags", "List a template's tags: name, value and kind (builtin, control or text).");
    command->add_option("TEMPLATE", options->Template, "The template module")->required();
    command->add_flag("--json", options->Json, "Print the tags as one JSON object");
    command->callback([options, &context] {
        // Made when the command runs, not when it is declared: before parsing, the options still
        // hold their defaults. The empty array makes a template without tags give an empty list
        // rather than no "tags" entry.
        JsonReport report("tags", options->Json,
                          {{"template", options->Template}, {"tags", Json::array()}});
        context.exitCode = report.Run(context, [&] { return ListTags(*options, context, report); });
    });
}

void AddCopyCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<CopyOptions>();
    auto* command = app.add_subcommand(
        "copy", "Copy procedures, the declarations and controls from a template into a module, "
                "in the order given.");
    AddTargetOptions(*command, *options);
    // Makes the handler for one kind of step. Each handler holds its own share of the options, so
    // it can still append after AddCopyCommand has returned.
    const auto step = [options](CopyStep::Kind kind) {
        return [options, kind](const std::string& name) {
            options->Steps.push_back({kind, name});
        };
    };
    // trigger_on_parse runs the handler at each occurrence as it is met. Otherwise CLI11 would run
    // the callbacks option by option after parsing, and the order between --procedure,
    // --declarations and --control would be lost.
    command
        ->add_option_function<std::string>("--procedure", step(CopyStep::Kind::Procedure),
                                           "Copy the procedure with this declaration line")
        ->trigger_on_parse()
        ->type_name("DECL");
    command
        ->add_flag_callback(
            "--declarations",
            [options] {
                options->Steps.push_back({CopyStep::Kind::Declarations, {}});
            },
            "Merge the template's declarations")
        ->trigger_on_parse();
    command
        ->add_option_function<std::string>("--control", step(CopyStep::Kind::Control),
                                           "Copy this control of a form template with its code")
        ->trigger_on_parse()
        ->type_name("NAME");
    command->add_option("--project", options->Project,
                        "The project whose toolbox receives the classes of copied controls");
    command->callback([options, &context] {
        // Any one of the three options will do, which marking each as required could not express.
        // The error is thrown before the report exists, so it does not pass through report.Run.
        if (options->Steps.empty()) {
            throw UsageError("copy: nothing to copy (--procedure, --declarations or --control)");
        }
        // These values describe a run that has done nothing yet; Copy adds to the arrays as its
        // steps succeed and fills "written" last.
        JsonReport report("copy", options->Json,
                          {{"template", options->Template},
                           {"destination", options->Dest},
                           {"written", nullptr},
                           {"copied", Json::array()},
                           {"toolbox", Json::array()},
                           {"inWord", Json::array()}});
        context.exitCode = report.Run(context, [&] { return Copy(*options, context, report); });
    });
}

void AddMergeCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<MergeOptions>();
    auto* command = app.add_subcommand(
        "merge", "Merge the statements of a template procedure into a procedure of a module.");
    AddTargetOptions(*command, *options);
    command
        ->add_option("--from", options->From,
                     "The template procedure's declaration line, or Declarations")
        ->required();
    command
        ->add_option("--into", options->Into,
                     "The module procedure's declaration line, or Declarations")
        ->required();
    command->callback([options, &context] {
        // "merged" turns true only once InsertStatements has returned, so a procedure that could
        // not be merged leaves it false.
        JsonReport report("merge", options->Json,
                          {{"template", options->Template},
                           {"destination", options->Dest},
                           {"from", JsonReport::Text(options->From)},
                           {"into", JsonReport::Text(options->Into)},
                           {"merged", false},
                           {"written", nullptr},
                           {"inWord", Json::array()}});
        context.exitCode =
            report.Run(context, [&] { return MergeStatements(*options, context, report); });
    });
}

} // namespace

// The callbacks keep the context by reference, so it must live until the command line has been
// parsed and the chosen command has run.
void AddTemplateCommands(CLI::App& app, CommandContext& context) {
    AddTagsCommand(app, context);
    AddCopyCommand(app, context);
    AddMergeCommand(app, context);
}

} // namespace zelvo::cli
