#pragma once

#include "model/ModuleLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zelvo {

class clsBreakPositions;
class clsParameterDefinitions;

// One logical line of a declarations section or a procedure body.
class clsStatement {
public:
    // The logical line, comment included; continuation lines joined.
    std::string StatementText;
    // Set by Parse: the statement declares public variables, held in PublicVariables.
    bool HasPublicVariables = false;
    // Set by Parse: position (from 1) of the apostrophe that begins the comment; 0 without one.
    std::int16_t CommentPosition = 0;
    // Set by Parse: the text after that apostrophe.
    std::string CommentText;
    // Transaction mark of the control merge; not read here.
    bool Committed = true;
    // Where the reader found its lines, continuation lines included.
    TextSpan Span;

    // Both references are created empty on first read: most statements never need them.
    const std::shared_ptr<clsParameterDefinitions>& PublicVariables() const;
    void PublicVariables(std::shared_ptr<clsParameterDefinitions> value);
    const std::shared_ptr<clsBreakPositions>& BreakPositions() const;
    void BreakPositions(std::shared_ptr<clsBreakPositions> value);
    // Whether the statement was read from more than one physical line (creates nothing).
    bool HasBreaks() const;
    // The public variable list when it has been made; none while it would be made empty.
    const clsParameterDefinitions* MadePublicVariables() const;

    // Set by Parse: the statement is a label line with a comment.
    bool IsLabel() const;

    // Finds the comment and the label mark and, when ParsePublic is true, a public variable
    // declaration. StatementText is not changed.
    void Parse(bool ParsePublic = true);
    // Rebuilds StatementText from the public variable list and the comment.
    void Build();

private:
    // The two references, made together on first need: one pointer in each of the millions of
    // statements that need neither.
    struct Parts {
        std::shared_ptr<clsParameterDefinitions> PublicVariables;
        std::shared_ptr<clsBreakPositions> BreakPositions;
    };
    Parts& MadeParts() const;

    bool isLabel_ = false;
    mutable std::unique_ptr<Parts> parts_;
};

} // namespace zelvo
