#include "cli/GenerateCommand.h"

#include "addin/clsPFInterface.h"
#include "cli/Arguments.h"
#include "cli/JsonReport.h"
#include "cli/Target.h"
#include "cli/UnifiedDiff.h"
#include "formgen/frmDesigner.h"
#include "headless/HostProject.h"
#include "model/clsModule.h"
#include "platform/App.h"
#include "template/clsTemplate.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zelvo::cli {

namespace {

// Filled by the parser and read when the callback runs. The optional fields tell an option left
// out from one given a value: without Out the name is derived, without Project no project is read.
struct GenerateOptions {
    std::string Class;
    bool List = false;
    bool Json = false;
    std::vector<std::string> Properties;
    std::vector<std::string> Methods;
    bool All = false;
    std::optional<std::string> Out;
    bool Force = false;
    bool Diff = false;
    std::optional<std::string> Project;
    std::optional<std::string> Template;
};

// The window with its template form and the class read, as the adapter opens it.
void OpenDesigner(frmDesigner& designer, const GenerateOptions& options, CommandContext& context) {
    context.doing = "reading the template form " +
                    options.Template.value_or("in the add-in's folder " + App().Path());
    clsPFInterface::InitForm(designer, options.Template);
    context.doing = "reading the class module " + options.Class;
    designer.OpenSourceClass(options.Class);
    // The members are found and shown in the class's code page.
    vbrt::SetRunCodePage(vbrt::Required(designer.SourceClass).TextCodePage);
    // The window lists nothing for such a file; a command that did would tell of a class "".
    if (!vbrt::Required(designer.SourceClass).Initialized()) {
        throw NotAModuleRefusal(options.Class);
    }
    context.doing = "naming the form after the class module " + options.Class +
                    ", whose VB_Name \"" + vbrt::AnsiToUtf8(designer.SourceClassName) +
                    "\" must be a valid name (letters, digits and \"_\", a " +
                    "letter first, at most " + std::to_string(frmDesigner::MaxClassNameLength) +
                    " characters)";
    designer.CheckSourceClassName();
}

// The entries of a list, in its order.
std::vector<std::string> EntriesOf(const ListBox& list) {
    std::vector<std::string> entries;
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        entries.push_back(list.List(i));
    }
    return entries;
}

// "Name As PFGenString (get, let)": the member, the control that shows it, what the form does
// with it.
void PrintProperty(const clsPublicProperty& property, std::ostream& out) {
    out << "  " << vbrt::AnsiToUtf8(property.VariableName) << " As "
        << vbrt::AnsiToUtf8(property.ControlName) << " (";
    const char* separator = "";
    for (const auto& [can, word] :
         {std::pair{property.CanGet, "get"}, {property.CanLet, "let"}, {property.CanSet, "set"}}) {
        if (can) {
            out << separator << word;
            separator = ", ";
        }
    }
    out << ")\n";
}

// "Deposit(Amount As PFGenNum)", "Total() As PFGenNum".
void PrintMethod(const clsPublicMethod& method, std::ostream& out) {
    out << "  " << vbrt::AnsiToUtf8(method.MethodName) << '(';
    const char* separator = "";
    for (const auto& argument : method.colArgs) {
        out << separator << vbrt::AnsiToUtf8(argument->VariableName) << " As "
            << vbrt::AnsiToUtf8(argument->ControlName);
        separator = ", ";
    }
    out << ')';
    if (!method.ReturnControlName.empty()) {
        out << " As " << vbrt::AnsiToUtf8(method.ReturnControlName);
    }
    out << '\n';
}

void PrintListText(const frmDesigner& designer, std::ostream& out) {
    const auto properties = EntriesOf(designer.lstSourceProp);
    out << "Properties of " << vbrt::AnsiToUtf8(designer.SourceClassName) << ":\n";
    for (const auto& name : properties) {
        PrintProperty(vbrt::Required(designer.ListedProperty(name)), out);
    }
    if (properties.empty()) {
        out << "  (none)\n";
    }
    const auto methods = EntriesOf(designer.lstSourceMeth);
    out << "Methods of " << vbrt::AnsiToUtf8(designer.SourceClassName) << ":\n";
    for (const auto& name : methods) {
        PrintMethod(vbrt::Required(designer.ListedMethod(name)), out);
    }
    if (methods.empty()) {
        out << "  (none)\n";
    }
}

