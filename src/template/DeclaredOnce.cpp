#include "template/DeclaredOnce.h"

#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Text.h"

#include <cstddef>
#include <set>
#include <string_view>

namespace zelvo {

namespace {

bool StartsWithAny(std::string_view code, std::initializer_list<std::string_view> keywords) {
    for (const std::string_view keyword : keywords) {
        if (vbrt::StartsWithAnyCase(code, keyword)) {
            return true;
        }
    }
    return false;
}

// "Type X", "Private Enum X" ...: a line that opens a Type or Enum block.
bool OpensTypeOrEnum(std::string_view code) {
    for (const std::string_view scope : {"Public ", "Private "}) {
        if (vbrt::StartsWithAnyCase(code, scope)) {
            code = vbrt::TrimLeadingBlanks(code.substr(scope.size()));
            break;
        }
    }
    return StartsWithAny(code, {"Type ", "Enum "});
}

bool IsDeclaredOnceKind(std::string_view code) {
    return StartsWithAny(code, {"Option ", "Dim ", "Private ", "Public ", "Global ", "Const "});
}

} // namespace

bool BlockTracker::Inside(std::string_view text) {
    const std::string_view code = vbrt::TrimBlanks(text);
    // A blank line opens and closes nothing; sections of many blank lines are common.
    if (code.empty()) {
        return inTypeOrEnum_ || conditionals_ > 0;
    }
    const bool opens = vbrt::StartsWithAnyCase(code, "#If ");
    const bool closes = vbrt::StartsWithAnyCase(code, "#End If");
    if (!inTypeOrEnum_ && OpensTypeOrEnum(code)) {
        inTypeOrEnum_ = true;
    }
    const bool inside = inTypeOrEnum_ || conditionals_ > 0 || opens;
    if (StartsWithAny(code, {"End Type", "End Enum"})) {
        inTypeOrEnum_ = false;
    }
    if (opens) {
        ++conditionals_;
    } else if (closes && conditionals_ > 0) {
        --conditionals_;
    }
    return inside;
}

std::vector<bool> InsideBlocks(const clsStatements& declarations) {
    std::vector<bool> inside;
    BlockTracker blocks;
    declarations.ForEachObject([&](const clsStatement& statement) {
        inside.push_back(blocks.Inside(statement.StatementText));
    });
    return inside;
}

template <class Keep>
void DeclaredOnce::NoteSection(const clsStatements& declarations, const Keep& keep) {
    // One walk: a large section's statements are each made for the look, which costs the most.
    BlockTracker blocks;
    declarations.ForEachObject([&](const clsStatement& statement) {
        const bool inside = blocks.Inside(statement.StatementText);
        if (keep(vbrt::TrimBlanks(statement.StatementText))) {
            Repeats(statement.StatementText, inside);
        }
    });
}

DeclaredOnce::DeclaredOnce(const clsStatements& declarations) {
    NoteSection(declarations, [](std::string_view) { return true; });
}

DeclaredOnce::DeclaredOnce(const clsStatements& declarations,
                           const std::vector<std::string_view>& asked) {
    std::set<std::string_view> codes;
    for (const std::string_view text : asked) {
        codes.insert(vbrt::TrimBlanks(text));
    }
    NoteSection(declarations, [&codes](std::string_view code) { return codes.contains(code); });
}

bool DeclaredOnce::Repeats(std::string_view text, bool insideBlock) {
    const std::string_view code = vbrt::TrimBlanks(text);
    if (insideBlock || !IsDeclaredOnceKind(code)) {
        return false;
    }
    return !declared_.emplace(code).second;
}

} // namespace zelvo
