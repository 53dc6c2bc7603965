#pragma once

#include <string>
#include <vector>

#include "vbrt/CodePage.h"

namespace zelvo {
class clsTemplateTags;
}

namespace zelvo::cli {

// A tag value given on the command line as --tag NAME=VALUE.
struct TagAssignment {
    std::string Name;
    std::string Value;
};

// "NAME=VALUE" for each --tag, checked before any file is read: one without "=", or a value that
// would start new lines in the module, is a usage error.
std::vector<TagAssignment> ParseTagAssignments(const std::vector<std::string>& arguments);

// Gives each named tag its value, the name read in the template's code page and the value in
// that of the module it goes to; a name the template has no tag of, or text a code page cannot
// hold, is a usage error naming it.
void GiveTagValues(clsTemplateTags& tags, const std::vector<TagAssignment>& assignments,
                   const std::string& templateFile, const vbrt::CodePage& namePage,
                   const vbrt::CodePage& valuePage);

} // namespace zelvo::cli
