#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

// Flag values of the common file dialog ("MSComDlg.CommonDialog"), added together in its Flags.
namespace cdl {
inline constexpr std::int32_t OFNReadOnly = 1;
inline constexpr std::int32_t OFNOverwritePrompt = 2;
inline constexpr std::int32_t OFNHideReadOnly = 4;
inline constexpr std::int32_t OFNPathMustExist = 2048;
inline constexpr std::int32_t OFNFileMustExist = 4096;
} // namespace cdl

// What a window sets on its common file dialog before showing it, and what the dialog fills in.
struct CommonDialog {
    // Pairs of description and patterns, all joined by "|"; the patterns of a pair by ";":
    // "Text (*.a;*.b)|*.a;*.b|All (*.*)|*.*".
    std::string Filter;
    // The pair shown first, counting from 1 (0 counts as 1).
    std::int16_t FilterIndex = 0;
    std::string DialogTitle;
    std::string DefaultExt;
    std::string InitDir;
    // In: the name offered; out: the full name chosen, "" when the user cancelled.
    std::string FileName;
    // Out: the chosen name without its folder.
    std::string FileTitle;
    std::int32_t Flags = 0;
    // When set, cancelling raises the dialog's cancel error (32755) instead of answering "".
    bool CancelError = false;
};

// One choice of a dialog's filter.
struct FileFilter {
    std::string Description;
    std::vector<std::string> Patterns;

    bool operator==(const FileFilter&) const = default;
};

// The choices of a filter text in their order. Blanks around a pattern do not count and empty
// patterns are dropped; a description without any pattern offers no file and is dropped too.
std::vector<FileFilter> ParseFilter(std::string_view Filter);

} // namespace zelvo
