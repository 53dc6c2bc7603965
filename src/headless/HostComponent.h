#pragma once

#include "platform/Environment.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::headless {

// A component of a project on disk: the module file is the component, so saving writes the file
// where it is asked to and reloading has nothing to read but the file itself.
class HostComponent : public Component {
public:
    HostComponent(std::string name, std::string fileName);
    // A component named by its file (a form): the file is read for the name only when the name
    // is first asked for, as ModuleNameInFile reads it, and named by its stem when that fails.
    explicit HostComponent(std::string fileName);

    std::string FileNames(std::int16_t index) const override;
    bool IsDirty() const override;
    std::string Name() const override;
    void SaveAs(std::string_view fileName, std::int16_t& flag) override;
    void Reload() override;

    // Marks unsaved changes, as an editor of the host does.
    void MarkDirty(bool dirty);

private:
    mutable std::optional<std::string> name_;
    std::string fileName_;
    bool dirty_ = false;
};

// How far a module file is read for its name.
inline constexpr std::size_t ModuleNameReadLimit = std::size_t{1} << 20;

// The module's name from its file's first "VB_Name" attribute line, read only as far as that
// line and never past ModuleNameReadLimit bytes; the file's stem when no such line comes within
// them. Only a regular file is read: anything else (a folder, a device, a pipe, which is never
// waited on) raises path/file access error (75), a file that cannot be opened the platform's
// error.
std::string ModuleNameInFile(const std::string& path);

} // namespace zelvo::headless
