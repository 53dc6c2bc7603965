#include "headless/HostComponent.h"

#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace zelvo::headless {

HostComponent::HostComponent(std::string name, std::string fileName)
    : name_(std::move(name)), fileName_(std::move(fileName)) {}

std::string HostComponent::FileNames(std::int16_t index) const {
    if (index != 0) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return fileName_;
}

bool HostComponent::IsDirty() const {
    return dirty_;
}

std::string HostComponent::Name() const {
    return name_;
}

void HostComponent::SaveAs(std::string_view fileName, std::int16_t& /*flag*/) {
    if (fileName != fileName_) {
        vbrt::ReplaceFile(std::string(fileName), vbrt::ReadWholeFile(fileName_));
        fileName_ = fileName;
    }
    dirty_ = false;
}

void HostComponent::Reload() {
    dirty_ = false;
}

void HostComponent::MarkDirty(bool dirty) {
    dirty_ = dirty;
}

} // namespace zelvo::headless
