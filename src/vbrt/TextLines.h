#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::vbrt {

// The lines of a small text file that the system changes a line or two of (a project file, a
// settings file), each kept with the line end it has, so that the text written back holds every
// line not changed byte for byte. Lines are split as LineSource splits them.
class TextLines {
public:
    explicit TextLines(std::string text);

    std::size_t Count() const { return lines_.size(); }
    // The text of the line at that position (from 0), without its line end.
    const std::string& Line(std::size_t index) const { return lines_[index].text; }
    // Gives the line at that position new text; its line end stays.
    void Replace(std::size_t index, std::string text);
    // Inserts a line before the one at that position (Count(): after the last line), ended with
    // the file's own line end.
    void Insert(std::size_t index, std::string text);
    // Every line followed by its line end.
    std::string Text() const;

private:
    struct Ended {
        std::string text;
        std::string_view end; // "\r\n", "\n", "\r", or none for a last line without one
    };
    std::vector<Ended> lines_;
    // The end of the file's first ended line; CRLF, the environment's own, for a file without.
    std::string_view newEnd_ = "\r\n";
};

} // namespace zelvo::vbrt
