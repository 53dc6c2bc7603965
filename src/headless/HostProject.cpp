#include "headless/HostProject.h"

#include "vbrt/AnyCasePath.h"
#include "vbrt/Error.h"
#include "vbrt/FileLock.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

namespace zelvo::headless {

namespace {

struct ComponentLine {
    std::string name; // empty for a component that its file names
    std::string file;
};

// Components whose line holds their file alone ("Form=FILE"): the file names them. The kinds after
// the form are those of later versions, listed as files (a user control's file names it as a
// form's does; a designer's, which is no module text, by its stem).
constexpr std::array<std::string_view, 5> FileNamedKinds{"Form", "UserControl", "PropertyPage",
                                                         "UserDocument", "Designer"};
// Components named on their line: "Class=Name; FILE", "Module=Name; FILE".
constexpr std::array<std::string_view, 2> NamedKinds{"Class", "Module"};
// Lines that name what the components need.
constexpr std::array<std::string_view, 2> NeedKinds{"Object", "Reference"};

bool IsAnyOf(std::string_view key, std::span<const std::string_view> kinds) {
    return std::ranges::any_of(
        kinds, [&](std::string_view kind) { return vbrt::EqualsAnyCase(key, kind); });
}

// A component's line; none for any other line.
std::optional<ComponentLine> ParseComponentLine(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == vbrt::npos) {
        return std::nullopt;
    }
    const auto key = vbrt::TrimBlanks(line.substr(0, equals));
    const auto value = vbrt::TrimBlanks(line.substr(equals + 1));
    if (IsAnyOf(key, FileNamedKinds)) {
        return ComponentLine{{}, std::string(value)};
    }
    if (IsAnyOf(key, NamedKinds)) {
        const auto semicolon = value.find(';');
        if (semicolon == vbrt::npos) {
            return std::nullopt;
        }
        return ComponentLine{std::string(vbrt::TrimBlanks(value.substr(0, semicolon))),
                             std::string(vbrt::TrimBlanks(value.substr(semicolon + 1)))};
    }
    return std::nullopt;
}

// A component's line or one of what they need: new component lines go after the last of them.
bool IsReferenceLine(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == vbrt::npos) {
        return false;
    }
    const auto key = line.substr(0, equals);
    return IsAnyOf(key, FileNamedKinds) || IsAnyOf(key, NamedKinds) || IsAnyOf(key, NeedKinds);
}

bool IsSectionLine(std::string_view line) {
    const std::string_view text = vbrt::TrimBlanks(line);
    return text.starts_with('[') && text.ends_with(']');
}

// A line of a project file: "Key=value" with a key, "[Section]", or blank; text, without control
// characters but tabs. Anything else (a binary file, a file of another kind) is no project.
bool IsProjectLine(std::string_view line) {
    const bool text = std::none_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t';
    });
    const std::string_view trimmed = vbrt::TrimBlanks(line);
    const auto equals = trimmed.find('=');
    return text && (trimmed.empty() || IsSectionLine(trimmed) ||
                    (equals != vbrt::npos && !vbrt::TrimBlanks(trimmed.substr(0, equals)).empty()));
}

vbrt::TextLines ReadProject(const std::string& path) {
    vbrt::TextLines lines(vbrt::ReadWholeFile(path, ProjectFileLimit));
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        if (!IsProjectLine(lines.Line(i))) {
            vbrt::Raise(vbrt::err::InvalidFileFormat);
        }
    }
    return lines;
}

// Where a component line goes: after the last component or reference line, before the first
// section (whose lines belong to an add-in).
std::size_t ComponentLinePlace(const vbrt::TextLines& lines) {
    std::size_t place = 0;
    for (std::size_t i = 0; i < lines.Count() && !IsSectionLine(lines.Line(i)); ++i) {
        if (IsReferenceLine(lines.Line(i))) {
            place = i + 1;
        }
    }
    return place;
}

} // namespace

HostProject::HostProject(std::string fileName)
    : fileName_(vbrt::ResolveAnyCase(fileName)), lines_({}) {
    folder_ = vbrt::FolderOf(fileName_);
    Read();
}

void HostProject::Read() {
    vbrt::TextLines lines = ReadProject(fileName_);
    std::vector<std::shared_ptr<HostComponent>> known = std::move(components_);
    components_.clear();
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const auto component = ParseComponentLine(lines.Line(i));
        if (!component) {
            continue;
        }
        const vbrt::AnyCasePath match = vbrt::MatchAnyCase(Resolve(component->file));
        const std::string& path = match.Path;
        const auto same = std::find_if(known.begin(), known.end(),
                                       [&](const auto& k) { return k && k->FileNames(0) == path; });
        if (same != known.end()) {
            components_.push_back(std::move(*same));
        } else {
            // A form is named by its file, which is read only when its name is asked for.
            auto added = component->name.empty()
                             ? std::make_shared<HostComponent>(path)
                             : std::make_shared<HostComponent>(component->name, path);
            if (!match.Rivals.empty()) {
                added->MarkAmbiguous(vbrt::AmbiguousPathMessage(path, match.Rivals));
            }
            components_.push_back(std::move(added));
        }
    }
    lines_ = std::move(lines);
}

const std::string& HostProject::FileName() const {
    return fileName_;
}

std::string HostProject::ProjectName() const {
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        const std::string& line = lines_.Line(i);
        if (vbrt::StartsWithAnyCase(line, "Name=")) {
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
    vbrt::ReplaceFile(fileName_, lines_.Text());
}

std::shared_ptr<Component> HostProject::SelectedComponents(std::int16_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= selected_.size()) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return selected_[static_cast<std::size_t>(index)];
}

void HostProject::AddFile(std::string_view fileName) {
    const std::string path(fileName);
    const bool added = vbrt::SwallowAll([&] {
        const std::string extension = vbrt::FoldCase(vbrt::ExtensionOf(path));
        // Also tells that the file is there to be added.
        const std::string name = ModuleNameInFile(path);
        const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
        // Inside the project's folder the line names the file relative to it.
        std::string relative = path;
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
        // From the read to the write: runs that add files at once each add theirs to what the
        // others wrote, since a component line merges into any project.
        const vbrt::FileLock lock(fileName_);
        Read();
        for (const auto& component : components_) {
            if (std::filesystem::absolute(component->FileNames(0)).lexically_normal() == absolute) {
                vbrt::Raise(vbrt::err::CannotAddFile);
            }
        }
        vbrt::TextLines lines = lines_;
        lines.Insert(ComponentLinePlace(lines), std::move(line));
        vbrt::ReplaceFile(fileName_, lines.Text());
        lines_ = std::move(lines);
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
