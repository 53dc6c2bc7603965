#include "cli/ModelPrinter.h"

#include "model/ProcedureKinds.h"
#include "model/clsBreakPosition.h"
#include "model/clsBreakPositions.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModule.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "model/clsParameterDefinition.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/CodePage.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace zelvo::cli {

namespace {

// A module's texts in UTF-8, from the code page active when it is made. A text all in ASCII is
// given as it stands, without a copy, where the page's tables convert each ASCII byte to itself
// as a character of its own.
class Utf8Texts {
public:
    Utf8Texts() : page_(vbrt::ActiveCodePage()), keepsAscii_(KeepsAscii(page_)) {}

    // The text in UTF-8, valid until the next call.
    std::string_view Of(std::string_view ansi) {
        if (keepsAscii_ && IsAscii(ansi)) {
            return ansi;
        }
        converted_ = page_.ToUtf8(ansi);
        return converted_;
    }

    // Whether ASCII texts are given as they stand.
    bool KeepsAscii() const { return keepsAscii_; }

    // Eight bytes at a time: nearly every text of a module is ASCII throughout.
    static bool IsAscii(std::string_view text) {
        constexpr std::uint64_t HighBits = 0x8080808080808080;
        std::uint64_t bytes = 0;
        std::size_t at = 0;
        for (; at + sizeof bytes <= text.size(); at += sizeof bytes) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            bytes |= word;
        }
        for (; at < text.size(); ++at) {
            bytes |= static_cast<unsigned char>(text[at]);
        }
        return (bytes & HighBits) == 0;
    }

private:
    static bool KeepsAscii(const vbrt::CodePage& page) {
        for (int ascii = 0; ascii < 0x80; ++ascii) {
            const std::string alone(1, static_cast<char>(ascii));
            if (page.ToUtf8(alone) != alone) {
                return false;
            }
            for (int next = 0; next <= 0xFF; ++next) {
                if (page.CharacterLength(alone + static_cast<char>(next), 0) != 1) {
                    return false;
                }
            }
        }
        return true;
    }

    vbrt::CodePage page_;
    bool keepsAscii_;
    std::string converted_;
};

constexpr std::size_t OutlineStep = 2;

// The blanks before a line of the outline at that level.
struct Indent {
    std::size_t Level;
};

// Output gathered in a block that goes to the stream whole once it is full: a large model passes
// the stream a block at a time instead of once a piece, and a piece costs a copy into the block.
class TextBlock {
public:
    explicit TextBlock(std::ostream& out)
        : out_(out), block_(std::make_unique_for_overwrite<char[]>(BlockSize)) {}

