#include "model/clsProcedure.h"

#include "model/TypeCodes.h"
#include "model/clsBreakPositions.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <array>
#include <utility>

namespace zelvo {

namespace {

using vbrt::HasAtAnyCase;
using vbrt::npos;

constexpr std::int16_t NotAProcedure = 12;

// Kind keywords in the order they are tried, with the kind code each gives.
constexpr std::array<std::pair<std::string_view, std::int16_t>, 5> Kinds{{
    {"Function ", 5},
    {"Sub ", 4},
    {"Property Let ", 7},
    {"Property Get ", 6},
    {"Property Set ", 8},
}};

std::string_view KindWord(std::int16_t kind) {
    switch (kind) {
    case 4:
        return " Sub";
    case 5:
        return " Function";
    case 6:
        return " Property Get";
    case 7:
        return " Property Let";
    case 8:
        return " Property Set";
    default:
        return {};
    }
}

bool ReturnsAValue(std::int16_t kind) {
    return kind == 5 || kind == 6;
}

// The ")" that closes the "(" at `open`; inner pairs (an array argument's "()") are paired off.
std::size_t ClosingParenthesis(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return i;
        }
    }
    return npos;
}

} // namespace

clsProcedure::clsProcedure() {
    vbrt::Reraise("Zelvo.clsProcedure.Class_Initialize", [&] {
        Arguments = std::make_shared<clsParameterDefinitions>();
        Statements = std::make_shared<clsStatements>();
        BreakPositions = std::make_shared<clsBreakPositions>();
    });
}

std::shared_ptr<clsStatement> clsProcedure::Statement(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsProcedure.Statement", [&] {
        if (!Statements) {
            vbrt::Raise(vbrt::err::ObjectNotSet);
        }
        return Statements->Statement(nIndex);
    });
}

std::string clsProcedure::ClassName() const {
    return vbrt::Reraise("Zelvo.clsProcedure.ClassName",
                         [] { return std::string("clsProcedure"); });
}

bool clsProcedure::Initialized() const {
    return vbrt::Reraise("Zelvo.clsProcedure.Initialized", [&] { return initialized_; });
}

void clsProcedure::Build() {
    vbrt::Reraise("Zelvo.clsProcedure.Build", [&] {
        std::string text = IsPublic ? "Public" : "Private";
        if (IsStatic) {
            text += " Static";
        }
        text += KindWord(ProcedureType);
        text += ' ';
        text += ProcedureName;
        text += '(';
        if (HasArguments) {
            if (!Arguments) {
                vbrt::Raise(vbrt::err::ObjectNotSet);
            }
            text += Arguments->DeclarationText;
        }
        text += ')';
        if (ReturnsAValue(ProcedureType)) {
            const std::string_view type = ReturnType == typecode::UserDefined
                                              ? std::string_view(UserDefinedReturnName)
                                              : typecode::Keyword(ReturnType);
            if (!type.empty() || ReturnType == typecode::UserDefined) {
                text += " as ";
                text += type;
            }
        }
        DeclarationText = std::move(text);
    });
}

void clsProcedure::Parse() {
    vbrt::Reraise("Zelvo.clsProcedure.Parse", [&] {
        ProcedureName.clear();
        ProcedureType = NotAProcedure;
        ReturnType = typecode::Variant;
        HasArguments = false;
        IsPublic = true;
        IsStatic = false;
        UserDefinedReturnName.clear();
        initialized_ = false;
        CommentPosition = 0;
        CommentText.clear();
        Arguments = std::make_shared<clsParameterDefinitions>();

        // The comment is found by a plain search: a declaration line holds no string literal
        // that could contain an apostrophe. Everything after it takes no part in the parse.
        std::string_view code = DeclarationText;
        if (const std::size_t apostrophe = code.find('\''); apostrophe != npos) {
            CommentPosition = vbrt::ToInt16(static_cast<std::int64_t>(apostrophe) + 1);
            CommentText = code.substr(apostrophe + 1);
            code = code.substr(0, apostrophe);
        }
        code = vbrt::TrimLeadingBlanks(code);

        std::size_t at = 0;
        if (HasAtAnyCase(code, at, "Public ")) {
            at += 7;
        } else if (HasAtAnyCase(code, at, "Private ")) {
            IsPublic = false;
            at += 8;
        }
        if (HasAtAnyCase(code, at, "Static ")) {
            IsStatic = true;
            at += 7;
        }
        for (const auto& [keyword, kind] : Kinds) {
            if (HasAtAnyCase(code, at, keyword)) {
                ProcedureType = kind;
                at += keyword.size();
                break;
            }
        }
        if (ProcedureType == NotAProcedure) {
            return;
        }

        const std::size_t open = code.find('(', at);
        if (open == npos) {
            return;
        }
        ProcedureName = code.substr(at, open - at);
        const std::size_t close = ClosingParenthesis(code, open);
        if (close == npos) {
            return;
        }
        if (close > open + 1) {
            HasArguments = true;
            Arguments->DeclarationText = code.substr(open + 1, close - open - 1);
        }

        if (ReturnsAValue(ProcedureType)) {
            const std::size_t as = vbrt::FindAnyCase(code, "As ", close + 1);
            if (as == npos) {
                if (!ProcedureName.empty()) {
                    if (const auto suffix = typecode::OfSuffix(ProcedureName.back())) {
                        ReturnType = *suffix;
                        ProcedureName.pop_back();
                    }
                }
            } else {
                const std::size_t from = as + 3;
                const std::size_t blank = code.find(vbrt::Blank, from);
                ParseVariableType(code.substr(from, (blank == npos ? code.size() : blank) - from));
            }
        }
        initialized_ = true;
    });
}

void clsProcedure::ParseVariableType(std::string_view name) {
    vbrt::Reraise("Zelvo.clsProcedure.ParseVariableType", [&] {
        if (const auto code = typecode::OfKeyword(name)) {
            ReturnType = *code;
            return;
        }
        ReturnType = typecode::UserDefined;
        UserDefinedReturnName = name;
    });
}

} // namespace zelvo
