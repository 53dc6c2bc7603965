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

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace zelvo::cli {

namespace {

using Json = nlohmann::ordered_json;

Json Text(std::string_view ansi) {
    return Json(vbrt::AnsiToUtf8(ansi));
}

// ---- JSON ----------------------------------------------------------------------------------

// Writes one JSON object member by member, so that long arrays (statements) stream out instead
// of being built as one document first.
class ObjectWriter {
public:
    explicit ObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;
    ~ObjectWriter() { out_ << '}'; }

    void Member(std::string_view key, const Json& value) {
        Key(key);
        out_ << value.dump();
    }
    // An array member: `write` puts out each element of the range.
    template <class Range, class Write>
    void Array(std::string_view key, const Range& range, Write write) {
        Key(key);
        out_ << '[';
        bool first = true;
        for (const auto& element : range) {
            if (!first) {
                out_ << ',';
            }
            first = false;
            write(element);
        }
        out_ << ']';
    }

private:
    void Key(std::string_view key) {
        if (!first_) {
            out_ << ',';
        }
        first_ = false;
        out_ << Json(std::string(key)).dump() << ':';
    }

    std::ostream& out_;
    bool first_ = true;
};

Json BreaksJson(const clsBreakPositions& breaks) {
    Json list = Json::array();
    for (const auto& position : breaks) {
        list.push_back(Json::array({position->Position, position->Spaces}));
    }
    return list;
}

Json ListJson(const clsParameterDefinitions& list) {
    Json items = Json::array();
    const std::int16_t count = list.ParameterDefinitionCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        const auto& item = *list.ParameterDefinition(i);
        Json bounds = Json::array();
        for (std::int16_t n = 1; n <= item.ArrayDimensions; ++n) {
            bounds.push_back(Json::array({item.ArrayLower(n), item.ArrayUpper(n)}));
        }
        items.push_back(Json{{"VariableName", Text(item.VariableName)},
                             {"VariableType", item.VariableType},
                             {"UserDefinedName", Text(item.UserDefinedName)},
                             {"ArrayDimensions", item.ArrayDimensions},
                             {"Bounds", std::move(bounds)},
                             {"ParamArrayFlag", item.ParamArrayFlag},
                             {"OptionalFlag", item.OptionalFlag},
                             {"ByRefFlag", item.ByRefFlag},
                             {"ByValFlag", item.ByValFlag},
                             {"ObjectNew", item.ObjectNew}});
    }
    return Json{{"DeclarationText", Text(list.DeclarationText)},
                {"Initialized", list.Initialized()},
                {"Items", std::move(items)}};
}

Json StatementJson(clsStatement& statement) {
    return Json{{"StatementText", Text(statement.StatementText)},
                {"BreakPositions",
                 statement.HasBreaks() ? BreaksJson(*statement.BreakPositions()) : Json::array()},
                {"CommentPosition", statement.CommentPosition},
                {"CommentText", Text(statement.CommentText)},
                {"IsLabel", statement.IsLabel()},
                {"HasPublicVariables", statement.HasPublicVariables},
                {"PublicVariables", ListJson(*statement.PublicVariables())}};
}

// Controls nest only as deep as the reader accepts, so plain recursion is safe here.
Json ControlJson(const clsControl& control) {
    Json properties = Json::array();
    for (std::int16_t i = 1; i <= control.ControlPropertyCount(); ++i) {
        const auto& property = *control.ControlProperty(i);
        properties.push_back(Json{{"PropertyName", Text(property.PropertyName)},
                                  {"PropertyValue", Text(property.PropertyValue)}});
    }
    Json children = Json::array();
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        children.push_back(ControlJson(*control.Control(i)));
    }
    return Json{{"ControlType", Text(control.ControlType)},
                {"ControlName", Text(control.ControlName)},
                {"Properties", std::move(properties)},
                {"Controls", std::move(children)}};
}

void WriteProcedure(clsProcedure& procedure, std::ostream& out) {
    ObjectWriter writer(out);
    writer.Member("DeclarationText", Text(procedure.DeclarationText));
    writer.Member("ProcedureName", Text(procedure.ProcedureName));
    writer.Member("ProcedureType", procedure.ProcedureType);
    writer.Member("IsPublic", procedure.IsPublic);
    writer.Member("IsStatic", procedure.IsStatic);
    writer.Member("ReturnType", procedure.ReturnType);
    writer.Member("UserDefinedReturnName", Text(procedure.UserDefinedReturnName));
    writer.Member("HasArguments", procedure.HasArguments);
    writer.Member("CommentPosition", procedure.CommentPosition);
    writer.Member("CommentText", Text(procedure.CommentText));
    writer.Member("Initialized", procedure.Initialized());
    writer.Member("Arguments", ListJson(*procedure.Arguments));
    writer.Member("BreakPositions", BreaksJson(*procedure.BreakPositions));
    writer.Array("Statements", *procedure.Statements,
                 [&](const auto& statement) { out << StatementJson(*statement).dump(); });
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

std::string_view KindName(std::int16_t procedureType) {
    const auto keyword = procedurekind::Keyword(procedureType);
    return keyword.empty() ? "not a procedure" : keyword;
}

} // namespace

void PrintJson(const clsModule& module, std::ostream& out) {
    {
        ObjectWriter writer(out);
        writer.Member("FileName", Text(module.FileName));
        writer.Member("IsClassModule", module.IsClassModule);
        writer.Member("Initialized", module.Initialized());
        writer.Array("Attributes", *module.Attributes, [&](const auto& attribute) {
            out << Json{{"AttributeName", Text(attribute->AttributeName)},
                        {"AttributeValue", Text(attribute->AttributeValue)},
                        {"Initialized", attribute->Initialized()}}
                       .dump();
        });
        writer.Member("Control", ControlJson(*module.Control));
        writer.Array("Declarations", *module.Declarations,
                     [&](const auto& statement) { out << StatementJson(*statement).dump(); });
        writer.Array("Procedures", *module.Procedures,
                     [&](const auto& procedure) { WriteProcedure(*procedure, out); });
    }
    out << '\n';
}

void PrintOutline(const clsModule& module, std::ostream& out) {
    out << (module.IsClassModule ? "Class module " : "Form module ")
        << vbrt::AnsiToUtf8(module.FileName) << (module.Initialized() ? "" : " (not initialised)")
        << '\n';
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
    for (const auto& procedure : *module.Procedures) {
        out << Indent(1) << KindName(procedure->ProcedureType) << ' '
            << vbrt::AnsiToUtf8(procedure->ProcedureName)
            << (procedure->IsPublic ? " (public" : " (private")
            << (procedure->IsStatic ? ", static)" : ")") << '\n';
        out << Indent(2) << vbrt::AnsiToUtf8(procedure->DeclarationText) << '\n';
        for (const auto& statement : *procedure->Statements) {
            OutlineStatement(*statement, 3, out);
        }
    }
}

} // namespace zelvo::cli
