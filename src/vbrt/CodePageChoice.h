#pragma once

#include "vbrt/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

// Which code page a module is read in: the one chosen for the run (an option, or the variable
// ZELVO_CODEPAGE), else the one its form's fonts name, else the locale's, else Windows-1252.
namespace zelvo::vbrt {

inline constexpr const char* CodePageVariable = "ZELVO_CODEPAGE";

// The page a whole number in words names ("1253"), or nothing.
std::optional<CodePage> CodePageNamed(std::string_view number);
// The page of a font's character set (161 Greek ...); ANSI, default, symbol, Mac and OEM name
// none.
std::optional<CodePage> CharsetCodePage(int charset);
// The page the user's language and territory imply, read from LC_ALL, LC_CTYPE or LANG (the
// first that is set) rather than the process's locale state.
std::optional<CodePage> LocaleCodePage();
// The iconv name of the locale's encoding, as the same variables name it: UTF-8 under the C or
// POSIX locale and where they name no encoding.
std::string LocaleEncoding();

// The page chosen for the run, which beats everything a module says; nothing leaves the choice
// to ZELVO_CODEPAGE (a value that names no page counts as unset).
void ChooseCodePage(std::optional<CodePage> page);
std::optional<CodePage> ChosenCodePage();

// The page of a module whose form's fonts name `fontCharset` (or none), in the order above.
CodePage ModuleCodePage(std::optional<int> fontCharset);

} // namespace zelvo::vbrt