    TextBlock& operator<<(std::string_view piece) {
        if (piece.size() > BlockSize - used_) {
            Flush();
            if (piece.size() >= BlockSize) {
                out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
                return *this;
            }
        }
        std::copy(piece.begin(), piece.end(), block_.get() + used_);
        used_ += piece.size();
        return *this;
    }
    TextBlock& operator<<(char c) {
        if (used_ == BlockSize) {
            Flush();
        }
        block_[used_++] = c;
        return *this;
    }
    // Written in place, without a text of blanks made first.
    TextBlock& operator<<(Indent indent) {
        for (std::size_t left = OutlineStep * indent.Level; left != 0;) {
            if (used_ == BlockSize) {
                Flush();
            }
            const std::size_t blanks = std::min(left, BlockSize - used_);
            std::fill_n(block_.get() + used_, blanks, ' ');
            used_ += blanks;
            left -= blanks;
        }
        return *this;
    }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextBlock&
    operator<<(Number number) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        return *this << std::string_view(std::begin(digits), end);
    }
    // Passes on what is gathered; the last call once everything is written.
    void Flush() {
        out_.write(block_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t BlockSize = std::size_t{1} << 16;

    std::ostream& out_;
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
};

// ---- JSON ----------------------------------------------------------------------------------

// Writes JSON as it goes: objects and arrays open and close on the stream, so a large module is
// never built as a second document in memory; pieces gather in a block that goes to the stream
// whole. Texts that are not all ASCII pass through the JSON library, for its escaping and its
// check of the UTF-8: its arrays and objects allocate even while they are freed, which would end
// the program when memory has run out instead of letting the failure be reported.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // A member's name; its value follows.
    void Key(std::string_view key) {
        Separate();
        out_ << '"' << key << "\":";
        afterKey_ = true;
    }
    // A text of the module, converted from the ANSI code page to UTF-8. Most are ASCII that
    // needs no escape, found so in one pass and written as they stand.
    void Text(std::string_view ansi) {
        Separate();
        if (texts_.KeepsAscii() && std::ranges::none_of(ansi, [](char c) {
                return NeedsEscape(c) || static_cast<unsigned char>(c) >= 0x80;
            })) {
            out_ << '"' << ansi << '"';
            return;
        }
        AppendQuoted(texts_.Of(ansi));
    }
    void Bool(bool value) {
        Separate();
        out_ << (value ? "true" : "false");
    }
    void Number(std::int64_t value) {
        Separate();
        out_ << value;
    }
    void Text(std::string_view key, std::string_view ansi) {
        Key(key);
        Text(ansi);
    }
    void Bool(std::string_view key, bool value) {
        Key(key);
        Bool(value);
    }
    void Number(std::string_view key, std::int64_t value) {
        Key(key);
        Number(value);
    }
    // The rest of the object open innermost, written before as JSON: its further members, each
    // with the comma before it, and its end.
    void EndObjectWith(std::string_view rest) {
        out_ << rest;
        empty_ = false;
    }
    // Passes on what is gathered; the last call once everything is written.
    void Flush() { out_.Flush(); }

private:
    // A text in quotes, escaped as the JSON library escapes it.
    void AppendQuoted(std::string_view utf8) {
        if (!Utf8Texts::IsAscii(utf8)) {
            out_ << nlohmann::json(utf8).dump();
            return;
        }
        out_ << '"';
        // Runs that need no escape go in whole.
        for (std::size_t at = 0; at < utf8.size(); ++at) {
            const auto escaped = std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(at),
                                              utf8.end(), [](char c) { return NeedsEscape(c); });
            const auto end = static_cast<std::size_t>(escaped - utf8.begin());
            out_ << utf8.substr(at, end - at);
            at = end;
            if (at < utf8.size()) {
                AppendEscaped(utf8[at]);
            }
        }
        out_ << '"';
    }
    static bool NeedsEscape(char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }
    // A character that needs an escape.
    void AppendEscaped(char c) {
        switch (c) {
        case '"':
            out_ << "\\\"";
            return;
        case '\\':
            out_ << "\\\\";
            return;
        case '\b':
            out_ << "\\b";
            return;
        case '\f':
            out_ << "\\f";
            return;
        case '\n':
            out_ << "\\n";
            return;
        case '\r':
            out_ << "\\r";
            return;
        case '\t':
            out_ << "\\t";
            return;
        default:
            break;
        }
        constexpr std::string_view hex = "0123456789abcdef";
        out_ << "\\u00";
        out_ << hex[static_cast<unsigned char>(c) >> 4] << hex[static_cast<unsigned char>(c) & 0xF];
    }
    // The comma before a value or a member that is not the first of its object or array.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (!empty_) {
            out_ << ',';
        }
        empty_ = false;
    }
    void Open(char bracket) {
        Separate();
        out_ << bracket;
        empty_ = true;
    }
    // What was closed is a value of the object or array around it, which is then not empty.
    void Close(char bracket) {
        out_ << bracket;
        empty_ = false;
    }

    TextBlock out_;
    Utf8Texts texts_;
    // Whether the object or array open innermost holds nothing yet (the outermost: none yet).
    bool empty_ = true;
    // True between a key and its value. Closing a bracket doesn't reset it, so a key left without
    // a value would swallow the comma of whatever is written next.
    bool afterKey_ = false;
};

// Each break becomes a pair, position first and spaces second: breaks at 12 with 4 spaces and at
// 30 with 8 give [[12,4],[30,8]].
void WriteBreaks(const clsBreakPositions& breaks, JsonWriter& json) {
    json.BeginArray();
    for (const auto& position : breaks) {
        json.BeginArray();
        json.Number(position->Position);
        json.Number(position->Spaces);
        json.EndArray();
    }
    json.EndArray();
}

