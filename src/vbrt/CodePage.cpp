#include "vbrt/CodePage.h"

#include "vbrt/Error.h"
#include "vbrt/Iconv.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvo::vbrt {

namespace detail {

struct CodePageTables {
    int Number = 0;
    bool DoubleByte = false;
    std::array<unsigned char, 256> FoldTable{};
    std::bitset<256> Lead;
    // Single-byte letters, and, in a double-byte page, the letters by lead byte * 256 + trail.
    std::bitset<256> Letter;
    std::vector<bool> PairLetter;
    // What each double-byte character reads as, by lead byte * 256 + trail; 0 where undefined.
    std::vector<std::uint32_t> PairCodePoint;
    // The bytes that are no character by themselves (undefined ones, and a double-byte page's
    // lead bytes where no trail byte completes them), each standing for itself.
    std::bitset<256> Undefined;
    // What each byte reads as by itself, stand-ins for the undefined ones included.
    std::array<std::uint32_t, 256> CodePoint{};
};

} // namespace detail

namespace {

using detail::CodePageTables;

constexpr std::array<int, 14> Supported = {874,  932,  936,  949,  950,  1250, 1251,
                                           1252, 1253, 1254, 1255, 1256, 1257, 1258};

// The bytes that may follow a lead byte in the double-byte pages.
constexpr unsigned char FirstTrail = 0x40;
constexpr unsigned char LastTrail = 0xFE;

// Where the undefined bytes above 0x9F stand in UTF-8: U+F700 + the byte.
constexpr std::uint32_t PrivateUseBase = 0xF700;

// Enough of them to find each in the text; the rest are counted.
constexpr std::size_t CharactersNamed = 8;

std::string IconvName(int number) {
    return "CP" + std::to_string(number);
}

std::uint32_t StandInFor(unsigned char byte) {
    return byte < 0xA0 ? byte : PrivateUseBase + byte;
}

// The undefined byte a code point stands in for, or nothing.
std::optional<unsigned char> StoodInByte(const CodePageTables& tables, std::uint32_t codePoint) {
    const std::uint32_t byte = codePoint >= PrivateUseBase ? codePoint - PrivateUseBase : codePoint;
    if (byte < 0x80 || byte > 0xFF || StandInFor(static_cast<unsigned char>(byte)) != codePoint ||
        !tables.Undefined[byte]) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(byte);
}

// The code point of the character `bytes` is, or nothing when the page leaves it undefined.
std::optional<std::uint32_t> Decode(Iconv& decoder, std::string_view bytes) {
    bool undefined = false;
    const std::string utf8 = decoder.Convert(bytes, [&undefined](std::string_view, std::string&) {
        undefined = true;
        return std::size_t{1};
    });
    if (undefined || utf8.empty()) {
        return std::nullopt;
    }
    const Utf8Sequence sequence = FirstUtf8Sequence(utf8);
    if (sequence.Length != utf8.size()) {
        return std::nullopt;
    }
    return sequence.CodePoint;
}

void FillSingleBytes(CodePageTables& tables, Iconv& decoder) {
    std::map<std::uint32_t, unsigned char> byteOf;
    std::array<std::optional<std::uint32_t>, 256> decoded{};
    for (unsigned b = 0; b < 256; ++b) {
        tables.FoldTable[b] = static_cast<unsigned char>(b);
        if (tables.Lead[b]) {
            tables.Undefined[b] = true;
            tables.CodePoint[b] = StandInFor(static_cast<unsigned char>(b));
            continue;
        }
        const char byte = static_cast<char>(b);
        decoded[b] = Decode(decoder, std::string_view(&byte, 1));
        if (decoded[b]) {
            byteOf.emplace(*decoded[b], static_cast<unsigned char>(b));
            tables.Letter[b] = IsLetterCodePoint(*decoded[b]);
        } else {
            tables.Undefined[b] = true;
        }
        tables.CodePoint[b] = decoded[b].value_or(StandInFor(static_cast<unsigned char>(b)));
    }
    for (unsigned b = 0; b < 256; ++b) {
        if (!decoded[b] || (tables.DoubleByte && b >= 0x80)) {
            continue;
        }
        const auto lower = LowerCodePoint(*decoded[b]);
        const auto found = byteOf.find(lower);
        // A letter folds only within its half: 1254's dotted capital I has no lower case here,
        // for its Unicode lower case is the ASCII i.
        if (found != byteOf.end() && (found->second >= 0x80) == (b >= 0x80)) {
            tables.FoldTable[b] = found->second;
        }
    }
}

// A lead byte is one that no single byte decodes from but some byte after it completes.
void FillDoubleBytes(CodePageTables& tables, Iconv& decoder) {
    tables.PairLetter.assign(0x10000, false);
    tables.PairCodePoint.assign(0x10000, 0);
    for (unsigned lead = 0x81; lead < 0x100; ++lead) {
        for (unsigned trail = FirstTrail; trail <= LastTrail; ++trail) {
            const std::array<char, 2> pair = {static_cast<char>(lead), static_cast<char>(trail)};
            const auto codePoint = Decode(decoder, std::string_view(pair.data(), pair.size()));
            if (!codePoint) {
                continue;
            }
            tables.Lead[lead] = true;
            tables.PairLetter[lead * 256 + trail] = IsLetterCodePoint(*codePoint);
            tables.PairCodePoint[lead * 256 + trail] = *codePoint;
        }
    }
}

std::unique_ptr<CodePageTables> MakeTables(int number) {
    auto tables = std::make_unique<CodePageTables>();
    tables->Number = number;
    tables->DoubleByte = number >= 932 && number <= 950;
    Iconv decoder("UTF-8", IconvName(number).c_str());
    if (tables->DoubleByte) {
        FillDoubleBytes(*tables, decoder);
    }
    FillSingleBytes(*tables, decoder);
    return tables;
}

const CodePageTables& TablesOf(int number) {
    static std::mutex guard;
    static std::map<int, std::unique_ptr<CodePageTables>> made;
    const std::lock_guard lock(guard);
    auto& tables = made[number];
    if (!tables) {
        tables = MakeTables(number);
    }
    return *tables;
}

std::string CodePointName(std::uint32_t codePoint) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(codePoint));
    return name.data();
}

