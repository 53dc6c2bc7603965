#include "platform/Automation.h"

#include <utility>

#include "vbrt/Error.h"
#include "vbrt/Text.h"

namespace zelvo {

void ClassRegistry::Register(std::string_view classId, Factory create) {
    // try_emplace leaves the factory already there in place, so a refused registration changes
    // nothing.
    if (!factories_.try_emplace(vbrt::FoldCase(classId), std::move(create)).second) {
        throw vbrt::Error(vbrt::err::DuplicateKey);
    }
}

bool ClassRegistry::Knows(std::string_view classId) const {
    return factories_.contains(vbrt::FoldCase(classId));
}

std::shared_ptr<AutomationObject> ClassRegistry::Create(std::string_view classId) const {
    const auto found = factories_.find(vbrt::FoldCase(classId));
    if (found == factories_.end()) {
        throw vbrt::Error(vbrt::err::CannotCreateObject);
    }
    return found->second();
}

void ClassRegistry::DescribeProject(std::string_view project, std::string description) {
    descriptions_[vbrt::FoldCase(project)] = std::move(description);
}

std::string ClassRegistry::ProjectDescription(std::string_view classId) const {
    // The project is the identifier's part before its first dot.
    const auto found = descriptions_.find(vbrt::FoldCase(classId.substr(0, classId.find('.'))));
    return found != descriptions_.end() ? found->second : std::string();
}

} // namespace zelvo
