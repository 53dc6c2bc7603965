/*
 * Splits --tag arguments into names and values and later stores the values in a template's tags.
 * Splitting needs no template, while storing needs its tags and the code pages of both modules.
 * Each function stops with a usage error at the first argument it cannot take.
 */
#include "cli/TagAssignments.h"

#include <utility>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"

namespace zelvo::cli {

std::vector<TagAssignment> ParseTagAssignments(const std::vector<std::string>& arguments) {
    std::vector<TagAssignment> assignments;
    for (const auto& argument : arguments) {
        // Only the first "=" divides: "Title=a=b" gives the name "Title" and the value "a=b", and
        // "Title=" gives an empty value.
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            throw UsageError("--tag " + argument + ": expected NAME=VALUE");
        }
        TagAssignment parsed{argument.substr(0, equals), argument.substr(equals + 1)};
        if (!IsTagValueOfOneLine(parsed.Value)) {
            throw UsageError("--tag " + parsed.Name +
                             ": the value holds a line break (carriage return or line feed), "
                             "which would start new lines in the module");
        }
        assignments.push_back(std::move(parsed));
    }
    return assignments;
}

void GiveTagValues(clsTemplateTags& tags, const std::vector<TagAssignment>& assignments,
                   const std::string& templateFile, const vbrt::CodePage& namePage,
                   const vbrt::CodePage& valuePage) {
    for (const auto& assignment : assignments) {
        const std::string given = "--tag " + assignment.Name + "=" + assignment.Value;
        const auto tag = tags.Tag(ArgumentIn(namePage, assignment.Name, given));
        if (!tag) {
            throw UsageError(given + ": " + templateFile + " has no tag " + assignment.Name);
        }
        // Assignments are applied in the order given, so a name given twice ends with the later
        // value.
        tag->TagValue = ArgumentIn(valuePage, assignment.Value, given);
    }
}

} // namespace zelvo::cli
