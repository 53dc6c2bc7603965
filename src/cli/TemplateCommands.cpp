#include "cli/TemplateCommands.h"

#include "cli/Target.h"
#include "headless/HostProject.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvo::cli {

namespace {

constexpr std::string_view DeclarationsSection = "Declarations";

struct TagsOptions {
    std::string Template;
};

// One copy of the copy command, in the order the command line gives them.
struct CopyStep {
    enum class Kind { Procedure, Declarations, Control } What;
    std::string Name;
};

// What copy and merge share: the template, the destination, tag values and where to write.
struct TargetOptions {
    std::string Template;
    std::string Dest;
    std::vector<std::string> Tags;
    std::optional<std::string> Out;
};

struct CopyOptions : TargetOptions {
    std::vector<CopyStep> Steps;
    std::optional<std::string> Project;
};

struct MergeOptions : TargetOptions {
    std::string From;
    std::string Into;
};

const char* KindOf(const clsTemplateTag& tag) {
    if (IsBuiltInTag(tag)) {
        return "builtin";
    }
    return tag.IsControlTag ? "control" : "text";
}

int ListTags(const TagsOptions& options, CommandContext& context) {
    clsTemplate engine;
    context.doing = "reading the template " + options.Template;
    engine.OpenFile(options.Template);
    context.doing = "writing standard output";
    auto& out = context.streams.out;
    for (const auto& tag : *engine.Tags()) {
        out << tag->TagName << '\t' << tag->TagValue << '\t' << KindOf(*tag) << '\n';
    }
    out << std::flush;
    return ExitOk;
}

struct TagAssignment {
    std::string Name;
    std::string Value;
};

// "NAME=VALUE" for each --tag, checked before any file is read.
std::vector<TagAssignment> ParseTags(const TargetOptions& options) {
    std::vector<TagAssignment> assignments;
    for (const auto& assignment : options.Tags) {
        const auto equals = assignment.find('=');
        if (equals == std::string::npos) {
            throw UsageError("--tag " + assignment + ": expected NAME=VALUE");
        }
        TagAssignment parsed{assignment.substr(0, equals), assignment.substr(equals + 1)};
        if (!IsTagValueOfOneLine(parsed.Value)) {
            throw UsageError("--tag " + parsed.Name +
                             ": the value holds a line break (carriage return or line feed), "
                             "which would start new lines in the module");
        }
        assignments.push_back(std::move(parsed));
    }
    return assignments;
}

// What copy and merge check before they touch any file.
std::vector<TagAssignment> CheckTargetOptions(const TargetOptions& options) {
    CheckOutputName(options.Out);
    CheckPinnedClock();
    return ParseTags(options);
}

// Opens the template and the destination and gives the tags their values.
void Prepare(clsTemplate& engine, const TargetOptions& options,
             const std::vector<TagAssignment>& assignments, CommandContext& context) {
    context.doing = "reading the template " + options.Template;
    engine.OpenFile(options.Template);
    context.doing = "reading the destination " + options.Dest;
    engine.DestModule()->OpenFile(options.Dest);
    for (const auto& assignment : assignments) {
        const auto tag = engine.Tags()->Tag(assignment.Name);
        if (!tag) {
            throw UsageError("--tag " + assignment.Name + "=" + assignment.Value + ": " +
                             options.Template + " has no tag " + assignment.Name);
        }
        tag->TagValue = assignment.Value;
    }
}

int Copy(const CopyOptions& options, CommandContext& context) {
    const auto assignments = CheckTargetOptions(options);
    const Target target(context, options.Dest, options.Out);
    clsTemplate engine;
    Prepare(engine, options, assignments, context);
    std::shared_ptr<headless::HostProject> project;
    if (options.Project) {
        context.doing = "reading the project " + *options.Project;
        project = std::make_shared<headless::HostProject>(*options.Project);
        engine.gActiveProject = project;
    }
    std::ostream& report = ReportStream(options.Out, context.streams);
    const std::string into = " from " + options.Template + " into " + options.Dest;
    for (const auto& step : options.Steps) {
        switch (step.What) {
        case CopyStep::Kind::Procedure: {
            // The engine takes the name of the declarations section for the section itself.
            if (step.Name == DeclarationsSection) {
                context.doing = "merging the declarations" + into;
                engine.InsertProcedure(step.Name);
                report << "Merged the declarations\n";
                break;
            }
            context.doing = "copying the procedure " + step.Name + into;
            const auto& procedures = *engine.DestModule()->Procedures;
            const auto before = procedures.Count();
            engine.InsertProcedure(step.Name);
            // As it arrived: the new procedure is the destination's last.
            const auto copied =
                procedures.Count() > before ? procedures.Procedure(procedures.Count()) : nullptr;
            report << "Copied procedure " << (copied ? copied->DeclarationText : step.Name) << '\n';
            break;
        }
        case CopyStep::Kind::Declarations:
            context.doing = "merging the declarations" + into;
            engine.InsertProcedure(std::string(DeclarationsSection));
            report << "Merged the declarations\n";
            break;
        case CopyStep::Kind::Control: {
            context.doing = "copying the control " + step.Name + into;
            const auto tag = engine.Tags()->Tag(step.Name);
            engine.InsertControl(step.Name);
            report << "Copied control " << step.Name;
            if (tag && tag->TagValue != step.Name) {
                report << " as " << tag->TagValue;
            }
            report << '\n';
            break;
        }
        }
    }
    if (project) {
        for (const auto& progId : project->ToolboxProgIDs()) {
            report << "Added " << progId << " to the toolbox of " << project->ProjectName() << '\n';
        }
    }
    target.Write(*engine.DestModule(), report);
    return ExitOk;
}

int MergeStatements(const MergeOptions& options, CommandContext& context) {
    const auto assignments = CheckTargetOptions(options);
    const Target target(context, options.Dest, options.Out);
    clsTemplate engine;
    Prepare(engine, options, assignments, context);
    context.doing = "merging " + options.From + " from " + options.Template + " into " +
                    options.Into + " of " + options.Dest;
    engine.InsertStatements(options.From, options.Into);
    std::ostream& report = ReportStream(options.Out, context.streams);
    report << "Merged " << options.From << " into " << options.Into << '\n';
    target.Write(*engine.DestModule(), report);
    return ExitOk;
}

void AddTargetOptions(CLI::App& command, TargetOptions& options) {
    command.add_option("TEMPLATE", options.Template, "The template module")->required();
    command.add_option("DEST", options.Dest, "The module that receives the copies")->required();
    command.add_option("--tag", options.Tags, "A tag's value (repeatable)")
        ->type_name("NAME=VALUE");
    command.add_option("-o", options.Out,
                       "Where to write the module (\"-\": standard output; default: DEST itself)");
}

void AddTagsCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<TagsOptions>();
    auto* command = app.add_subcommand(
        "tags", "List a template's tags: name, value and kind (builtin, control or text).");
    command->add_option("TEMPLATE", options->Template, "The template module")->required();
    command->callback([options, &context] { context.exitCode = ListTags(*options, context); });
}

void AddCopyCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<CopyOptions>();
    auto* command = app.add_subcommand(
        "copy", "Copy procedures, the declarations and controls from a template into a module, "
                "in the order given.");
    AddTargetOptions(*command, *options);
    const auto step = [options](CopyStep::Kind kind) {
        return [options, kind](const std::string& name) {
            options->Steps.push_back({kind, name});
        };
    };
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
        if (options->Steps.empty()) {
            throw UsageError("copy: nothing to copy (--procedure, --declarations or --control)");
        }
        context.exitCode = Copy(*options, context);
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
    command->callback(
        [options, &context] { context.exitCode = MergeStatements(*options, context); });
}

} // namespace

void AddTemplateCommands(CLI::App& app, CommandContext& context) {
    AddTagsCommand(app, context);
    AddCopyCommand(app, context);
    AddMergeCommand(app, context);
}

} // namespace zelvo::cli
