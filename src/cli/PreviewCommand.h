#pragma once

#include <functional>
#include <string>

#include "cli/Commands.h"

namespace zelvo {
class clsModule;
}

namespace zelvo::cli {

// What "preview" was asked for.
struct PreviewOptions {
    std::string Form;
    std::string Out;
    double Scale = 1;
};

// What runs the command once its options are read; answers the exit code.
using PreviewAction = std::function<int(const PreviewOptions&, CommandContext&)>;

// "preview FORM -o OUT [--scale N]" writes the picture of a form module as a PNG file (OUT "-":
// standard output). The command line knows its options; drawing needs the desktop toolkit,
// which only the program that draws loads, so what it does is given by the program.
void AddPreviewCommand(CLI::App& app, CommandContext& context, PreviewAction action);

// The form's picture at a scale, as the bytes of a PNG file.
using DrawPng = std::function<std::string(const clsModule& form, double scale)>;

// The preview as the drawing program does it: the file written is locked from before the form is
// read to after it is written.
int WritePreview(const PreviewOptions& options, CommandContext& context, const DrawPng& draw);

} // namespace zelvo::cli
