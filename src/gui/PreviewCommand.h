#pragma once

#include <CLI/CLI.hpp>

#include "cli/Commands.h"

namespace zelvo::gui {

// "preview FORM -o OUT [--scale N]" writes the picture of a form module (DrawForm) as a PNG file
// (OUT "-": standard output), drawn on Qt's offscreen platform unless another one is set; the
// file written is locked from before the form is read to after it is written. A class module, or
// a module that holds no form, is refused as the reporter refuses it (1003).
void AddPreviewCommand(CLI::App& app, cli::CommandContext& context);

} // namespace zelvo::gui
