#include "cli/TemplateCommands.h"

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

int ListTags(const TagsOptions& options, Streams streams) {
    clsTemplate engine;
    engine.OpenFile(options.Template);
    for (const auto& tag : *engine.Tags()) {
        streams.out << tag->TagName << '\t' << tag->TagValue << '\t' << KindOf(*tag) << '\n';
    }
    streams.out << std::flush;
    return ExitOk;
}

// Opens the template and the destination and gives the tags their values ("NAME=VALUE").
void Prepare(clsTemplate& engine, const TargetOptions& options) {
    engine.OpenFile(options.Template);
    engine.DestModule()->OpenFile(options.Dest);
    for (const auto& assignment : options.Tags) {
        const auto equals = assignment.find('=');
        if (equals == std::string::npos) {
            throw UsageError("--tag " + assignment + ": expected NAME=VALUE");
        }
        const auto tag = engine.Tags()->Tag(assignment.substr(0, equals));
        if (!tag) {
            throw UsageError("--tag " + assignment + ": " + options.Template + " has no tag " +
                             assignment.substr(0, equals));
        }
        tag->TagValue = assignment.substr(equals + 1);
    }
}

// Writes the destination where the options say: OUT, "-" for standard output, else DEST.
void Save(clsTemplate& engine, const TargetOptions& options, Streams streams,
          std::ostream& report) {
    auto& dest = *engine.DestModule();
    if (options.Out && *options.Out == "-") {
        streams.out << dest.SaveText() << std::flush;
        return;
    }
    dest.SaveFile(options.Out.value_or(options.Dest));
    report << "Wrote " << dest.FileName << '\n';
}

// What the command did goes to standard error when the module itself goes to standard output.
std::ostream& ReportStream(const TargetOptions& options, Streams streams) {
    return options.Out && *options.Out == "-" ? streams.err : streams.out;
}

int Copy(const CopyOptions& options, Streams streams) {
    clsTemplate engine;
    Prepare(engine, options);
    std::shared_ptr<headless::HostProject> project;
    if (options.Project) {
        project = std::make_shared<headless::HostProject>(*options.Project);
        engine.gActiveProject = project;
    }
    std::ostream& report = ReportStream(options, streams);
    for (const auto& step : options.Steps) {
        switch (step.What) {
        case CopyStep::Kind::Procedure: {
            engine.InsertProcedure(step.Name);
            // As it arrived: the new procedure is the destination's last.
            const auto& procedures = *engine.DestModule()->Procedures;
            report << "Copied procedure "
                   << procedures.Procedure(procedures.Count())->DeclarationText << '\n';
            break;
        }
        case CopyStep::Kind::Declarations:
            engine.InsertProcedure(std::string(DeclarationsSection));
            report << "Merged the declarations\n";
            break;
        case CopyStep::Kind::Control: {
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
    Save(engine, options, streams, report);
    return ExitOk;
}

int MergeStatements(const MergeOptions& options, Streams streams) {
    clsTemplate engine;
    Prepare(engine, options);
    engine.InsertStatements(options.From, options.Into);
    std::ostream& report = ReportStream(options, streams);
    report << "Merged " << options.From << " into " << options.Into << '\n';
    Save(engine, options, streams, report);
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
    command->callback(
        [options, &context] { context.exitCode = ListTags(*options, context.streams); });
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
        context.exitCode = Copy(*options, context.streams);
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
        [options, &context] { context.exitCode = MergeStatements(*options, context.streams); });
}

} // namespace

void AddTemplateCommands(CLI::App& app, CommandContext& context) {
    AddTagsCommand(app, context);
    AddCopyCommand(app, context);
    AddMergeCommand(app, context);
}

} // namespace zelvo::cli
