#include "model/clsParameterDefinitions.h"

#include "model/CodeText.h"
#include "model/TypeCodes.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <limits>

namespace zelvo {

namespace {

using vbrt::HasKeywordAt;
using vbrt::npos;

// What stands between an optional argument's name or type and its default value.
constexpr std::string_view DefaultMark = " = ";

// Where a declared name that starts at `from` ends: at "(", " as ", " = ", "," or the text's
// end. Scans only as far as the name goes, so a long list is read in one pass; only a blank
// folds to a blank, so the two marks are looked for at blanks alone.
std::size_t NameEnd(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == ',' ||
            (c == vbrt::Blank &&
             (HasKeywordAt(text, i, " as ") || text.substr(i).starts_with(DefaultMark)))) {
            return i;
        }
    }
    return text.size();
}

// Where a type name that starts at `from` ends: at a blank, "," or the text's end.
std::size_t TypeNameEnd(std::string_view text, std::size_t from) {
    // A test per byte, where find_first_of searches the set once per byte.
    const auto end =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                     text.end(), [](char c) { return c == vbrt::Blank || c == ','; });
    return static_cast<std::size_t>(end - text.begin());
}

// Reads the default value that may stand at `at` into the item, and gives where the reading goes
// on: the value runs to the next comma outside its string literals and parentheses, so that
// "All (*.*)|*.*" or "a, b" stays one value, and is kept as written, without trailing blanks.
std::size_t ReadDefaultValue(clsParameterDefinition& item, std::string_view text, std::size_t at) {
    if (!text.substr(at).starts_with(DefaultMark)) {
        return at;
    }
    const std::size_t from = at + DefaultMark.size();
    const std::size_t end = codetext::ListSeparator(text, from);
    item.DefaultValue = vbrt::TrimTrailingBlanks(text.substr(from, end - from));
    return end;
}

bool IsBlankOrComma(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == vbrt::Blank || text[at] == ',');
}

// Where the declaration after a separator begins: one blank after the separator is skipped.
// (A list written without that blank, "a,b", keeps its next name whole.)
std::size_t AfterSeparator(std::string_view text, std::size_t separator) {
    const std::size_t next = separator + 1;
    // In "a, b" the separator is at 1 and the result is 3; in "a,b" it is 2. A second blank would
    // become part of the next name.
    return next < text.size() && text[next] == vbrt::Blank ? next + 1 : next;
}

void AppendModifiers(const clsParameterDefinition& item, std::string& out) {
    if (item.OptionalFlag) {
        out += "Optional ";
    }
    if (item.ByValFlag) {
        out += "ByVal ";
    }
    if (item.ByRefFlag) {
        out += "ByRef ";
    }
    if (item.ParamArrayFlag) {
        out += "ParamArray ";
    }
}

void AppendBounds(const clsParameterDefinition& item, std::string& out) {
    if (item.ArrayDimensions < 0) {
        out += "()";
        return;
    }
    if (item.ArrayDimensions == 0) {
        return;
    }
    // Both bounds are written out. With OptionBase 0, "(10)" was stored as lower 0 and upper 10
    // and comes back as "(0 to 10)".
    out += '(';
    for (std::int16_t n = 1; n <= item.ArrayDimensions; ++n) {
        if (n > 1) {
            out += ", ";
        }
        out += std::to_string(item.ArrayLower(n));
        out += " to ";
        out += std::to_string(item.ArrayUpper(n));
    }
    out += ')';
}

// A declaration made with "new " names its class in UserDefinedName; writing the word for
// code 9 instead would turn "As New Collection" into "As New Object".
std::string_view TypeWord(const clsParameterDefinition& item) {
    if (item.VariableType == typecode::UserDefined ||
        (item.ObjectNew && !item.UserDefinedName.empty())) {
        return item.UserDefinedName;
    }
    const auto keyword = typecode::Keyword(item.VariableType);
    // A code without a keyword falls back to Variant, so that the " as " already written is not
    // left without a word.
    return keyword.empty() ? typecode::Keyword(typecode::Variant) : keyword;
}

} // namespace

void clsParameterDefinitions::Build() {
    vbrt::Reraise("Zelvo.clsParameterDefinitions.Build", [&] {
        if (!initialized_) {
            return;
        }
        std::string text;
        // The list grows in one piece: about as long as the one it replaces, and some.
        text.reserve(DeclarationText.size() + 16);
        bool first = true;
        for (const auto& item : items_) {
            if (!first) {
                text += ", ";
            }
            first = false;
            AppendModifiers(*item, text);
            text += item->VariableName;
            AppendBounds(*item, text);
            text += " as ";
            if (item->ObjectNew) {
                text += "new ";
            }
            text += TypeWord(*item);
            if (!item->DefaultValue.empty()) {
                text += DefaultMark;
                text += item->DefaultValue;
            }
        }
        DeclarationText = std::move(text);
    });
}

