#include "cli/ModuleCommands.h"

#include "cli/JsonReport.h"
#include "cli/ModelPrinter.h"
#include "cli/Output.h"
#include "cli/Target.h"
#include "model/clsModule.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace zelvo::cli {

namespace {

struct RoundtripOptions {
    std::string In;
    std::optional<std::string> Out;
    bool KeepLayout = false;
};

struct ShowOptions {
    std::string In;
    bool Json = false;
    bool Rebuild = false;
};

int Roundtrip(const RoundtripOptions& options, CommandContext& context) {
    const Target target(context, options.In, options.Out);
    const auto module = std::make_shared<clsModule>();
    context.doing = "reading the module " + options.In;
    module->OpenFile(options.In);
    // Writing an uninitialised module would replace the file with an empty skeleton.
    if (!module->Initialized()) {
        throw NotAModuleRefusal(options.In);
    }
    target.Write(*module, context.streams.out, LayoutOf(options.KeepLayout));
    KeepUntilExit(module);
    return ExitOk;
}

// The model of a module that holds nothing: what show's JSON says until the module is read.
std::string EmptyModelJson() {
    clsModule empty;
    std::ostringstream out;
    WriteJson(empty, false, out);
    return std::move(out).str();
}

int Show(const ShowOptions& options, CommandContext& context, JsonReport& json) {
    // Each part is parsed as it is shown, and what is shown is held back until the last one
    // is: a module that fails to parse part way shows its error alone.
    context.doing = "writing standard output";
    const auto held = std::make_shared<HeldOutput>();
    const auto read = std::make_shared<clsModule>();
    clsModule& module = *read;
    context.doing = "reading the module " + options.In;
    module.OpenFile(options.In);
    vbrt::SetRunCodePage(module.TextCodePage);
    std::ostream shown(held.get());
    if (options.Json) {
        WriteJson(module, options.Rebuild, shown);
    } else {
        PrintOutline(module, options.Rebuild, shown);
    }
    context.doing = "writing standard output";
    held->Complete();
    KeepUntilExit(read);
    if (options.Json) {
        json.Render(held);
        return ExitOk;
    }
    held->CopyTo(context.streams.out, 0, held->Size());
    context.streams.out << std::flush;
    return ExitOk;
}

} // namespace

void AddModuleCommands(CLI::App& app, CommandContext& context) {
    auto roundtrip = std::make_shared<RoundtripOptions>();
    auto* roundtripCommand =
        app.add_subcommand("roundtrip", "Read a form or class module and write it back.");
    roundtripCommand->add_option("IN", roundtrip->In, "The module file to read")->required();
    roundtripCommand->add_option("-o", roundtrip->Out,
                                 "Where to write it (\"-\": standard output; default: IN itself)");
    AddKeepLayoutFlag(*roundtripCommand, roundtrip->KeepLayout);
    roundtripCommand->callback([roundtrip, &context] {
        CheckOutputName(roundtrip->Out);
        context.exitCode = Roundtrip(*roundtrip, context);
    });

    auto show = std::make_shared<ShowOptions>();
    auto* showCommand = app.add_subcommand("show", "Print the parsed model of a module.");
    showCommand->add_option("IN", show->In, "The module file to read")->required();
    showCommand->add_flag("--json", show->Json, "Print one JSON object instead of an outline");
    showCommand->add_flag("--rebuild", show->Rebuild, "Rebuild the texts from the parsed parts");
    showCommand->callback([show, &context] {
        // Until the module is read, its members are those of a module that holds nothing.
        JsonReport report("show", show->Json, JsonReport::Json::object(),
                          show->Json ? EmptyModelJson() : std::string());
        context.exitCode = report.Run(context, [&] { return Show(*show, context, report); });
    });
}

} // namespace zelvo::cli
