/*
 * Brings a command-line argument from the locale's encoding to a module's code page, with UTF-8 as
 * the step between. Failure in either step becomes a usage error that names the argument.
 */
#include "cli/Arguments.h"

#include "cli/Commands.h"
#include "vbrt/CodePageChoice.h"
#include "vbrt/Iconv.h"
#include "vbrt/Text.h"

namespace zelvo::cli {

namespace {

bool IsUtf8(std::string_view encoding) {
    return vbrt::EqualsAnyCase(encoding, "UTF-8") || vbrt::EqualsAnyCase(encoding, "utf8");
}

// The argument as UTF-8, or nothing when the locale's encoding does not read it.
std::optional<std::string> ArgumentAsUtf8(std::string_view argument) {
    const std::string encoding = vbrt::LocaleEncoding();
    if (IsUtf8(encoding)) {
        // Passed on without a check of its bytes; FromUtf8 is the first to read them.
        return std::string(argument);
    }
    // The callback only notes that something was unreadable and steps one byte on; the converted
    // text is then dropped as a whole.
    bool unread = false;
    vbrt::Iconv converter("UTF-8", encoding.c_str());
    std::string utf8 = converter.Convert(argument, [&unread](std::string_view, std::string&) {
        unread = true;
        return std::size_t{1};
    });
    return unread ? std::nullopt : std::optional(std::move(utf8));
}

} // namespace

std::string ArgumentIn(const vbrt::CodePage& page, std::string_view argument,
                       std::string_view given) {
    const std::string named = std::string(given) + ": ";
    const auto utf8 = ArgumentAsUtf8(argument);
    if (!utf8) {
        throw UsageError(named + "is no text of the locale's encoding " + vbrt::LocaleEncoding() +
                         "; nothing written");
    }
    // Only a Refusal is turned into a usage error; other exceptions pass through.
    try {
        return page.FromUtf8(*utf8);
    } catch (const vbrt::Refusal& refusal) {
        throw UsageError(named + refusal.what() + "; nothing written");
    }
}

} // namespace zelvo::cli
