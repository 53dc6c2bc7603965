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
#include "vbrt/Text.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::cli {

namespace {

// ---- JSON ----------------------------------------------------------------------------------

// Writes JSON as it goes: objects and arrays open and close on the stream, so a large module is
// never built as a second document in memory. Only single texts pass through the JSON library,
// for its escaping: its arrays and objects allocate even while they are freed, which would end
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
    // A text of the module, converted from the ANSI code page to UTF-8.
    void Text(std::string_view ansi) {
        Separate();
        out_ << nlohmann::json(vbrt::AnsiToUtf8(ansi)).dump();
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

private:
    // The comma before a value or a member that is not the first of its object or array.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (!open_.empty() && !open_.back()) {
            out_ << ',';
        }
        if (!open_.empty()) {
            open_.back() = false;
        }
    }
    void Open(char bracket) {
        Separate();
        out_ << bracket;
        open_.push_back(true);
    }
    void Close(char bracket) {
        out_ << bracket;
        open_.pop_back();
    }

    std::ostream& out_;
    // For each object or array open, from the outermost: whether nothing is in it yet.
    std::vector<bool> open_;
    bool afterKey_ = false;
};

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

void WriteStatement(clsStatement& statement, JsonWriter& json) {
    json.BeginObject();
    json.Text("StatementText", statement.StatementText);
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
    WriteList(*statement.PublicVariables(), json);
    json.EndObject();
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

constexpr std::size_t OutlineStep = 2;

std::string Indent(std::size_t level) {
    return std::string(OutlineStep * level, ' ');
}

void OutlineStatement(clsStatement& statement, std::size_t level, std::ostream& out) {
    out << Indent(level) << vbrt::AnsiToUtf8(statement.StatementText);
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
        out << "   [public: " << vbrt::AnsiToUtf8(statement.PublicVariables()->DeclarationText)
            << ']';
    }
    out << '\n';
}

void OutlineControl(const clsControl& control, std::size_t level, std::ostream& out) {
    out << Indent(level) << vbrt::AnsiToUtf8(control.FileText()) << '\n';
    for (std::int16_t i = 1; i <= control.ControlPropertyCount(); ++i) {
        const auto& property = *control.ControlProperty(i);
        out << Indent(level + 1) << vbrt::AnsiToUtf8(property.PropertyName) << " = "
            << vbrt::AnsiToUtf8(property.PropertyValue) << '\n';
    }
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        OutlineControl(*control.Control(i), level + 1, out);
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
    for (const auto& statement : *module.Declarations) {
        WriteStatement(*statement, json);
    }
    json.EndArray();
    json.Key("Procedures");
    json.BeginArray();
    module.Procedures->ForEachParsed(
        rebuilt, [&json](const clsProcedure& procedure) { WriteProcedure(procedure, json); });
    json.EndArray();
    json.EndObject();
}

void PrintOutline(clsModule& module, bool rebuilt, std::ostream& out) {
    out << ModuleKindName(module) << vbrt::AnsiToUtf8(module.FileName)
        << (module.Initialized() ? "" : " (not initialised)") << '\n';
    if (module.IsFormModule()) {
        out << "Version: " << module.FormVersion << '\n';
        for (const auto& line : module.ObjectLines) {
            out << Indent(1) << vbrt::AnsiToUtf8(line.Text) << '\n';
        }
    }
    out << "Attributes: " << module.Attributes->Count() << '\n';
    for (const auto& attribute : *module.Attributes) {
        out << Indent(1) << vbrt::AnsiToUtf8(attribute->AttributeName) << " = "
            << vbrt::AnsiToUtf8(attribute->AttributeValue) << '\n';
    }
    out << "Controls:\n";
    OutlineControl(*module.Control, 1, out);
    out << "Declarations: " << module.Declarations->Count() << '\n';
    for (const auto& statement : *module.Declarations) {
        OutlineStatement(*statement, 1, out);
    }
    out << "Procedures: " << module.Procedures->Count() << '\n';
    module.Procedures->ForEachParsed(rebuilt, [&out](const clsProcedure& procedure) {
        out << Indent(1) << KindName(procedure.ProcedureType) << ' '
            << vbrt::AnsiToUtf8(procedure.ProcedureName) << " (" << ScopeName(procedure)
            << (procedure.IsStatic ? ", static)" : ")") << '\n';
        out << Indent(2) << vbrt::AnsiToUtf8(procedure.DeclarationText) << '\n';
        for (const auto& statement : *procedure.Statements) {
            OutlineStatement(*statement, 3, out);
        }
    });
}

} // namespace zelvo::cli
