#pragma once

#include "platform/Environment.h"
#include "platform/GuardedSave.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::headless {

// A component of a project on disk. Like the environment, it holds the module's text: read from
// its file when first needed, edited by the host, written where it is saved to and read again
// when it is reloaded. The text is the file's bytes as they are (Windows-1252), never re-encoded.
class HostComponent : public Component {
public:
    HostComponent(std::string name, std::string fileName);
    // A component named by its file (a form): the file is read for the name only when the name
    // is first asked for, as ModuleNameInFile reads it, and named by its stem when that fails.
    // An empty file name makes a new component that was never saved: no file, no text, and its
    // name is its (empty) file name until it is saved.
    explicit HostComponent(std::string fileName);

    std::string FileNames(std::int16_t index) const override;
    bool IsDirty() const override;
    std::string Name() const override;
    // Writes the held text to that file in one safe replacement, makes it the component's file
    // when it is another one and clears the changed flag. `flag` is taken as the environment
    // takes it and not used otherwise. A failed save changes nothing: the text, the file name and
    // the changed flag stay. The save is guarded (GuardedSave) against a change of the file since
    // the text was read: the user's Reload reads it again, Cancel changes nothing.
    void SaveAs(std::string_view fileName, std::int16_t& flag) override;
    // Reads the text again from the file (a tool rewrote it) and clears the changed flag; a
    // failed read keeps the text and the flag. The name stays what it was found to be.
    void Reload() override;

    // The module's text, read from its file (as ModuleTextInFile reads it) when first asked for;
    // a failed read raises and is tried again next time.
    const std::string& Text() const;
    // Replaces the text, as an editor of the host does: the component has unsaved changes.
    void EditText(std::string newText);
    // The editor holds text that the module's code page cannot hold, `why` naming what: the text
    // held stays as it was, the component has unsaved changes, and a save raises a Refusal
    // (invalid argument, 5) with that message until the text is edited again or reloaded.
    void EditUnheldText(std::string why);
    // Marks unsaved changes, as an editor of the host does.
    void MarkDirty(bool dirty);

    // The component's file was not taken, for more than one file matches its name without regard
    // to letter case: reading the text raises a Refusal (file not found, 53) with that message.
    void MarkAmbiguous(std::string message);
    // Why the component's file cannot be read: the ambiguity's message, or "File not found" when
    // nothing is at its name; none while the file is there, or before a new component is saved.
    std::optional<std::string> Missing() const;

private:
    std::string ReadFile() const;

    mutable std::optional<std::string> name_;
    mutable std::optional<std::string> text_;
    // The file as the text was read from it or written to it; none while the text is not the
    // file's (never read, or typed into a component without a file).
    mutable std::optional<FileRead> read_;
    std::string fileName_;
    std::string ambiguity_;
    std::string unheld_;
    bool dirty_ = false;
};

// How long a module's text may be.
inline constexpr std::size_t ComponentTextLimit = std::size_t{1} << 24;

// The whole module file as its bytes. Only a regular file is read, as ModuleNameInFile reads it;
// one longer than ComponentTextLimit raises out of memory (7).
std::string ModuleTextInFile(const std::string& path);

// How far a module file is read for its name.
inline constexpr std::size_t ModuleNameReadLimit = std::size_t{1} << 20;

// The module's name from the first "VB_Name" attribute line among the complete lines of its
// file's first ModuleNameReadLimit bytes; the file's stem when none of them holds one. Only a
// regular file is read: anything else (a folder, a device, a pipe, which is never waited on) raises
// path/file access error (75), a file that cannot be opened the platform's error.
std::string ModuleNameInFile(const std::string& path);

} // namespace zelvo::headless
