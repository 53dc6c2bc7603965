/*
 * Decides which code page a module's bytes are read in, from several sources in falling priority.
 * ModuleCodePage asks first for an explicit choice, held in a process-wide atomic or else in an
 * environment variable, then maps the font's charset, then the user's locale, and ends at the
 * default page. A source with nothing usable answers with an empty optional, which passes the
 * question to the next. LocaleEncoding stands apart and reports the encoding part of the same
 * locale name.
 */
#include "vbrt/CodePageChoice.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace zelvo::vbrt {

namespace {

constexpr std::array<std::pair<int, int>, 13> CharsetPages = {{{161, 1253},
                                                               {162, 1254},
                                                               {177, 1255},
                                                               {178, 1256},
                                                               {186, 1257},
                                                               {163, 1258},
                                                               {204, 1251},
                                                               {238, 1250},
                                                               {222, 874},
                                                               {128, 932},
                                                               {134, 936},
                                                               {129, 949},
                                                               {136, 950}}};

struct LanguagePage {
    std::string_view Language;
    int Page;
};

// Chinese goes by territory, below.
constexpr std::array<LanguagePage, 30> LanguagePages = {{
    {"el", 1253}, {"ru", 1251}, {"uk", 1251}, {"bg", 1251}, {"sr", 1251},   {"mk", 1251},
    {"be", 1251}, {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250},   {"hr", 1250},
    {"sl", 1250}, {"ro", 1250}, {"sq", 1250}, {"tr", 1254}, {"az", 1254},   {"he", 1255},
    {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"lt", 1257}, {"lv", 1257},   {"et", 1257},
    {"vi", 1258}, {"th", 874},  {"ja", 932},  {"ko", 949},  {"zh_CN", 936}, {"zh_SG", 936},
}};

constexpr std::array<std::string_view, 2> TraditionalChinese = {"zh_TW", "zh_HK"};

// "el_GR.UTF-8@euro" as LC_ALL, LC_CTYPE or LANG has it; empty when none is set.
std::string_view LocaleName() {
    // The order is the POSIX precedence, and an empty variable counts as unset, so an empty LC_ALL
    // lets LC_CTYPE decide.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

// The language and territory: "el_GR".
std::string_view LanguageAndTerritory(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

// 0 means no choice was made; it is no supported page number, so the two cannot be confused.
std::atomic<int> chosen{0};

} // namespace

std::optional<CodePage> CodePageNamed(std::string_view number) {
    int value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, failed] = std::from_chars(number.data(), end, value);
    // The whole text must be the number: "1252x" stops before the end, and an empty text fails to
    // parse. Support is tested first because the constructor raises on other numbers.
    if (failed != std::errc() || stop != end || !CodePage::IsSupported(value)) {
        return std::nullopt;
    }
    return CodePage(value);
}

std::optional<CodePage> CharsetCodePage(int charset) {
    for (const auto& [set, page] : CharsetPages) {
        if (set == charset) {
            return CodePage(page);
        }
    }
    return std::nullopt;
}

std::optional<CodePage> LocaleCodePage() {
    const std::string_view name = LanguageAndTerritory(LocaleName());
    for (const auto& traditional : TraditionalChinese) {
        if (name == traditional) {
            return CodePage(950);
        }
    }
    const std::string_view language = name.substr(0, name.find('_'));
    for (const auto& [tongue, page] : LanguagePages) {
        // "el_GR" matches through its language "el" and gives 1253, while "zh_CN" matches only as
        // the full name, since a bare "zh" has no row.
        if (tongue == language || tongue == name) {
            return CodePage(page);
        }
    }
    return std::nullopt;
}

std::string LocaleEncoding() {
    const std::string_view locale = LocaleName();
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) {
        return "UTF-8";
    }
    // With "el_GR.UTF-8@euro" the dot is at 5 and the @ at 11, so 5 characters are taken; without
    // an @ the count is huge and substr stops at the end.
    const std::string_view encoding = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
    return encoding.empty() ? "UTF-8" : std::string(encoding);
}

void ChooseCodePage(std::optional<CodePage> page) {
    // Storing 0 for an empty page undoes an earlier choice, so the environment variable counts
    // again.
    chosen.store(page ? page->Number() : 0);
}

std::optional<CodePage> ChosenCodePage() {
    if (const int number = chosen.load(); number != 0) {
        return CodePage(number);
    }
    const char* variable = std::getenv(CodePageVariable);
    return variable != nullptr ? CodePageNamed(variable) : std::nullopt;
}

CodePage ModuleCodePage(std::optional<int> fontCharset) {
    if (auto page = ChosenCodePage()) {
        return *page;
    }
    if (auto page = fontCharset ? CharsetCodePage(*fontCharset) : std::nullopt) {
        return *page;
    }
    return LocaleCodePage().value_or(DefaultCodePage());
}

} // namespace zelvo::vbrt
