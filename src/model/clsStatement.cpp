#include "model/clsStatement.h"

#include "model/CodeText.h"
#include "model/clsBreakPositions.h"
#include "model/clsParameterDefinitions.h"
#include "vbrt/Error.h"
#include "vbrt/Lazy.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <algorithm>

namespace zelvo {

namespace {

using vbrt::HasKeywordAt;
using vbrt::npos;

// Keywords after "Public " that declare something other than variables the generator can show.
// An event source ("WithEvents") is an object, which no control shows; its line is kept as read.
bool DeclaresOtherThanVariables(std::string_view text, std::size_t at) {
    for (const std::string_view keyword : {"Sub ", "Function ", "Property ", "Declare ", "Const ",
                                           "Type ", "Enum ", "Event ", "WithEvents "}) {
        if (HasKeywordAt(text, at, keyword)) {
            return true;
        }
    }
    return false;
}

// Offset where the variable list of a "Public " declaration begins, or npos. The scan stops
// before `limit` (the comment's apostrophe) and skips string literals; an unclosed literal ends it.
std::size_t PublicVariableList(std::string_view text, std::size_t limit) {
    for (std::size_t p = 0; p < limit; ++p) {
        if (text[p] == '"') {
            p = text.find('"', p + 1);
            if (p == npos) {
                return npos;
            }
            continue;
        }
        // Both forms begin with a blank but at the line's start, which only a blank folds to.
        if (p != 0 && text[p] != vbrt::Blank) {
            continue;
        }
        std::size_t list = npos;
        if (HasKeywordAt(text, p, " Public ")) {
            list = p + 8;
        } else if (p == 0 && HasKeywordAt(text, p, "Public ")) {
            list = p + 7;
        }
        if (list != npos && !DeclaresOtherThanVariables(text, list)) {
            return list;
        }
    }
    return npos;
}

// Appends `count` blanks, at least `least`, without a text of them made first.
void AppendBlanks(std::string& text, std::int64_t count, std::int64_t least) {
    text.append(static_cast<std::size_t>(std::max(count, least)), vbrt::Blank);
}

} // namespace

clsStatement::Parts& clsStatement::MadeParts() const {
    if (!parts_) {
        parts_ = std::make_unique<Parts>();
    }
    return *parts_;
}

const std::shared_ptr<clsParameterDefinitions>& clsStatement::PublicVariables() const {
    return vbrt::MadeOnFirstUse(MadeParts().PublicVariables);
}

void clsStatement::PublicVariables(std::shared_ptr<clsParameterDefinitions> value) {
    MadeParts().PublicVariables = std::move(value);
}

const std::shared_ptr<clsBreakPositions>& clsStatement::BreakPositions() const {
    return vbrt::MadeOnFirstUse(MadeParts().BreakPositions);
}

void clsStatement::BreakPositions(std::shared_ptr<clsBreakPositions> value) {
    MadeParts().BreakPositions = std::move(value);
}

bool clsStatement::HasBreaks() const {
    return parts_ && parts_->BreakPositions && parts_->BreakPositions->Count() > 0;
}

const clsParameterDefinitions* clsStatement::MadePublicVariables() const {
    return parts_ ? parts_->PublicVariables.get() : nullptr;
}

bool clsStatement::IsLabel() const {
    return vbrt::Reraise("Zelvo.clsStatement.IsLabel", [&] { return isLabel_; });
}

void clsStatement::Parse(bool ParsePublic) {
    vbrt::Reraise("Zelvo.clsStatement.Parse", [&] {
        isLabel_ = false;
        HasPublicVariables = false;
        CommentPosition = 0;
        CommentText.clear();
        // A new, empty list: left unmade until someone reads it.
        if (parts_) {
            parts_->PublicVariables.reset();
        }

        const std::string_view text = StatementText;
        std::size_t limit = text.size();
        const std::size_t comment = codetext::CommentStart(text);
        if (comment != npos) {
            CommentPosition = vbrt::ToInt16(static_cast<std::int64_t>(comment) + 1);
            CommentText = text.substr(comment + 1);
            limit = comment;
            const auto code = vbrt::TrimTrailingBlanks(text.substr(0, comment));
            // Only a commented line can be a label (the template engine's insertion marks).
            if (vbrt::EndsWith(code, ':') && code.find(vbrt::Blank) == npos) {
                isLabel_ = true;
                return;
            }
        }
        if (!ParsePublic) {
            return;
        }
        const std::size_t list = PublicVariableList(text, limit);
        if (list == npos) {
            return;
        }
        const std::size_t end = std::min({text.find("  ", list), limit, text.size()});
        const auto& variables = PublicVariables();
        variables->DeclarationText = text.substr(list, end > list ? end - list : 0);
        variables->Parse();
        HasPublicVariables = true;
    });
}

void clsStatement::Build() {
    vbrt::Reraise("Zelvo.clsStatement.Build", [&] {
        const std::int64_t column = CommentPosition;
        if (HasPublicVariables) {
            const auto& variables = PublicVariables();
            variables->Build();
            std::string code = "Public " + variables->DeclarationText;
            if (column != 0) {
                // Puts the apostrophe back at its column, or one blank after a longer list.
                const std::int64_t gap = column - static_cast<std::int64_t>(code.size()) - 1;
                AppendBlanks(code, gap < 0 ? 1 : gap, 0);
                code += '\'';
                code += CommentText;
            }
            StatementText = std::move(code);
            return;
        }
        if (column == 0) {
            return;
        }
        if (StatementText.empty()) {
            AppendBlanks(StatementText, column, 0);
            StatementText += '\'';
            StatementText += CommentText;
            return;
        }
        const std::size_t comment = codetext::CommentStart(StatementText);
        const std::size_t codeEnd = comment == npos ? StatementText.size() : comment;
        // Positions from 1: b is codeEnd + 1, the gap CommentPosition - b, at least one blank.
        const std::int64_t gap = column - static_cast<std::int64_t>(codeEnd) - 1;
        StatementText.resize(codeEnd);
        AppendBlanks(StatementText, gap, 1);
        StatementText += '\'';
        StatementText += CommentText;
    });
}

} // namespace zelvo
