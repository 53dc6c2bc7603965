/*
 * Splits a procedure's declaration line into fields and writes the line back from them. Parse
 * takes DeclarationText apart from left to right after cutting off the comment; Build puts the
 * fields together again and replaces DeclarationText. The argument text is only passed through:
 * Arguments has to run its own Parse after this one, and its own Build before this one.
 */
#include "model/clsProcedure.h"

#include "model/CodeText.h"
#include "model/ProcedureKinds.h"
#include "model/TypeCodes.h"
#include "model/clsBreakPositions.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <utility>

namespace zelvo {

namespace {
using vbrt::npos;
} // namespace

clsProcedure::clsProcedure() {
    vbrt::Reraise("Zelvo.clsProcedure.Class_Initialize", [&] {
        Arguments = std::make_shared<clsParameterDefinitions>();
        Statements = std::make_shared<clsStatements>();
        BreakPositions = std::make_shared<clsBreakPositions>();
    });
}

std::shared_ptr<clsStatement> clsProcedure::Statement(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsProcedure.Statement",
                         [&] { return vbrt::Required(Statements).Statement(nIndex); });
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
        std::string text;
        // The line grows in one piece: about as long as the one it replaces, and some.
        text.reserve(DeclarationText.size() + ProcedureName.size() + 32);
        // IsFriend is asked first because it outranks IsPublic. The visibility is written out even
        // where the parsed line had none.
        text += IsFriend ? "Friend" : IsPublic ? "Public" : "Private";
        if (IsStatic) {
            text += " Static";
        }
        if (const auto keyword = procedurekind::Keyword(ProcedureType); !keyword.empty()) {
            text += ' ';
            text += keyword;
        }
        text += ' ';
        text += ProcedureName;
        text += '(';
        if (HasArguments) {
            text += vbrt::Required(Arguments).DeclarationText;
        }
        text += ')';
        // A type that came from a suffix has to be written here, since Parse took that character
        // off the name. Parse finds the lower-case "as" again because it looks for the word in any
        // case.
        if (procedurekind::ReturnsAValue(ProcedureType)) {
            const std::string_view type = ReturnType == typecode::UserDefined
                                              ? std::string_view(UserDefinedReturnName)
                                              : typecode::Keyword(ReturnType);
            if (!type.empty() || ReturnType == typecode::UserDefined) {
                text += " as ";
                text += type;
            }
        }
        // Replaced last, so that an error raised above leaves the old line standing.
        DeclarationText = std::move(text);
    });
}

void clsProcedure::Parse() {
    vbrt::Reraise("Zelvo.clsProcedure.Parse", [&] {
        ProcedureName.clear();
        ProcedureType = procedurekind::None;
        ReturnType = typecode::Variant;
        HasArguments = false;
        IsPublic = true;
        IsFriend = false;
        IsStatic = false;
        UserDefinedReturnName.clear();
        // Becomes true only in the last step, so an early return or an error leaves it false.
        // Without a kind the type stays None; without "(" the kind is known but the name is empty;
        // without ")" the name is known too.
        initialized_ = false;
        CommentPosition = 0;
        CommentText.clear();
        // A new, empty list; one that nobody else holds is emptied in place, which no one can
        // tell from a new one (the writer parses every procedure).
        if (Arguments.use_count() == 1) {
            *Arguments = clsParameterDefinitions();
        } else {
            // Other holders keep the old list as it was. A null Arguments counts 0 holders and
            // gets its list here too.
            Arguments = std::make_shared<clsParameterDefinitions>();
        }

        // An argument's default value may be a string holding an apostrophe or parentheses, so
        // the comment and the argument list are found outside string literals. Everything after
        // the comment takes no part in the parse.
        std::string_view code = DeclarationText;
        if (const std::size_t apostrophe = codetext::CommentStart(code); apostrophe != npos) {
            // Counted in the whole line, before leading blanks are cut. In "Sub A() 'x" the
            // apostrophe has offset 8, so the position is 9 and the text "x". A position above
            // 32767 does not fit and ends the parse with an error.
            CommentPosition = vbrt::ToInt16(static_cast<std::int64_t>(apostrophe) + 1);
            CommentText = code.substr(apostrophe + 1);
            code = code.substr(0, apostrophe);
        }
        code = vbrt::TrimLeadingBlanks(code);

        const auto modifiers = procedurekind::ReadModifiers(code);
        IsPublic = modifiers.IsPublic;
        IsFriend = modifiers.IsFriend;
        IsStatic = modifiers.IsStatic;
        std::size_t at = modifiers.KindAt;
        const auto kind = procedurekind::KindAt(code, at);
        if (!kind) {
            return;
        }
        ProcedureType = kind->Kind;
        at += kind->Length;

        const std::size_t open = code.find('(', at);
        if (open == npos) {
            return;
        }
        ProcedureName = code.substr(at, open - at);
        const std::size_t close = codetext::ClosingParenthesis(code, open);
        if (close == npos) {
            return;
        }
        // In "Sub A(b)" open is 5 and close 7, which gives one character, "b"; in "Sub A()" they
        // are 5 and 6, and the list stays empty.
        if (close > open + 1) {
            HasArguments = true;
            Arguments->DeclarationText = code.substr(open + 1, close - open - 1);
        }

        if (procedurekind::ReturnsAValue(ProcedureType)) {
            // Starts behind the argument list, so that an argument's "As" is not taken for the
            // result's. In "Function F(a) As Long" it is found at 14, and the type runs from 17 to
            // the next blank or the end.
            const std::size_t as = vbrt::FindAnyCase(code, "As ", close + 1);
            if (as == npos) {
                if (!ProcedureName.empty()) {
                    // With neither "As" nor a suffix, ReturnType stays the Variant set at the
                    // start.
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
        // Any name that is not a known keyword counts as user-defined. For a keyword
        // UserDefinedReturnName is left alone, and is empty because Parse cleared it.
        if (const auto code = typecode::OfKeyword(name)) {
            ReturnType = *code;
            return;
        }
        ReturnType = typecode::UserDefined;
        UserDefinedReturnName = name;
    });
}

} // namespace zelvo