[[noreturn]] void RefuseCharacters(const CodePage& page, const std::vector<std::uint32_t>& unheld) {
    std::string named;
    for (std::size_t i = 0; i < unheld.size() && i < CharactersNamed; ++i) {
        named += (i == 0 ? "" : " ") + CodePointName(unheld[i]);
    }
    if (unheld.size() > CharactersNamed) {
        named += " and " + std::to_string(unheld.size() - CharactersNamed) + " more";
    }
    throw Refusal("The code page " + page.Name() + " cannot hold these characters: " + named,
                  err::InvalidArgument);
}

thread_local std::optional<CodePage> scopedPage;
std::atomic<const CodePageTables*> runPage{nullptr};

} // namespace

bool CodePage::IsSupported(int number) {
    return std::find(Supported.begin(), Supported.end(), number) != Supported.end();
}

CodePage::CodePage(int number) {
    if (!IsSupported(number)) {
        Raise(err::InvalidArgument);
    }
    tables_ = &TablesOf(number);
}

int CodePage::Number() const {
    return tables_->Number;
}

std::string CodePage::Name() const {
    return "Windows-" + std::to_string(tables_->Number);
}

bool CodePage::IsDoubleByte() const {
    return tables_->DoubleByte;
}

std::size_t CodePage::CharacterLength(std::string_view text, std::size_t at) const {
    if (!tables_->Lead[static_cast<unsigned char>(text[at])] || at + 1 >= text.size()) {
        return 1;
    }
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return trail >= FirstTrail && trail <= LastTrail ? 2 : 1;
}

bool CodePage::StartsCharacter(std::string_view text, std::size_t at) const {
    if (!tables_->DoubleByte) {
        return true;
    }
    std::size_t i = 0;
    while (i < at) {
        i += CharacterLength(text, i);
    }
    return i == at;
}