void clsParameterDefinitions::Parse() {
    vbrt::Reraise("Zelvo.clsParameterDefinitions.Parse", [&] {
        items_.Clear();
        const std::string_view text = DeclarationText;
        std::size_t at = 0;
        while (at < text.size()) {
            // Items are reached by 16-bit positions; more could be neither counted nor read.
            if (items_.Count() == std::numeric_limits<std::int16_t>::max()) {
                vbrt::Raise(vbrt::err::Overflow);
            }
            auto shared = std::make_shared<clsParameterDefinition>();
            items_.Add(shared);
            auto& item = *shared;

            if (HasKeywordAt(text, at, "ParamArray ")) {
                item.ParamArrayFlag = true;
                at += 11;
            } else if (HasKeywordAt(text, at, "Optional ")) {
                item.OptionalFlag = true;
                at += 9;
            }
            if (HasKeywordAt(text, at, "ByVal ")) {
                item.ByValFlag = true;
                at += 6;
            } else if (HasKeywordAt(text, at, "ByRef ")) {
                item.ByRefFlag = true;
                at += 6;
            }

            const std::size_t nameEnd = NameEnd(text, at);
            item.VariableName = text.substr(at, nameEnd - at);
            at = nameEnd;
            if (!item.VariableName.empty()) {
                if (const auto suffix = typecode::OfSuffix(item.VariableName.back())) {
                    item.VariableType = *suffix;
                    item.VariableName.pop_back();
                }
            }

            if (at < text.size() && text[at] == '(') {
                const std::size_t close = text.find(')', at);
                if (close == npos) {
                    vbrt::Raise(vbrt::err::Overflow);
                }
                if (close == at + 1) {
                    item.ArrayDimensions = -1;
                } else {
                    ParseArrayBounds(item, text.substr(at + 1, close - at - 1));
                }
                at = close + 1;
            }

            if (HasKeywordAt(text, at, " as ")) {
                at += 4;
                if (HasKeywordAt(text, at, "new ")) {
                    item.VariableType = typecode::Object;
                    item.ObjectNew = true;
                    at += 4;
                }
                const std::size_t typeEnd = TypeNameEnd(text, at);
                ParseVariableType(item, text.substr(at, typeEnd - at));
                at = ReadDefaultValue(item, text, typeEnd);
                if (at < text.size()) {
                    at = text[at] == vbrt::Blank ? at + 1 : AfterSeparator(text, at);
                }
                continue;
            }

            if (item.VariableType == 0) {
                item.VariableType = typecode::Variant;
            }
            at = ReadDefaultValue(item, text, at);
            if (at >= text.size()) {
                break;
            }
            if (!IsBlankOrComma(text, at)) {
                // Something other than a separator follows the declaration: the list is not
                // one this reader understands, and stays unparsed.
                return;
            }
            at = AfterSeparator(text, at);
        }
        initialized_ = true;
    });
}

std::string clsParameterDefinitions::ClassName() const {
    return vbrt::Reraise("Zelvo.clsParameterDefinitions.ClassName",
                         [] { return std::string("clsParameterDefinitions"); });
}

bool clsParameterDefinitions::Initialized() const {
    return vbrt::Reraise("Zelvo.clsParameterDefinitions.Initialized", [&] { return initialized_; });
}

std::shared_ptr<clsParameterDefinition> clsParameterDefinitions::AddParameterDefinition() {
    // Adding an item does not mark the list as parsed, so Build writes it only if a Parse has
    // completed on this list, be it of an empty text.
    return vbrt::Swallow([&] {
        auto item = std::make_shared<clsParameterDefinition>();
        items_.Add(item);
        return item;
    });
}

std::shared_ptr<clsParameterDefinition>
clsParameterDefinitions::ParameterDefinition(std::int16_t nIndex) const {
    return vbrt::Swallow([&] { return items_[std::int64_t{nIndex}]; });
}

std::int16_t clsParameterDefinitions::ParameterDefinitionCount() const {
    return vbrt::Reraise("Zelvo.clsParameterDefinitions.ParameterDefinitionCount",
                         [&] { return vbrt::ToInt16(items_.Count()); });
}

void clsParameterDefinitions::RemoveParameterDefinition(std::int16_t nIndex) {
    vbrt::SwallowAll([&] { items_.Remove(std::int64_t{nIndex}); });
}

void clsParameterDefinitions::ParseArrayBounds(clsParameterDefinition& item,
                                               std::string_view bounds) const {
    vbrt::Reraise("Zelvo.clsParameterDefinitions.ParseArrayBounds", [&] {
        item.ArrayLower(1, OptionBase);
        item.ArrayUpper(1, OptionBase);
        if (bounds.empty()) {
            return;
        }
        // Dimensions are separated by a comma and one blank, as the environment writes them;
        // the character after a separator is never taken for another separator.
        std::int16_t dimension = 1;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= bounds.size(); ++i) {
            if (HasKeywordAt(bounds, i, " to ")) {
                item.ArrayLower(dimension, vbrt::CInt(bounds.substr(start, i - start)));
                i += 4;
                start = i;
            } else if (i == bounds.size() || bounds[i] == ',') {
                item.ArrayUpper(dimension, vbrt::CInt(bounds.substr(start, i - start)));
                item.ArrayDimensions = dimension;
                ++dimension;
                item.ArrayLower(dimension, OptionBase);
                i += 2;
                start = i;
            }
        }
    });
}

void clsParameterDefinitions::ParseVariableType(clsParameterDefinition& item,
                                                std::string_view name) const {
    vbrt::Reraise("Zelvo.clsParameterDefinitions.ParseVariableType", [&] {
        if (const auto code = typecode::OfKeyword(name)) {
            item.VariableType = *code;
            return;
        }
        item.UserDefinedName = name;
        // Zero means that nothing has decided the type yet; a code set earlier is kept and the
        // name is recorded beside it.
        if (item.VariableType == 0) {
            item.VariableType = typecode::UserDefined;
        }
    });
}

} // namespace zelvo
