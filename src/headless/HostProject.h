#pragma once

#include "headless/HostComponent.h"
#include "platform/Environment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::headless {

// A project over its project file (.vbp): one "Key=value" line each, component lines such as
// "Form=MAIN.FRM", "Class=Name; FILE.CLS" and "Module=Name; FILE.BAS", then settings such as
// Name="Project1". File names are relative to the project file's folder. Every line is kept as
// read, whether understood or not.
class HostProject : public Project {
public:
    // Reads the project file; fails with the platform's file errors. A listed form's file is not
    // read here: its component reads it for the name when the name is first asked for.
    explicit HostProject(std::string fileName);

    const std::string& FileName() const;
    // The Name setting without its quotes; empty when there is none.
    std::string ProjectName() const;
    const std::vector<std::shared_ptr<HostComponent>>& Components() const;
    // Makes the component at that position (from 0) the only selected one.
    void Select(std::size_t index);
    // The classes the toolbox was given, each once, in order.
    const std::vector<std::string>& ToolboxProgIDs() const;
    // Writes the project file's lines back.
    void Save() const;

    std::shared_ptr<Component> SelectedComponents(std::int16_t index) const override;
    // Adds the form, class or code module file (by its extension) with the line the project
    // file holds for it, and saves the project file; 60059 when it cannot (no such regular file
    // among them). The file is read only as far as its name.
    void AddFile(std::string_view fileName) override;
    // An empty program identifier is refused with invalid argument (5).
    void AddToolboxProgID(std::string_view progId,
                          const std::optional<std::string>& fileName) override;

private:
    std::string Resolve(std::string_view relative) const;

    std::string fileName_;
    std::string folder_;
    std::vector<std::string> lines_;
    std::vector<std::shared_ptr<HostComponent>> components_;
    std::vector<std::shared_ptr<HostComponent>> selected_;
    std::vector<std::string> progIds_;
};

} // namespace zelvo::headless
