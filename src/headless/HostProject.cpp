/*
 * Holds a project file as its raw lines and, beside them, the components parsed from those lines.
 * Loading fills both in file order; saving writes only the lines, so a change must reach the lines
 * to last. Adding a file updates the lines, saves them and only then extends the components.
 * Selection and toolbox identifiers live in memory and are not written out.
 */
#include "headless/HostProject.h"

#include "vbrt/Error.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <filesystem>

namespace zelvo::headless {

namespace {

struct ComponentLine {
    std::string name; // empty for a form: its file names it
    std::string file;
};

// "Form=FILE", "Class=Name; FILE" or "Module=Name; FILE"; none for any other line.
std::optional<ComponentLine> ParseComponentLine(std::string_view line) {
    // The split is at the first equals sign, so a later one stays in the value: "Class=A; B=C.CLS"
    // gives the name A and the file "B=C.CLS".
    const auto equals = line.find('=');
    if (equals == vbrt::npos) {
        return std::nullopt;
    }
    const auto key = vbrt::TrimBlanks(line.substr(0, equals));
    const auto value = vbrt::TrimBlanks(line.substr(equals + 1));
    if (vbrt::EqualsAnyCase(key, "Form")) {
        return ComponentLine{{}, std::string(value)};
    }
    if (vbrt::EqualsAnyCase(key, "Class") || vbrt::EqualsAnyCase(key, "Module")) {
        const auto semicolon = value.find(';');
        if (semicolon == vbrt::npos) {
            return std::nullopt;
        }
        return ComponentLine{std::string(vbrt::TrimBlanks(value.substr(0, semicolon))),
                             std::string(vbrt::TrimBlanks(value.substr(semicolon + 1)))};
    }
    return std::nullopt;
}

// Covers more than component lines: Object and Reference lines also count, so that a new component
// line goes in below them.
bool IsReferenceLine(std::string_view line) {
    for (const std::string_view key : {"Form=", "Class=", "Module=", "Object=", "Reference="}) {
        if (vbrt::StartsWithAnyCase(line, key)) {
            return true;
        }
    }
    return false;
}

} // namespace

HostProject::HostProject(std::string fileName) : fileName_(std::move(fileName)) {
    folder_ = vbrt::FolderOf(fileName_);
    vbrt::LineSource source(vbrt::ReadWholeFile(fileName_));
    while (!source.AtEnd()) {
        // The line is stored before it is parsed, so one that names no component is still written
        // back by Save.
        lines_.emplace_back(source.ReadLine());
        if (const auto component = ParseComponentLine(lines_.back())) {
            const std::string path = Resolve(component->file);
            // A form is named by its file, which is read only when its name is asked for.
            components_.push_back(component->name.empty()
                                      ? std::make_shared<HostComponent>(path)
                                      : std::make_shared<HostComponent>(component->name, path));
        }
    }
}

const std::string& HostProject::FileName() const {
    return fileName_;
}

std::string HostProject::ProjectName() const {
    for (const auto& line : lines_) {
        if (vbrt::StartsWithAnyCase(line, "Name=")) {
            // Five is the length of "Name=". For Name="Project1" the value has 10 characters with
            // its quotes, and 8 are kept from position 1. The size test keeps a lone quote from
            // counting as both ends.
            std::string_view value = vbrt::TrimBlanks(std::string_view(line).substr(5));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return {};
}

const std::vector<std::shared_ptr<HostComponent>>& HostProject::Components() const {
    return components_;
}

void HostProject::Select(std::size_t index) {
    if (index >= components_.size()) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    selected_ = {components_[index]};
}

const std::vector<std::string>& HostProject::ToolboxProgIDs() const {
    return progIds_;
}

void HostProject::Save() const {
    vbrt::LineSink sink;
    for (const auto& line : lines_) {
        sink.WriteLine(line);
    }
    vbrt::ReplaceFile(fileName_, sink.Text());
}

std::shared_ptr<Component> HostProject::SelectedComponents(std::int16_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= selected_.size()) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return selected_[static_cast<std::size_t>(index)];
}

void HostProject::AddFile(std::string_view fileName) {
    const std::string path(fileName);
    // Whatever fails inside, be it reading the name, comparing paths or saving, ends as the single
    // error raised after the block.
    const bool added = vbrt::SwallowAll([&] {
        const std::string extension = vbrt::FoldCase(vbrt::ExtensionOf(path));
        // Also tells that the file is there to be added.
        const std::string name = ModuleNameInFile(path);
        // Both sides are made absolute and normalized, so a file already listed is found even when
        // spelled differently, as with "sub/../A.CLS" and "A.CLS".
        const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
        for (const auto& component : components_) {
            if (std::filesystem::absolute(component->FileNames(0)).lexically_normal() == absolute) {
                vbrt::Raise(vbrt::err::CannotAddFile);
            }
        }
        // Inside the project's folder the line names the file relative to it.
        std::string relative = path;
        // An empty folder means the current one. For the folder /p, /p/sub/A.CLS becomes
        // sub/A.CLS, while /q/A.CLS would start with ".." and so keeps the path as given.
        const auto inFolder = std::filesystem::path(absolute).lexically_relative(
            std::filesystem::absolute(folder_.empty() ? "." : folder_).lexically_normal());
        if (!inFolder.empty() && *inFolder.begin() != "..") {
            relative = inFolder.string();
        }
        std::string line;
        if (extension == ".frm") {
            line = "Form=" + relative;
        } else if (extension == ".cls") {
            line = "Class=" + name + "; " + relative;
        } else if (extension == ".bas") {
            line = "Module=" + name + "; " + relative;
        } else {
            vbrt::Raise(vbrt::err::CannotAddFile);
        }
        // After the last component or reference line, before the settings.
        const auto last = std::find_if(lines_.rbegin(), lines_.rend(),
                                       [](const std::string& l) { return IsReferenceLine(l); });
        // Turns the reverse search into a forward position just past the match: with five lines
        // and the last match at index 2, this is index 3. Without a match it is the beginning.
        const auto at = lines_.begin() + (lines_.rend() - last);
        // The insertion is made in a copy and swapped in, since Save writes the member. If saving
        // fails, the second swap restores the old lines.
        auto lines = lines_;
        lines.insert(lines.begin() + (at - lines_.begin()), line);
        std::swap(lines_, lines);
        if (!vbrt::SwallowAll([&] { Save(); })) {
            std::swap(lines_, lines);
            vbrt::Raise(vbrt::err::CannotAddFile);
        }
        // Reached only after a successful save, so a failed save leaves the component list as it
        // was. The name is already known here, even for a form.
        components_.push_back(std::make_shared<HostComponent>(name, Resolve(relative)));
    });
    if (!added) {
        vbrt::Raise(vbrt::err::CannotAddFile);
    }
}

void HostProject::AddToolboxProgID(std::string_view progId,
                                   const std::optional<std::string>& /*fileName*/) {
    if (progId.empty()) {
        vbrt::Raise(vbrt::err::InvalidArgument);
    }
    if (std::find(progIds_.begin(), progIds_.end(), progId) == progIds_.end()) {
        progIds_.emplace_back(progId);
    }
}

// A path that starts with a slash after conversion is kept; any other is taken from the project's
// folder.
std::string HostProject::Resolve(std::string_view relative) const {
    std::string path = vbrt::SystemPath(relative);
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    return vbrt::JoinPath(folder_, path);
}

} // namespace zelvo::headless
