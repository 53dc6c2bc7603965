#pragma once

#include "headless/HostComponent.h"
#include "platform/Environment.h"
#include "vbrt/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::headless {

// The largest project file read: generated projects of tens of megabytes are real; a larger file
// is refused with out of memory (7), as a module past its bound is.
inline constexpr std::size_t ProjectFileLimit = std::size_t{1} << 26;

// A project over its project file (.vbp): one "Key=value" line each, component lines such as
// "Form=MAIN.FRM", "Class=Name; FILE.CLS" and "Module=Name; FILE.BAS", then settings such as
// Name="Project1", and sections of add-ins ("[Section]" and its "Key=value" lines). File names are
// relative to the project file's folder. Every line is kept as read, whether understood or not,
// with its own line end.
class HostProject : public Project {
public:
    // Reads the project file: only a regular file (anything else raises path/file access error
    // (75)) of at most ProjectFileLimit bytes, whose lines are all "Key=value", "[Section]" or
    // blank; any other text (a control character such as NUL in it, a line of another form) is
    // refused with invalid file format (321). Fails with the platform's file errors otherwise. A
    // listed form's file is not read here: its component reads it for the name when the name is
    // first asked for. The project file and each component's file are found as ResolveAnyCase
    // and MatchAnyCase find them, for a project written where letter case does not count; a
    // component whose name more than one file matches takes none of them (MarkAmbiguous).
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
    // file holds for it, after the last component or reference line and before the first
    // section, and saves the project file; 60059 when it cannot (no such regular file among
    // them, one the project lists already). The project file is locked and read again for it,
    // so that what other runs added meanwhile is kept and the components are the file's. The
    // file added is read only as far as its name.
    void AddFile(std::string_view fileName) override;
    // An empty program identifier is refused with invalid argument (5).
    void AddToolboxProgID(std::string_view progId,
                          const std::optional<std::string>& fileName) override;

private:
    std::string Resolve(std::string_view relative) const;
    // Takes the project file's lines as they are now, and the components they list: a component
    // listed before keeps its object, and with it its text and changed flag.
    void Read();

    std::string fileName_;
    std::string folder_;
    vbrt::TextLines lines_;
    std::vector<std::shared_ptr<HostComponent>> components_;
    std::vector<std::shared_ptr<HostComponent>> selected_;
    std::vector<std::string> progIds_;
};

} // namespace zelvo::headless
