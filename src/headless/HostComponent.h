#pragma once

#include "platform/Environment.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvo::headless {

// A component of a project on disk: the module file is the component, so saving writes the file
// where it is asked to and reloading has nothing to read but the file itself.
class HostComponent : public Component {
public:
    HostComponent(std::string name, std::string fileName);

    std::string FileNames(std::int16_t index) const override;
    bool IsDirty() const override;
    std::string Name() const override;
    void SaveAs(std::string_view fileName, std::int16_t& flag) override;
    void Reload() override;

    // Marks unsaved changes, as an editor of the host does.
    void MarkDirty(bool dirty);

private:
    std::string name_;
    std::string fileName_;
    bool dirty_ = false;
};

} // namespace zelvo::headless
