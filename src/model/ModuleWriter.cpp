#include "model/ModuleWriter.h"

#include "model/ModuleLines.h"
#include "vbrt/TextFile.h"

#include <utility>

namespace zelvo {

namespace {

bool EndsLine(std::string_view bytes) {
    return !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
}

} // namespace

ModuleWriter::ModuleWriter(vbrt::LineSink& sink, ModuleLayout layout,
                           std::shared_ptr<const std::string> text, PartStarts* starts)
    : sink_(sink), starts_(starts) {
    if (layout == ModuleLayout::Kept && text) {
        text_ = std::move(text);
        lineEnd_ = vbrt::FirstLineEnd(*text_);
        sink_.LineEnd(lineEnd_);
    }
}

ModuleWriter::~ModuleWriter() {
    sink_.LineEnd("\r\n");
}

vbrt::LineSink& ModuleWriter::Described() {
    EndOpenLine();
    return sink_;
}

void ModuleWriter::Begins(const void* part) {
    if (starts_ == nullptr || !starts_->Wants(part)) {
        return;
    }
    // Kept or written anew, the part's lines follow the end of the line kept last.
    EndOpenLine();
    sink_.Flush();
    starts_->Starts(part);
}

void ModuleWriter::EndOpenLine() {
    if (open_) {
        sink_.WriteLines(lineEnd_);
        open_ = false;
    }
}

std::string_view ModuleWriter::KeptBytes(TextSpan span) const {
    if (!text_ || span.Empty() || span.End() > text_->size()) {
        return {};
    }
    return std::string_view(*text_).substr(span.Start, span.Length);
}

std::optional<std::string_view> ModuleWriter::KeptLine(TextSpan span) const {
    const auto bytes = KeptBytes(span);
    if (bytes.empty()) {
        return std::nullopt;
    }
    return WithoutLineEnd(bytes);
}

std::optional<vbrt::LineSource> ModuleWriter::KeptLines(TextSpan span) const {
    if (KeptBytes(span).empty()) {
        return std::nullopt;
    }
    return vbrt::LineSource(text_, span.Start, span.End());
}

bool ModuleWriter::Keep(TextSpan span) {
    const auto bytes = KeptBytes(span);
    if (bytes.empty()) {
        return false;
    }
    EndOpenLine();
    sink_.WriteLines(bytes);
    keptEnd_ = span.End();
    open_ = !EndsLine(bytes);
    return true;
}

void ModuleWriter::KeepBlankLinesUpTo(std::size_t end) {
    // A part removed from between the two leaves text that is not blank: nothing is kept then.
    if (keptEnd_ < end) {
        const auto between = std::string_view(*text_).substr(keptEnd_, end - keptEnd_);
        if (IsBlankText(between)) {
            EndOpenLine();
            sink_.WriteLines(between);
        }
    }
}

void ModuleWriter::SetOffFromNewPart(TextSpan next) {
    if (!std::exchange(newPartEnded_, false)) {
        return;
    }
    if (auto kept = KeptLines(next); kept && !IsBlankLine(kept->ReadLine())) {
        Described().WriteLine({});
    }
}

void ModuleWriter::KeepBlankLinesToEnd() {
    if (text_) {
        KeepBlankLinesUpTo(text_->size());
    }
}

} // namespace zelvo