void WriteList(const clsParameterDefinitions& list, JsonWriter& json) {
    json.BeginObject();
    json.Text("DeclarationText", list.DeclarationText);
    json.Bool("Initialized", list.Initialized());
    json.Key("Items");
    json.BeginArray();
    const std::int16_t count = list.ParameterDefinitionCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        const auto& item = *list.ParameterDefinition(i);
        json.BeginObject();
        json.Text("VariableName", item.VariableName);
        json.Number("VariableType", item.VariableType);
        json.Text("UserDefinedName", item.UserDefinedName);
        json.Number("ArrayDimensions", item.ArrayDimensions);
        json.Key("Bounds");
        json.BeginArray();
        for (std::int16_t n = 1; n <= item.ArrayDimensions; ++n) {
            json.BeginArray();
            json.Number(item.ArrayLower(n));
            json.Number(item.ArrayUpper(n));
            json.EndArray();
        }
        json.EndArray();
        json.Bool("ParamArrayFlag", item.ParamArrayFlag);
        json.Bool("OptionalFlag", item.OptionalFlag);
        json.Bool("ByRefFlag", item.ByRefFlag);
        json.Bool("ByValFlag", item.ByValFlag);
        json.Bool("ObjectNew", item.ObjectNew);
        json.Text("DefaultValue", item.DefaultValue);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteStatementAfterText(const clsStatement& statement, JsonWriter& json) {
    json.Key("BreakPositions");
    if (statement.HasBreaks()) {
        WriteBreaks(*statement.BreakPositions(), json);
    } else {
        json.BeginArray();
        json.EndArray();
    }
    json.Number("CommentPosition", statement.CommentPosition);
    json.Text("CommentText", statement.CommentText);
    json.Bool("IsLabel", statement.IsLabel());
    json.Bool("HasPublicVariables", statement.HasPublicVariables);
    json.Key("PublicVariables");
    // A list nobody made is shown as the empty one it would be made, without making it.
    static const clsParameterDefinitions unmade;
    const auto* variables = statement.MadePublicVariables();
    WriteList(variables != nullptr ? *variables : unmade, json);
    json.EndObject();
}

// Whether a statement holds code alone, as most do: no breaks, no comment, no label and no
// public variable list made.
bool HoldsCodeAlone(const clsStatement& statement) {
    return !statement.HasBreaks() && statement.CommentPosition == 0 &&
           statement.CommentText.empty() && !statement.IsLabel() && !statement.HasPublicVariables &&
           statement.MadePublicVariables() == nullptr;
}

// What follows the text of a statement that holds code alone, the same for each: written once,
// the way every other statement's is, after an empty text.
const std::string& RestOfCodeAlone() {
    static const std::string rest = [] {
        std::ostringstream out;
        JsonWriter json(out);
        json.BeginObject();
        json.Text("StatementText", "");
        WriteStatementAfterText(clsStatement(), json);
        json.Flush();
        constexpr std::string_view before = R"({"StatementText":"")";
        return out.str().substr(before.size());
    }();
    return rest;
}

void WriteStatement(const clsStatement& statement, JsonWriter& json) {
    json.BeginObject();
    json.Text("StatementText", statement.StatementText);
    if (HoldsCodeAlone(statement)) {
        json.EndObjectWith(RestOfCodeAlone());
        return;
    }
    WriteStatementAfterText(statement, json);
}

// Controls nest only as deep as the reader accepts, so plain recursion is safe here.
void WriteControl(const clsControl& control, JsonWriter& json) {
    json.BeginObject();
    json.Text("ControlType", control.ControlType);
    json.Text("ControlName", control.ControlName);
    json.Key("Properties");
    json.BeginArray();
    for (std::int16_t i = 1; i <= control.ControlPropertyCount(); ++i) {
        const auto& property = *control.ControlProperty(i);
        json.BeginObject();
        json.Text("PropertyName", property.PropertyName);
        json.Text("PropertyValue", property.PropertyValue);
        json.EndObject();
    }
    json.EndArray();
    json.Key("Controls");
    json.BeginArray();
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        // The child is written while the Controls array is open, so the shared writer separates
        // siblings by itself. A control without children ends the recursion with an empty array.
        WriteControl(*control.Control(i), json);
    }
    json.EndArray();
    json.EndObject();
}

void WriteProcedure(const clsProcedure& procedure, JsonWriter& json) {
    json.BeginObject();
    json.Text("DeclarationText", procedure.DeclarationText);
    json.Text("ProcedureName", procedure.ProcedureName);
    json.Number("ProcedureType", procedure.ProcedureType);
    json.Bool("IsPublic", procedure.IsPublic);
    json.Bool("IsFriend", procedure.IsFriend);
    json.Bool("IsStatic", procedure.IsStatic);
    json.Number("ReturnType", procedure.ReturnType);
    json.Text("UserDefinedReturnName", procedure.UserDefinedReturnName);
    json.Bool("HasArguments", procedure.HasArguments);
    json.Number("CommentPosition", procedure.CommentPosition);
    json.Text("CommentText", procedure.CommentText);
    json.Bool("Initialized", procedure.Initialized());
    json.Key("Arguments");
    WriteList(*procedure.Arguments, json);
    json.Key("BreakPositions");
    WriteBreaks(*procedure.BreakPositions, json);
    json.Key("Statements");
    json.BeginArray();
    for (const auto& statement : *procedure.Statements) {
        WriteStatement(*statement, json);
    }
    json.EndArray();
    json.EndObject();
}

// ---- Outline -------------------------------------------------------------------------------

void OutlineStatement(const clsStatement& statement, std::size_t level, Utf8Texts& texts,
                      TextBlock& out) {
    out << Indent{level} << texts.Of(statement.StatementText);
    if (statement.HasBreaks()) {
        out << "   [continued at";
        for (const auto& position : *statement.BreakPositions()) {
            out << ' ' << position->Position << '+' << position->Spaces;
        }
        out << ']';
    }
    if (statement.IsLabel()) {
        out << "   [label]";
    }
    if (statement.HasPublicVariables) {
        out << "   [public: " << texts.Of(statement.PublicVariables()->DeclarationText) << ']';
    }
    out << '\n';
}

