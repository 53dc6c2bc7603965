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

std::vector<bool> InsideBlocks(const clsStatements& declarations) {
    std::vector<bool> inside;
    std::size_t conditionals = 0;
    bool inTypeOrEnum = false;
    declarations.ForEachObject([&](const clsStatement& statement) {
        const std::string_view code = vbrt::TrimBlanks(statement.StatementText);
        const bool opens = vbrt::StartsWithAnyCase(code, "#If ");
        const bool closes = vbrt::StartsWithAnyCase(code, "#End If");
        if (!inTypeOrEnum && OpensTypeOrEnum(code)) {
            inTypeOrEnum = true;
        }
        inside.push_back(inTypeOrEnum || conditionals > 0 || opens);
        if (StartsWithAny(code, {"End Type", "End Enum"})) {
            inTypeOrEnum = false;
        }
        if (opens) {
            ++conditionals;
        } else if (closes && conditionals > 0) {
            --conditionals;
        }
    });
    return inside;
}

template <class Keep>
void DeclaredOnce::NoteSection(const clsStatements& declarations, const Keep& keep) {
    const std::vector<bool> inside = InsideBlocks(declarations);
    std::size_t i = 0;
    declarations.ForEachObject([&](const clsStatement& statement) {
        if (keep(vbrt::TrimBlanks(statement.StatementText))) {
            Repeats(statement.StatementText, inside[i]);
        }
        ++i;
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
