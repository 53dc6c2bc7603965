#pragma once

#include "model/ModuleLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class clsBreakPositions;
class clsParameterDefinitions;
class clsStatement;
class clsStatements;

// One Sub, Function or Property procedure: its declaration line, the parts parsed from it, its
// body and the continuation layout of its declaration line.
class clsProcedure {
public:
    clsProcedure();

    // The declaration line, continuations joined, comment included.
    std::string DeclarationText;
    // Position (from 1) of the first apostrophe in DeclarationText; 0 without one.
    std::int16_t CommentPosition = 0;
    std::string CommentText;
    // Without the type-suffix character when the suffix gave the return type.
    std::string ProcedureName;
    bool IsPublic = true;
    // Declared "Friend": callable within the project only, and so not public.
    bool IsFriend = false;
    // 4 Sub, 5 Function, 6 Property Get, 7 Property Let, 8 Property Set, 12 not a procedure.
    std::int16_t ProcedureType = 4;
    bool IsStatic = false;
    // Type code of a Function's or Property Get's result; 12 for the other kinds.
    std::int16_t ReturnType = 12;
    // The type name when ReturnType is 1024.
    std::string UserDefinedReturnName;
    bool HasArguments = false;
    // Transaction mark of the merge engine; not read here.
    bool Committed = true;

    std::shared_ptr<clsParameterDefinitions> Arguments;
    std::shared_ptr<clsStatements> Statements;
    std::shared_ptr<clsBreakPositions> BreakPositions;

    // What the module file held around the procedure that has no other place: the lines between
    // the previous End line and the header (comments, #If lines), written back before the
    // header, and the End line that closed the body, whose comment is written back after the
    // kind's own End line, and the whole line when the kind gives none (a "Property" header
    // without Get, Let or Set).
    std::vector<std::string> LeadingLines;
    std::string ClosingLine;
    // Where the reader found the lines before the header (blank ones too), the header with its
    // continuation lines, and the End line.
    TextSpan LeadingSpan;
    TextSpan HeaderSpan;
    TextSpan ClosingSpan;

    // The body statement at nIndex (from 1); none when there is no such statement.
    std::shared_ptr<clsStatement> Statement(std::int16_t nIndex) const;
    std::string ClassName() const;
    // Writes DeclarationText from the parsed fields (the comment is not written).
    void Build();
    // Parses DeclarationText into the other fields; Arguments gets the text between the
    // parentheses, unparsed.
    void Parse();
    // Whether the last Parse reached its end.
    bool Initialized() const;

private:
    void ParseVariableType(std::string_view name);

    bool initialized_ = false;
};

} // namespace zelvo
