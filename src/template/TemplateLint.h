#pragma once

#include "model/ModuleLayout.h"
#include "template/clsTemplate.h"
#include "vbrt/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {
class LineNumbers;
class clsProcedure;
class clsTemplateTags;
} // namespace zelvo

// The template checker: what a copy from a template would get wrong, found before any copy.
namespace zelvo::lint {

enum class FindingKind { UnclosedTag, BadName, NotAProcedure, Collision, InWord };

// "unclosed-tag", "bad-name", "not-a-procedure", "collision", "in-word".
std::string_view KindName(FindingKind kind);

struct Finding {
    FindingKind Kind = FindingKind::UnclosedTag;
    // The physical line (from 1) it concerns: of the template, or for a collision of the
    // destination, or for a built-in tag replaced inside a word of the destination as the copy
    // writes it.
    std::int64_t Line = 0;
    std::string Message;
    // A bad name: the name as the copy would make it. A collision: the names that collide. A
    // replacement inside a word: the word, and what it becomes.
    std::vector<std::string> Names;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// A template read as the copy tool reads it, with its tags.
class TemplateLint {
public:
    // Reads the template and collects its tags, as a copy does; a file that holds no module
    // (an empty one) raises 1000, as any copy from it would.
    explicit TemplateLint(const std::string& szTemplateFile);

    // The template's tags, each valued with its own name until the caller gives it another
    // value; the checks use the values they hold.
    clsTemplateTags& Tags();
    // The code page the template's text is in.
    vbrt::CodePage TextCodePage();

    // The template's own faults: "{{" without "}}", names the tags make that are no names,
    // header lines that make no procedure. In line order.
    std::vector<Finding> Check();
    // Each procedure and each copyable control that a copy into the destination would refuse as
    // already there (1001), and each place where such a copy would replace a built-in tag inside
    // a longer word, each tried alone on a fresh copy of the destination held in memory; the
    // destination's file is only read. Any other error of a copy passes on. In the
    // destination's line order.
    std::vector<Finding> CheckAgainst(const std::string& szDestFile);

private:
    // Where the template's parts stand in its file, listed on first use.
    const LineNumbers& Lines();
    // What the template's reading finds in a procedure, which it makes for that alone.
    void LookAtProcedure(const clsProcedure& procedure);

    clsTemplate engine_;
    std::shared_ptr<const LineNumbers> lines_;
    // Found as the template is read: the procedures' unclosed tags, in line order, and for each
    // procedure in order where its header stands and the hash of its declaration line.
    std::vector<Finding> unclosedInProcedures_;
    std::vector<TextSpan> headerSpans_;
    std::vector<std::size_t> declarationHashes_;
};

} // namespace zelvo::lint
