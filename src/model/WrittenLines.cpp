#include "model/WrittenLines.h"

#include "model/ModuleWriter.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

namespace zelvo {

namespace {

// Counts the line ends of the bytes written, as the reader ends lines (CR, CRLF, a lone LF), and
// notes the line on which each part asked about begins.
class LineCount final : public vbrt::ByteSink, public PartStarts {
public:
    explicit LineCount(std::unordered_map<const void*, std::int64_t>& lines) : lines_(lines) {}

    void Write(std::string_view bytes) override {
        for (const char c : bytes) {
            // A CR ends its line, and the LF after it (in the next block, maybe) ends no other.
            ends_ += static_cast<std::int64_t>(c == '\r' || (c == '\n' && !afterCr_));
            afterCr_ = c == '\r';
        }
    }
    bool Wants(const void* part) const override { return lines_.contains(part); }
    void Starts(const void* part) override { lines_[part] = ends_ + 1; }

private:
    std::unordered_map<const void*, std::int64_t>& lines_;
    std::int64_t ends_ = 0;
    bool afterCr_ = false;
};

} // namespace

WrittenLines::WrittenLines(clsModule& module, ModuleLayout layout,
                           const std::vector<const void*>& asked) {
    // Each part asked about stands at 0 until the writer says where it begins.
    for (const void* part : asked) {
        lines_.emplace(part, 0);
    }
    LineCount count(lines_);
    module.SaveText(count, layout, &count);
}

std::int64_t WrittenLines::Of(const void* part) const {
    const auto found = lines_.find(part);
    return found == lines_.end() ? 0 : found->second;
}

} // namespace zelvo
