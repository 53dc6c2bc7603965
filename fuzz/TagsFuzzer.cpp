// Tag collection and replacement on arbitrary text: ReadTags collects every tag the text names,
// so ReplaceTags on the same text must find a tag for each name (no 91), whatever the values. On
// the text without its braces only names remain, and the engine must give what replacing them tag
// by tag over the whole text gives.
#include "FuzzSupport.h"
#include "template/ReplaceByEveryTag.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first NUL separates the text from the values, which are handed out to the tags in
    // order, one NUL-separated piece each (braces and tag names among them).
    const auto split = input.find('\0');
    const auto text = input.substr(0, split);
    auto values = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    zelvo::clsTemplate engine;
    if (fuzz::Refused([&] { engine.ReadTags(text); })) {
        fuzz::Fail("collecting tags refused the text");
    }
    for (const auto& tag : *engine.Tags()) {
        if (values.empty()) {
            break;
        }
        const auto end = values.find('\0');
        tag->TagValue = values.substr(0, end);
        values = end == std::string_view::npos ? std::string_view() : values.substr(end + 1);
    }
    if (fuzz::Refused([&] { engine.ReplaceTags(std::string(text)); })) {
        fuzz::Fail("replacing the tags of a text refused that text");
    }
    std::string plain(text);
    std::erase(plain, '{');
    std::string replaced;
    if (fuzz::Refused([&] { replaced = engine.ReplaceTags(plain); })) {
        fuzz::Fail("replacing the names of a text without braces refused that text");
    }
    if (replaced != zelvo::oracle::ReplaceByEveryTag(plain, *engine.Tags())) {
        fuzz::Fail("replacing names differs from replacing them tag by tag");
    }
    return 0;
}
