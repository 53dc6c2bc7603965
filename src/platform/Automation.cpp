/*
 * Creates objects through factories held in a map by class identifier. Registering and looking up
 * fold the identifier in the same way, or a stored class would not be found.
 */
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

} // namespace zelvo
