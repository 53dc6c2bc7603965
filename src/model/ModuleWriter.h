#pragma once

#include "model/ModuleLayout.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::vbrt {
class LineSource;
class LineSink;
} // namespace zelvo::vbrt

namespace zelvo {

// Told where the parts it asks about begin in the text a module writer writes.
class PartStarts {
public:
    // Whether this part's place is wanted: a statement, or a procedure's declaration line.
    virtual bool Wants(const void* part) const = 0;
    // The part's first byte is the next byte passed on to the sink's byte sink.
    virtual void Starts(const void* part) = 0;

protected:
    ~PartStarts() = default;
};

// Writes a module's parts to a sink in one layout. In the kept layout every part whose span in
// the text the module was read from still reads as the part is now goes out as those bytes;
// every other part goes out in the described layout, its lines ended with the file's own line
// end (that of its first line), which the sink takes for the time of the write.
class ModuleWriter {
public:
    // `text` is what the module was read from; none for a module made in memory. `starts`, when
    // given, is told where the parts it wants begin.
    ModuleWriter(vbrt::LineSink& sink, ModuleLayout layout, std::shared_ptr<const std::string> text,
                 PartStarts* starts = nullptr);
    ~ModuleWriter();
    ModuleWriter(const ModuleWriter&) = delete;
    ModuleWriter& operator=(const ModuleWriter&) = delete;

    bool KeepsLayout() const { return text_ != nullptr; }

    // A part (a statement, a procedure's declaration line) is written next, kept or anew.
    void Begins(const void* part);

    // The sink for lines in the described layout. A kept last line that the file left without a
    // line end first gets one, so that nothing written after it joins it.
    vbrt::LineSink& Described();

    // The kept line of a one-line span, without its line end; none in the described layout, for
    // an empty span and for one that is not in the text.
    std::optional<std::string_view> KeptLine(TextSpan span) const;
    // The kept lines of a span, to read them again; none where KeptLine gives none.
    std::optional<vbrt::LineSource> KeptLines(TextSpan span) const;

    // Writes a span's bytes when there are some to keep; false (nothing written) where
    // KeptLine gives none.
    bool Keep(TextSpan span);
    // The same for a span of `text`, which need not be the text kept: false for any other.
    bool Keep(const std::shared_ptr<const std::string>& text, TextSpan span) {
        return text == text_ && Keep(span);
    }
    // The blank lines that end the text after the part kept last: those of a header block that
    // the file ends in.
    void KeepBlankLinesToEnd();

    // A new part is set off from the kept part after it by one empty line: once one is written,
    // the next part kept (at `next`) gets an empty line before it unless its text begins with one.
    void EndNewPart() { newPartEnded_ = KeepsLayout(); }
    void SetOffFromNewPart(TextSpan next);

    // Whether a part kept comes with the blank lines that stood between the part kept last and
    // it: so do the parts of the header blocks, whose blank lines the reader drops as carrying
    // nothing.
    enum class BlankLinesBefore : bool { Dropped, Kept };

    // A part of one line: kept when `unchanged` says that its kept line reads as the part is
    // now, else written by `write` to the described sink.
    template <class Unchanged, class Write>
    void WriteLine(TextSpan span, Unchanged unchanged, Write write,
                   BlankLinesBefore blanks = BlankLinesBefore::Dropped) {
        if (const auto line = KeptLine(span); line && unchanged(*line)) {
            if (blanks == BlankLinesBefore::Kept) {
                KeepBlankLinesUpTo(span.Start);
            }
            Keep(span);
        } else {
            write(Described());
        }
    }

private:
    std::string_view KeptBytes(TextSpan span) const;
    void KeepBlankLinesUpTo(std::size_t end);
    void EndOpenLine();

    vbrt::LineSink& sink_;
    std::shared_ptr<const std::string> text_; // none in the described layout
    std::string_view lineEnd_;
    std::size_t keptEnd_ = 0; // where the part kept last ended in text_
    bool open_ = false;       // the bytes kept last ended without a line end
    bool newPartEnded_ = false;
    PartStarts* starts_ = nullptr;
};

} // namespace zelvo