char CodePage::Fold(char c) const {
    return static_cast<char>(tables_->FoldTable[static_cast<unsigned char>(c)]);
}

std::string CodePage::Fold(std::string_view text) const {
    std::string folded(text);
    if (!tables_->DoubleByte) {
        for (char& c : folded) {
            c = Fold(c);
        }
        return folded;
    }
    for (std::size_t i = 0; i < folded.size(); i += CharacterLength(folded, i)) {
        folded[i] = Fold(folded[i]);
    }
    return folded;
}

bool CodePage::EqualFolded(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) {
        return false;
    }
    // The module reader compares nearly every line with a keyword: the tables are read directly.
    const auto& fold = tables_->FoldTable;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto byte = static_cast<unsigned char>(a[i]);
        if (fold[byte] != fold[static_cast<unsigned char>(b[i])]) {
            return false;
        }
        // Both walk the same characters while their bytes agree; a lead byte that differs, or a
        // trail byte, is compared as it stands.
        if (tables_->Lead[byte] && CharacterLength(a, i) == 2) {
            ++i;
            if (a[i] != b[i]) {
                return false;
            }
        }
    }
    return true;
}

bool CodePage::IsLetterAt(std::string_view text, std::size_t at) const {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (CharacterLength(text, at) == 2) {
        return tables_->PairLetter[lead * 256u + static_cast<unsigned char>(text[at + 1])];
    }
    return tables_->Letter[lead];
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
    // Character by character from the tables, so that a combining mark stays apart from its
    // letter as the file has it; a lead byte whose pair is undefined stands for itself.
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (CharacterLength(bytes, i) == 2) {
            const std::uint32_t pair =
                tables_->PairCodePoint[lead * 256u + static_cast<unsigned char>(bytes[i + 1])];
            if (pair != 0) {
                AppendUtf8(utf8, pair);
                i += 2;
                continue;
            }
        }
        AppendUtf8(utf8, tables_->CodePoint[lead]);
        ++i;
    }
    return utf8;
}

std::string CodePage::FromUtf8(std::string_view utf8) const {
    Iconv converter(IconvName(tables_->Number).c_str(), "UTF-8");
    std::vector<std::uint32_t> unheld;
    std::string bytes;
    const auto convert = [&](std::string_view run) {
        bytes += converter.Convert(run, [&unheld](std::string_view rest, std::string&) {
            const Utf8Sequence sequence = FirstUtf8Sequence(rest);
            if (std::find(unheld.begin(), unheld.end(), sequence.CodePoint) == unheld.end()) {
                unheld.push_back(sequence.CodePoint);
            }
            return sequence.Length;
        });
    };
    // The stand-ins of undefined bytes are taken out before iconv sees them: some pages give
    // the private use area bytes of their own.
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = FirstUtf8Sequence(utf8.substr(i));
        if (const auto byte = StoodInByte(*tables_, sequence.CodePoint)) {
            convert(utf8.substr(run, i - run));
            bytes += static_cast<char>(*byte);
            run = i + sequence.Length;
        }
        i += sequence.Length;
    }
    convert(utf8.substr(run));
    if (!unheld.empty()) {
        RefuseCharacters(*this, unheld);
    }
    return bytes;
}

CodePage DefaultCodePage() {
    static const CodePage page(1252);
    return page;
}

CodePage ActiveCodePage() {
    if (scopedPage) {
        return *scopedPage;
    }
    const CodePageTables* tables = runPage.load();
    return tables != nullptr ? CodePage(tables) : DefaultCodePage();
}

void SetRunCodePage(std::optional<CodePage> page) {
    runPage.store(page ? &TablesOf(page->Number()) : nullptr);
}

CodePageScope::CodePageScope(CodePage page) : previous_(scopedPage) {
    scopedPage = page;
}

CodePageScope::~CodePageScope() {
    scopedPage = previous_;
}

} // namespace zelvo::vbrt
