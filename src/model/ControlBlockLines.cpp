#include "model/ControlBlockLines.h"

#include "model/ModuleLayout.h"
#include "model/ModuleLines.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zelvo {

bool IsOpeningLine(std::string_view line) {
    return vbrt::StartsWithKeyword(vbrt::TrimLeadingBlanks(line), "Begin");
}

bool IsClosingLine(std::string_view line) {
    const auto trimmed = vbrt::TrimBlanks(line);
    return vbrt::EqualsKeyword(trimmed, "End") || vbrt::EqualsKeyword(trimmed, "EndProperty");
}

bool IsObjectLine(std::string_view line) {
    constexpr std::string_view Object = "Object";
    const auto trimmed = vbrt::TrimLeadingBlanks(line);
    return vbrt::StartsWithKeyword(trimmed, Object) &&
           vbrt::TrimLeadingBlanks(trimmed.substr(Object.size())).starts_with('=');
}

namespace {

// The text written for a chain of nested blocks grows with the square of its depth. Forms the
// environment saves nest a handful of levels; a file nested deeper than this is refused as the
// environment's recursive reader would refuse it, before it can blow up the output.
constexpr std::size_t MaxControlNesting = 100;

TextSpan LineRead(const vbrt::LineSource& source) {
    return TextSpan::Of(source.LineStart(), source.Offset());
}

// The one walk over a block's lines, whether they are read into blocks or only passed over, with
// an explicit stack of the open blocks, so the depth of a file cannot exhaust the program's own
// stack. Both ways stop at the same line by construction.
template <class Target> void TakeBlockBody(vbrt::LineSource& source, Target& target) {
    std::size_t open = 1;
    while (open > 0 && !source.AtEnd()) {
        const auto line = source.ReadLine();
        if (IsClosingLine(line)) {
            target.Closing(line, source);
            --open;
        } else if (IsOpeningLine(line)) {
            if (open > MaxControlNesting) {
                vbrt::Raise(vbrt::err::OutOfStackSpace);
            }
            target.Opening(line, source);
            ++open;
        } else if (!IsBlankLine(line)) {
            target.Property(line, source);
        } else {
            target.Blank();
        }
    }
}

// Children read from a file keep their file order. A new child normally goes before a run of
// menu items that ends the list, and its type is not known yet when it is added; so after a menu
// item the child is placed explicitly at the end.
std::shared_ptr<clsControl> AddChildInFileOrder(clsControl& parent, std::string_view line) {
    const std::int16_t count = parent.ControlCount();
    if (count == 0 || !IsMenu(vbrt::Required(parent.Control(count)))) {
        auto child = parent.AddControl();
        vbrt::Required(child).FileText(line);
        return child;
    }
    auto opened = std::make_shared<clsControl>();
    opened->FileText(line);
    return parent.InsertControl(opened, false, true);
}

class Filling {
public:
    explicit Filling(clsControl& form) : open_{&form} {}

    void Closing(std::string_view, const vbrt::LineSource& source) {
        open_.back()->ClosingSpan = LineRead(source);
        open_.pop_back();
    }
    void Opening(std::string_view line, const vbrt::LineSource& source) {
        open_.push_back(AddChildInFileOrder(*open_.back(), line).get());
        open_.back()->OpeningSpan = LineRead(source);
    }
    void Property(std::string_view line, const vbrt::LineSource& source) {
        auto& property = vbrt::Required(open_.back()->AddControlProperty());
        property.FileText(line);
        property.Span = LineRead(source);
    }
    void Blank() {}

private:
    // Each block is held by its parent.
    std::vector<clsControl*> open_;
};

// What finds the text written for a part to be `text`.
auto Is(std::string text) {
    return [text = std::move(text)](std::string_view rest) {
        return rest == text;
    };
}

// Compares every line with what the described layout writes for the part read from it: the
// block's opening line, its property lines (all before its first child), its closing line, each
// indented three blanks a level and ended with CRLF.
class Passing {
public:
    Passing() : open_{{false, false}} {}

    void Closing(std::string_view line, const vbrt::LineSource& source) {
        const Block block = open_.back();
        open_.pop_back();
        Compare(line, open_.size(), Is(block.Group ? "EndProperty" : "End"), source);
        if (open_.empty()) {
            lines_.Closing = source.LineStart();
            lines_.AsDescribed =
                described_ && (lineEnds_ == NoLine || source.OtherLineEndsBefore() == lineEnds_);
        }
    }
    void Opening(std::string_view line, const vbrt::LineSource& source) {
        opened_.ControlType.clear();
        opened_.ControlName.clear();
        opened_.FileText(line);
        Compare(line, open_.size(), Is(opened_.FileText()), source);
        open_.back().HadChild = true;
        open_.push_back({IsPropertyGroup(opened_), false});
    }
    void Property(std::string_view line, const vbrt::LineSource& source) {
        property_.PropertyName.clear();
        property_.PropertyValue.clear();
        property_.FileText(line);
        // Compared without making the text: a form's tree is mostly property lines.
        Compare(
            line, open_.size(),
            [this](std::string_view rest) { return property_.FileTextIs(rest); }, source);
        described_ = described_ && !open_.back().HadChild;
    }
    void Blank() { described_ = false; }

    const BlockBodyLines& Lines() const { return lines_; }

private:
    struct Block {
        bool Group;
        bool HadChild;
    };
    static constexpr std::size_t NoLine = std::string_view::npos;

    // Whether the line is its level's indent, then what `written` finds to be the text written.
    template <class Written>
    void Compare(std::string_view line, std::size_t level, const Written& written,
                 const vbrt::LineSource& source) {
        if (lineEnds_ == NoLine) {
            lineEnds_ = source.OtherLineEndsBefore();
        }
        const std::size_t indent = IndentStep * level;
        described_ = described_ && line.size() >= indent &&
                     line.substr(0, indent).find_first_not_of(vbrt::Blank) == NoLine &&
                     written(line.substr(indent));
    }

    std::vector<Block> open_;
    clsControl opened_;
    clsControlProperty property_;
    BlockBodyLines lines_;
    // How many lines before the body's first ended otherwise than with CRLF.
    std::size_t lineEnds_ = NoLine;
    bool described_ = true;
};

} // namespace

void ReadBlockBody(clsControl& form, vbrt::LineSource& source) {
    vbrt::Reraise("Zelvo.clsModule.ReadControl", [&] {
        Filling filling(form);
        TakeBlockBody(source, filling);
    });
}

BlockBodyLines PassBlockBody(vbrt::LineSource& source) {
    return vbrt::Reraise("Zelvo.clsModule.ReadControl", [&] {
        Passing passing;
        TakeBlockBody(source, passing);
        return passing.Lines();
    });
}

} // namespace zelvo
