#pragma once

#include <cstddef>
#include <string_view>

namespace zelvo::vbrt {
class LineSource;
} // namespace zelvo::vbrt

namespace zelvo {

class clsControl;

// Each level of the control tree indents its lines three blanks further.
inline constexpr std::size_t IndentStep = 3;

// The lines that open and close a block of a form's control tree: "Begin ..." (also
// "BeginProperty"; a control named cmdSend opens nothing) and "End" or "EndProperty", any case,
// blanks around them not counting.
bool IsOpeningLine(std::string_view line);
bool IsClosingLine(std::string_view line);

// A line between a version 5.00 form's version line and its block that names a control library
// the form uses (`Object = "{GUID}#2.0#0"; "MSCOMCTL.OCX"`): the word Object and an equals sign,
// any case, blanks around them not counting.
bool IsObjectLine(std::string_view line);

// Where the body of a form's block (the lines after its opening line) ends, and whether the
// described layout writes that body as it stands.
struct BlockBodyLines {
    // Where the block's closing line starts; npos when the text ends before it.
    std::size_t Closing = std::string_view::npos;
    bool AsDescribed = false;
};

// Takes a form's block from the line after its opening line up to and with its closing line, or
// to the end of the source: ReadBlockBody puts its property lines and child blocks into `form`
// in file order; PassBlockBody builds nothing, raises the same errors (an opening line without a
// blank after its type, a tree nested deeper than the reader takes) and tells where the lines are.
void ReadBlockBody(clsControl& form, vbrt::LineSource& source);
BlockBodyLines PassBlockBody(vbrt::LineSource& source);

} // namespace zelvo
