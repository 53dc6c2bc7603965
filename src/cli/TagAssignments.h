#pragma once

#include <string>
#include <vector>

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

// Gives each named tag its value; a name the template has no tag of is a usage error naming the
// template file.
void GiveTagValues(clsTemplateTags& tags, const std::vector<TagAssignment>& assignments,
                   const std::string& templateFile);

} // namespace zelvo::cli
