/*
 * Holds one module in memory between its file and the host. Text, and Name when no name was given,
 * read the file on first need and cache the result. ReadFile records the file's state in read_
 * along with the text, and SaveAs hands that record to GuardedSave, whose outcome decides whether
 * the text counts as written, is read again or stays as it was. Edits touch only memory until a
 * save.
 */
#include "headless/HostComponent.h"

#include <optional>
#include <utility>

#include "model/ModuleName.h"
#include "vbrt/Error.h"
#include "vbrt/ErrorDescriptions.h"
#include "vbrt/Path.h"
#include "vbrt/TextFile.h"

#include <filesystem>
#include <system_error>

namespace zelvo::headless {

std::string ModuleTextInFile(const std::string& path) {
    return vbrt::ReadWholeFile(path, ComponentTextLimit);
}

std::string ModuleNameInFile(const std::string& path) {
    std::string text = vbrt::ReadRegularFile(path, ModuleNameReadLimit);
    // At the bound the last line may be cut short: only complete lines are searched.
    if (text.size() == ModuleNameReadLimit) {
        const std::size_t lastEnd = text.find_last_of("\r\n");
        // A last line break at index 1048500 keeps 1048501 bytes, the break included; with no
        // break at all nothing is left to search.
        text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    vbrt::LineSource lines(std::move(text));
    return ModuleNameOf(lines).value_or(std::string(vbrt::StemOf(path)));
}

HostComponent::HostComponent(std::string name, std::string fileName)
    : name_(std::move(name)), fileName_(std::move(fileName)) {}

HostComponent::HostComponent(std::string fileName) : fileName_(std::move(fileName)) {}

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
    if (fileName_.empty()) {
        // No file of its own yet: the environment names such a component by its file name.
        return fileName_;
    }
    if (!name_) {
        // The result is cached even when it is the fallback stem, so a file that could not be read
        // is not tried again for its name, unlike in Text.
        name_ = vbrt::Swallow([&] { return ModuleNameInFile(fileName_); },
                              std::string(vbrt::StemOf(fileName_)));
    }
    return *name_;
}

std::string HostComponent::ReadFile() const {
    // The state is taken before the text, so a change between the two leaves a record older than
    // the text, never a newer one that would hide the change. read_ is set only once the read has
    // succeeded.
    FileRead read = FileRead::Now(fileName_);
    std::string text = ModuleTextInFile(fileName_);
    read_ = std::move(read);
    return text;
}

const std::string& HostComponent::Text() const {
    if (!text_) {
        if (!ambiguity_.empty()) {
            throw vbrt::Refusal(ambiguity_, vbrt::err::FileNotFound);
        }
        // A component that has no file yet has no text yet either.
        text_ = fileName_.empty() ? std::string() : ReadFile();
    }
    return *text_;
}

void HostComponent::EditText(std::string newText) {
    text_ = std::move(newText);
    unheld_.clear();
    dirty_ = true;
}

void HostComponent::EditUnheldText(std::string why) {
    unheld_ = std::move(why);
    dirty_ = true;
}

void HostComponent::SaveAs(std::string_view fileName, std::int16_t& /*flag*/) {
    if (!unheld_.empty()) {
        throw vbrt::Refusal(unheld_ + "; nothing written", vbrt::err::InvalidArgument);
    }
    const std::string target(fileName);
    // Text must come before GuardedSave: for a component not read yet, this call is what fills
    // read_.
    const std::string& text = Text();
    std::optional<FileRead> written;
    const SaveOutcome outcome = GuardedSave(target, read_, "Save Component", [&] {
        vbrt::ReplaceFile(target, text);
        written = FileRead::Now(target);
    });
    if (outcome == SaveOutcome::Reload) {
        Reload();
    }
    if (outcome != SaveOutcome::Written) {
        return;
    }
    read_ = std::move(written);
    if (target != fileName_) {
        // Saved elsewhere, the module keeps its name; one that had no file is named by its new
        // file when the name is first asked for.
        if (!fileName_.empty()) {
            // Must run before fileName_ changes: Name caches what the old file gives, and
            // afterwards would look in the new one.
            Name();
        }
        fileName_ = target;
    }
    dirty_ = false;
}

void HostComponent::Reload() {
    // ReadFile raises before anything is assigned, so a failed read keeps the text, unheld_ and
    // dirty_.
    text_ = ReadFile();
    unheld_.clear();
    dirty_ = false;
}

void HostComponent::MarkDirty(bool dirty) {
    dirty_ = dirty;
}

void HostComponent::MarkAmbiguous(std::string message) {
    ambiguity_ = std::move(message);
}

std::optional<std::string> HostComponent::Missing() const {
    if (!ambiguity_.empty()) {
        return ambiguity_;
    }
    std::error_code error;
    if (fileName_.empty() || std::filesystem::exists(fileName_, error)) {
        return std::nullopt;
    }
    return std::string(vbrt::StandardDescription(vbrt::err::FileNotFound));
}

} // namespace zelvo::headless