void RecordListJson(const frmDesigner& designer, JsonReport& json) {
    using Json = JsonReport::Json;
    const auto text = [](std::string_view shown) {
        return JsonReport::Text(shown);
    };
    for (const auto& name : EntriesOf(designer.lstSourceProp)) {
        const auto listed = designer.ListedProperty(name);
        const auto& property = vbrt::Required(listed);
        json.Append("properties", {{"name", text(property.VariableName)},
                                   {"control", text(property.ControlName)},
                                   {"get", property.CanGet},
                                   {"let", property.CanLet},
                                   {"set", property.CanSet}});
    }
    for (const auto& name : EntriesOf(designer.lstSourceMeth)) {
        const auto listed = designer.ListedMethod(name);
        const auto& method = vbrt::Required(listed);
        Json arguments = Json::array();
        for (const auto& argument : method.colArgs) {
            arguments.push_back(
                {{"name", text(argument->VariableName)}, {"control", text(argument->ControlName)}});
        }
        json.Append("methods", {{"name", text(method.MethodName)},
                                {"returns", text(method.ReturnControlName)},
                                {"arguments", std::move(arguments)}});
    }
    json.Set("class", text(designer.SourceClassName));
}

int List(const GenerateOptions& options, CommandContext& context, JsonReport& json) {
    frmDesigner designer;
    OpenDesigner(designer, options, context);
    context.doing = "writing standard output";
    RecordListJson(designer, json);
    auto& out = json.Lines(context.streams.out);
    PrintListText(designer, out);
    out << std::flush;
    return ExitOk;
}

// Selects the entries of the available list that the names give, letter case ignored; a name
// the list lacks is a usage error that names it.
void SelectNamed(ListBox& available, const std::vector<std::string>& names, std::string_view option,
                 const std::string& className) {
    for (const auto& name : names) {
        std::int16_t i = 0;
        const std::string member =
            ArgumentIn(vbrt::ActiveCodePage(), name, std::string(option) + " " + name);
        while (i < available.ListCount() && !vbrt::EqualsAnyCase(available.List(i), member)) {
            ++i;
        }
        if (i == available.ListCount()) {
            throw UsageError(std::string(option) + " " + name + ": " + vbrt::AnsiToUtf8(className) +
                             " lists no such member (--list shows what it lists)");
        }
        available.Selected(i, true);
    }
}

// Moves the members to generate into the selected lists with the window's buttons; the lists
// keep them in their order, which is the order of generation.
void ChooseMembers(frmDesigner& designer, const GenerateOptions& options) {
    // The parser lets --all stand only without --property and --method, so no names are lost by
    // returning here.
    if (options.All) {
        designer.btnAddAll_Click();
        designer.btnAddAllMeth_Click();
        return;
    }
    // Both lists are searched before a button moves anything, so an unknown method name stops the
    // run with no member moved, even when every property name was found.
    SelectNamed(designer.lstSourceProp, options.Properties, "--property", designer.SourceClassName);
    SelectNamed(designer.lstSourceMeth, options.Methods, "--method", designer.SourceClassName);
    // The button is pressed only when names were given to mark entries; with neither option,
    // nothing is moved here.
    if (!options.Properties.empty()) {
        designer.btnAddOne_Click();
    }
    if (!options.Methods.empty()) {
        designer.btnAddOneMeth_Click();
    }
}

// "frm" + the class's name + ".frm", in the class module's folder: the name the form has.
std::string DefaultOut(const std::string& classFile, const std::string& className) {
    return vbrt::JoinPath(vbrt::FolderOf(classFile), std::string(frmDesigner::FormNamePrefix) +
                                                         vbrt::AnsiToUtf8(className) + ".frm");
}

// What a path held before the form was written there, to put back when the project cannot take
// the form: a run that fails leaves no file behind.
struct FormerFile {
    // The two fields tell three cases apart: Bytes set is a regular file, Existed alone is
    // something else such as a folder, and neither is a path where nothing was found.
    bool Existed = false;
    std::optional<std::string> Bytes; // those of a regular file
};

// Must run before the form is written, since it reads what the write replaces. An error raised by
// the read ends the run while the path is still untouched.
FormerFile Remember(const std::string& path, CommandContext& context) {
    context.doing = "reading " + path;
    std::error_code failed;
    FormerFile former;
    former.Existed = std::filesystem::exists(path, failed);
    if (std::filesystem::is_regular_file(path, failed)) {
        former.Bytes = vbrt::ReadWholeFile(path);
    }
    return former;
}

