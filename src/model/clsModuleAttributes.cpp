/*
 * Forwards each operation to one keyed collection and settles what a failure becomes: an empty
 * result from Add and ModuleAttribute, silence from Remove, an error passed on by Count and
 * ChangeKey.
 */
#include "model/clsModuleAttributes.h"

#include "vbrt/Error.h"

namespace zelvo {

std::shared_ptr<clsModuleAttribute> clsModuleAttributes::Add(std::optional<std::string> vKey) {
    return vbrt::Swallow([&] {
        auto attribute = std::make_shared<clsModuleAttribute>();
        // The collection and the caller share the new attribute, so its name and value can be
        // filled in after this call.
        items_.Add(attribute, vKey);
        return attribute;
    });
}

void clsModuleAttributes::Remove(const vbrt::Index& vIndex) {
    vbrt::SwallowAll([&] { items_.Remove(vIndex); });
}

std::shared_ptr<clsModuleAttribute>
clsModuleAttributes::ModuleAttribute(const vbrt::Index& vIndex) const {
    return vbrt::Swallow([&] { return items_[vIndex]; });
}

std::int32_t clsModuleAttributes::Count() const {
    return vbrt::Reraise("Zelvo.clsModuleAttributes.Count", [&] { return items_.Count(); });
}

void clsModuleAttributes::ChangeKey(const std::shared_ptr<clsModuleAttribute>& gObject,
                                    std::string_view szKey) {
    vbrt::Reraise("Zelvo.clsModuleAttributes.ChangeKey", [&] { items_.ChangeKey(gObject, szKey); });
}

} // namespace zelvo