void OutlineControl(const clsControl& control, std::size_t level, Utf8Texts& texts,
                    TextBlock& out) {
    out << Indent{level} << texts.Of(control.FileText()) << '\n';
    for (std::int16_t i = 1; i <= control.ControlPropertyCount(); ++i) {
        const auto& property = *control.ControlProperty(i);
        out << Indent{level + 1} << texts.Of(property.PropertyName) << " = ";
        out << texts.Of(property.PropertyValue) << '\n';
    }
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        OutlineControl(*control.Control(i), level + 1, texts, out);
    }
}

std::string_view ScopeName(const clsProcedure& procedure) {
    return procedure.IsFriend ? "friend" : procedure.IsPublic ? "public" : "private";
}

std::string_view ModuleKindName(const clsModule& module) {
    if (module.IsClassModule) {
        return "Class module ";
    }
    return module.IsStandardModule ? "Standard module " : "Form module ";
}

// Gives procedure types without a keyword a readable name, so that the outline's line never starts
// blank. The result is a view and owns no text, so what Keyword refers to must outlive the call.
std::string_view KindName(std::int16_t procedureType) {
    const auto keyword = procedurekind::Keyword(procedureType);
    return keyword.empty() ? "not a procedure" : keyword;
}

} // namespace

void WriteJson(clsModule& module, bool rebuilt, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Text("FileName", module.FileName);
    json.Bool("IsClassModule", module.IsClassModule);
    json.Bool("IsStandardModule", module.IsStandardModule);
    json.Bool("Initialized", module.Initialized());
    json.Text("FormVersion", module.FormVersion);
    json.Key("ObjectLines");
    json.BeginArray();
    for (const auto& line : module.ObjectLines) {
        json.Text(line.Text);
    }
    json.EndArray();
    json.Key("Attributes");
    json.BeginArray();
    for (const auto& attribute : *module.Attributes) {
        json.BeginObject();
        json.Text("AttributeName", attribute->AttributeName);
        json.Text("AttributeValue", attribute->AttributeValue);
        json.Bool("Initialized", attribute->Initialized());
        json.EndObject();
    }
    json.EndArray();
    json.Key("Control");
    WriteControl(*module.Control, json);
    json.Key("Declarations");
    json.BeginArray();
    module.Declarations->ForEachParsed(
        true, rebuilt, [&](const clsStatement& statement) { WriteStatement(statement, json); });
    json.EndArray();
    json.Key("Procedures");
    json.BeginArray();
    module.Procedures->ForEachParsed(
        rebuilt, [&json](const clsProcedure& procedure) { WriteProcedure(procedure, json); });
    json.EndArray();
    json.EndObject();
    json.Flush();
}

void PrintOutline(clsModule& module, bool rebuilt, std::ostream& stream) {
    TextBlock out(stream);
    Utf8Texts texts;
    out << ModuleKindName(module) << texts.Of(module.FileName)
        << (module.Initialized() ? "" : " (not initialised)") << '\n';
    if (module.IsFormModule()) {
        out << "Version: " << module.FormVersion << '\n';
        for (const auto& line : module.ObjectLines) {
            out << Indent{1} << texts.Of(line.Text) << '\n';
        }
    }
    out << "Attributes: " << module.Attributes->Count() << '\n';
    for (const auto& attribute : *module.Attributes) {
        out << Indent{1} << texts.Of(attribute->AttributeName) << " = ";
        out << texts.Of(attribute->AttributeValue) << '\n';
    }
    out << "Controls:\n";
    OutlineControl(*module.Control, 1, texts, out);
    out << "Declarations: " << module.Declarations->Count() << '\n';
    module.Declarations->ForEachParsed(true, rebuilt, [&](const clsStatement& statement) {
        OutlineStatement(statement, 1, texts, out);
    });
    out << "Procedures: " << module.Procedures->Count() << '\n';
    module.Procedures->ForEachParsed(rebuilt, [&texts, &out](const clsProcedure& procedure) {
        out << Indent{1} << KindName(procedure.ProcedureType) << ' '
            << texts.Of(procedure.ProcedureName) << " (" << ScopeName(procedure)
            << (procedure.IsStatic ? ", static)" : ")") << '\n';
        out << Indent{2} << texts.Of(procedure.DeclarationText) << '\n';
        for (const auto& statement : *procedure.Statements) {
            OutlineStatement(*statement, 3, texts, out);
        }
    });
    out.Flush();
}

} // namespace zelvo::cli