// Undoes the write according to what Remember found: old bytes go back, a new file is removed, and
// a path that existed without being a regular file is left alone.
void PutBack(const std::string& path, const FormerFile& former) {
    if (former.Bytes) {
        // This runs while another error is being handled, so a failure to restore is swallowed;
        // otherwise it would take the place of the error that the user needs to see.
        vbrt::SwallowAll([&] { vbrt::ReplaceFile(path, *former.Bytes); });
    } else if (!former.Existed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

// Adds the written form to the project as the Yes answer does; when the project cannot take it,
// the form written is taken back and the error goes on.
void JoinProject(headless::HostProject& project, const std::string& form, const FormerFile& former,
                 CommandContext& context) {
    context.doing = "adding " + form + " to the project " + project.FileName();
    try {
        project.AddFile(form);
    } catch (...) {
        PutBack(form, former);
        throw;
    }
}

// The members generated, in their order, and the classes that the project's toolbox received.
void ReportGenerated(const frmDesigner& designer, const headless::HostProject* project,
                     std::ostream& report) {
    report << "Generated a form for " << vbrt::AnsiToUtf8(designer.SourceClassName) << '\n';
    for (const auto& name : EntriesOf(designer.lstSelectedProp)) {
        report << "Property " << vbrt::AnsiToUtf8(name) << '\n';
    }
    for (const auto& name : EntriesOf(designer.lstSelectedMeth)) {
        report << "Method " << vbrt::AnsiToUtf8(name) << '\n';
    }
    if (project) {
        for (const auto& progId : project->ToolboxProgIDs()) {
            report << "Added " << progId << " to the toolbox of "
                   << vbrt::AnsiToUtf8(project->ProjectName()) << '\n';
        }
    }
}

// Whether generating the form for the members selected overflows the 16-bit positions of a
// container. Any other failure is no overflow.
bool Overflows(frmDesigner& designer) {
    try {
        designer.GenerateForm();
    } catch (const vbrt::Error& error) {
        return error.Number == vbrt::err::Overflow;
    }
    return false;
}

// Whether a form for the first `count` of the listed members fits, with the properties given
// (a trial window of its own, as the command opens it).
bool FirstFit(const GenerateOptions& options, CommandContext& context,
              std::vector<std::string> properties, std::vector<std::string> methods) {
    GenerateOptions trial = options;
    trial.All = false;
    trial.Properties = std::move(properties);
    trial.Methods = std::move(methods);
    frmDesigner designer;
    OpenDesigner(designer, trial, context);
    ChooseMembers(designer, trial);
    return !Overflows(designer);
}

// "at most N of the M selected methods fit on one form": the longest run of the selected members
// from the first that fits. Properties fill their container before any method is placed, so
// when they alone overflow it is they that do not fit; otherwise the methods, with all the
// properties.
std::string HowManyFit(const frmDesigner& designer, const GenerateOptions& options,
                       CommandContext& context) {
    const std::string doing = context.doing;
    const auto properties = EntriesOf(designer.lstSelectedProp);
    const auto methods = EntriesOf(designer.lstSelectedMeth);
    const bool propertiesOverflow = !FirstFit(options, context, properties, {});
    const auto& members = propertiesOverflow ? properties : methods;
    const auto fits = [&](std::size_t count) {
        const std::vector<std::string> first(members.begin(),
                                             members.begin() + static_cast<std::ptrdiff_t>(count));
        return propertiesOverflow ? FirstFit(options, context, first, {})
                                  : FirstFit(options, context, properties, first);
    };
    // More members never take less room: the largest count that fits is found by halving.
    std::size_t fit = 0;
    std::size_t overflow = members.size();
    while (overflow - fit > 1) {
        const std::size_t middle = fit + (overflow - fit) / 2;
        (fits(middle) ? fit : overflow) = middle;
    }
    context.doing = doing;
    return "at most " + std::to_string(fit) + " of the " + std::to_string(members.size()) +
           " selected " + (propertiesOverflow ? "properties" : "methods") + " fit on one form";
}

// `the method Total collides with "TotalReturn"`.
std::string ClashText(const frmDesigner::MemberClash& clash) {
    return std::string("the ") + (clash.IsMethod ? "method " : "property ") +
           vbrt::AnsiToUtf8(clash.Member) + " collides with \"" + vbrt::AnsiToUtf8(clash.Name) +
           "\"";
}

// Generates the form; when that is refused, the line after the reporter's says what stopped it.
void GenerateForm(frmDesigner& designer, const GenerateOptions& options, CommandContext& context) {
    try {
        designer.GenerateForm();
    } catch (const vbrt::Error& error) {
        if (error.Number == vbrt::err::AlreadyThere && designer.LastClash) {
            context.doing += ": " + ClashText(*designer.LastClash);
        } else if (error.Number == vbrt::err::Overflow) {
            context.doing += ": " + HowManyFit(designer, options, context);
        }
        throw;
    }
}

int Generate(const GenerateOptions& options, CommandContext& context) {
    CheckOutputName(options.Out);
    if (options.Project && options.Out == "-") {
        throw UsageError("--project: the form joins a project only as a file, not with -o -");
    }
    if (options.Diff && options.Out == "-") {
        throw UsageError("--diff: compares with the file that would be written; -o - names none");
    }
    frmDesigner designer;
    OpenDesigner(designer, options, context);
    ChooseMembers(designer, options);

    const std::string written =
        options.Out.value_or(DefaultOut(options.Class, designer.SourceClassName));
    const Target target(context, written, options.Out == "-" ? options.Out : std::nullopt);
    target.CheckIsNoInput(
        {{"the class module", options.Class},
         {"the template form", vbrt::Required(designer.Template).SourceModule()->FileName},
         {"the project", ProjectFileOf(options.Project)}});
    std::error_code failed;
    if (!target.ToStandardOutput() && !options.Force && std::filesystem::exists(written, failed)) {
        throw Refusal(written + ": the file exists; nothing written (--force overwrites it)");
    }
    std::shared_ptr<headless::HostProject> project;
    if (options.Project) {
        context.doing = "reading the project " + *options.Project;
        project = std::make_shared<headless::HostProject>(*options.Project);
        vbrt::Required(designer.Template).gActiveProject = project;
    }
    context.doing =
        designer.SourceClassName.empty()
            ? "generating the form from " + options.Class + ": the class has no VB_Name attribute"
            : "generating the form for " + vbrt::AnsiToUtf8(designer.SourceClassName) + " from " +
                  options.Class;
    GenerateForm(designer, options, context);

    // What was done is told once all of it is done: a run that fails reports only the failure.
    std::ostringstream done;
    ReportGenerated(designer, project.get(), done);
    if (options.Diff) {
        context.doing = "reading " + written;
        auto& module = *vbrt::Required(designer.Template).DestModule();
        DiffOfWrite(
            context.streams.out, written,
            [&module](vbrt::ByteSink& text) { module.SaveText(text); }, module.Text());
        context.streams.out << std::flush;
        context.streams.err << done.str() << std::flush;
        return ExitOk;
    }
    const FormerFile former = project ? Remember(written, context) : FormerFile{};
    target.Write(*vbrt::Required(designer.Template).DestModule(), done);
    if (project) {
        JoinProject(*project, written, former, context);
        done << "Added " << written << " to the project " << project->FileName() << '\n';
    }
    ReportStream(options.Out, context.streams) << done.str() << std::flush;
    return ExitOk;
}

} // namespace

void AddGenerateCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<GenerateOptions>();
    auto* command = app.add_subcommand(
        "generate", "Generate a form module that shows and calls a class module's properties "
                    "and methods, from the form generator's template form; or list them.");
    command->add_option("CLASS", options->Class, "The class module")->required();
    auto* list = command->add_flag(
        "--list", options->List,
        "Print the properties and methods that a form can show, and write nothing");
    command->add_flag("--json", options->Json, "With --list: print one JSON object")->needs(list);
    // One name per occurrence, so that a name never swallows CLASS after it.
    auto* property = command
                         ->add_option("--property", options->Properties,
                                      "A property to show, as --list names it (repeatable)")
                         ->allow_extra_args(false)
                         ->type_name("NAME");
    auto* method = command
                       ->add_option("--method", options->Methods,
                                    "A method to call, as --list names it (repeatable)")
                       ->allow_extra_args(false)
                       ->type_name("NAME");
    auto* all = command->add_flag("--all", options->All, "Every property and method listed")
                    ->excludes(property)
                    ->excludes(method);
    auto* out = command->add_option(
        "-o", options->Out,
        "Where to write the form (\"-\": standard output; default: frm + the class's name + "
        ".frm in the class module's folder)");
    auto* force = command->add_flag("--force", options->Force, "Overwrite an existing file");
    auto* project = command->add_option("--project", options->Project,
                                        "A project file (.vbp) that the written form joins");
    auto* diff = command
                     ->add_flag("--diff", options->Diff,
                                "Write nothing; print what writing the form would change, as a "
                                "unified diff")
                     ->excludes(project);
    command->add_option("--template", options->Template,
                        "The template form (default: pfzsrc.frm in the add-in's folder)");
    for (auto* generating : {property, method, all, out, force, project, diff}) {
        list->excludes(generating);
    }
    command->callback([options, &context] {
        if (!options->List) {
            context.exitCode = Generate(*options, context);
            return;
        }
        JsonReport report("generate", options->Json,
                          {{"class", nullptr},
                           {"properties", JsonReport::Json::array()},
                           {"methods", JsonReport::Json::array()}});
        context.exitCode = report.Run(context, [&] { return List(*options, context, report); });
    });
}

} // namespace zelvo::cli
