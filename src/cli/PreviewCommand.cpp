/*
 * Declares the "preview" subcommand and does its work once a drawing function is given.
 * WritePreview goes from lock to form to picture to output, and the whole picture is in memory
 * before its first byte is written, so a form that cannot be read or drawn ends the command with
 * no partial PNG.
 */
#include "cli/PreviewCommand.h"

#include <optional>
#include <ostream>

#include "model/clsModule.h"
#include "vbrt/FileLock.h"
#include "vbrt/TextFile.h"

namespace zelvo::cli {

namespace {

// A picture larger than this many times the form's size is of use to nobody.
constexpr double MaxScale = 8;

} // namespace

void AddPreviewCommand(CLI::App& app, CommandContext& context, PreviewAction action) {
    // CLI11 keeps references into the options and fills them after this function has returned; the
    // callback's copy of the pointer keeps them alive until then.
    auto options = std::make_shared<PreviewOptions>();
    auto* command = app.add_subcommand(
        "preview", "Draw a form module's window with its controls, as the form designer shows "
                   "it, into a PNG file.");
    command->add_option("FORM", options->Form, "The form module (.frm)")->required();
    command->add_option("-o", options->Out, "The PNG file to write (\"-\": standard output)")
        ->required();
    command
        ->add_option("--scale", options->Scale,
                     "Pixels per 15 twips (default 1: the form's size on a screen of its time)")
        ->check(Numbers(0, MaxScale));
    command->callback([options, &context, action = std::move(action)] {
        context.exitCode = action(*options, context);
    });
}

int WritePreview(const PreviewOptions& options, CommandContext& context, const DrawPng& draw) {
    CheckOutputName(options.Out);
    const bool toStandardOutput = options.Out == "-";
    std::optional<vbrt::FileLock> lock;
    if (!toStandardOutput) {
        context.doing = "locking " + options.Out;
        lock.emplace(options.Out);
        // With OUT naming the form itself, the picture would replace the source it was drawn from,
        // so this comes before the form is opened.
        CheckOutputIsNoInput(*lock, options.Out, {{"the form", options.Form}});
    }
    clsModule form;
    context.doing = "reading the form " + options.Form;
    form.OpenFile(options.Form);
    context.doing = "drawing the form " + options.Form;
    const std::string png = draw(form, options.Scale);
    if (toStandardOutput) {
        context.doing = "writing standard output";
        // No "Wrote" line here: it would end up among the bytes of the PNG.
        context.streams.out << png << std::flush;
        return ExitOk;
    }
    context.doing = "writing " + options.Out;
    vbrt::ReplaceFile(lock->Path(), png);
    context.streams.out << "Wrote " << options.Out << '\n';
    return ExitOk;
}

} // namespace zelvo::cli
