#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The environment's profile-string routines over its settings files, with the platform's
// semantics: a file of "[section]" lines, each followed by its "key=value" lines; sections and
// keys compared without regard to case (letters of the active code page); a line starting with ";"
// is a comment. Every line the routines do not change is kept as it stands, in its place, with its
// own line end. A settings file is read only when it is a regular file of at most
// SettingsFileLimit bytes: anything else reads as no file at all and is never written.
namespace zelvo::vbrt {

// The environment's settings file, named without a folder.
inline constexpr std::string_view SettingsFileName = "VB.INI";

// The largest settings file read: the environment's own hold a few kilobytes, so that a larger
// one is no settings file and costs a start nothing.
inline constexpr std::size_t SettingsFileLimit = std::size_t{1} << 20;

// The settings folder, where a profile file named without a folder lies (the platform's Windows
// folder): $ZELVO_WINDIR if set, else $XDG_CONFIG_HOME/zelvo, else $HOME/.config/zelvo.
std::string SettingsFolder();

// Where a profile file lies: a name without a folder in the settings folder, any other name as
// it stands. The name is taken with its letter case ("VB.INI" is that file and no other).
std::string ProfilePath(std::string_view fileName);

// The value of `key` in `section`, as the platform copies it into a buffer of `size` characters:
// at most size - 1 characters of it, blanks around it and one pair of matching quotes removed.
// `defaultValue` (without its trailing blanks, cut the same way) when the file cannot be read or
// has no such section or key. Never fails.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    std::string_view fileName);

// The names of the keys of `section`, as the platform lists them when no key is given: in the
// order of the file, each name once (the first spelling of a name written twice), blanks around
// it removed. None when the file cannot be read or has no such section. Never fails.
std::vector<std::string> GetPrivateProfileSectionKeys(std::string_view section,
                                                      std::string_view fileName);

// Sets `key` of `section` to `value`: an existing key's line is replaced (its name keeps its
// spelling), a missing key is added after the last line of its section, a missing section is
// added at the end of the file, and a missing file (and settings folder) is created. New lines
// take the file's own line end (CRLF in a new file). The file is locked from before it is read
// to after it is written, so that runs writing at once all keep their keys, and replaced whole,
// so a failure leaves the old one as it was. Fails with the platform's file errors
// (70 permission denied, 75 path/file access error, also for anything but a regular file,
// 7 out of memory for a file past SettingsFileLimit ...).
void WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// The same, only when `wanted` accepts the key's value as the locked file holds it (blanks and
// one pair of quotes removed, not cut to a buffer; none when the key is missing): a decision
// that a value written by another program meanwhile cannot undo. True when the key was written.
bool WritePrivateProfileStringIf(
    std::string_view section, std::string_view key, std::string_view value,
    std::string_view fileName, const std::function<bool(std::optional<std::string_view>)>& wanted);

} // namespace zelvo::vbrt
