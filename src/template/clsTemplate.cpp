#include "template/clsTemplate.h"

#include "model/Names.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "template/TagNameAutomaton.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "vbrt/Lazy.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace zelvo {

namespace {

constexpr std::string_view OpenBraces = "{{";
constexpr std::string_view CloseBraces = "}}";

// Calls `onTag(start, end, name)` for each "{{name}}" of the text, left to right: `start` is the
// offset of the opening braces, `end` the offset just past the closing ones. The name runs to the
// first closing braces, whatever it holds; the next search begins at `end`. Opening braces
// without closing ones after them end the scan.
template <class OnTag> void ScanTags(std::string_view text, OnTag&& onTag) {
    for (std::size_t p = vbrt::FindText(text, OpenBraces); p != vbrt::npos;) {
        const std::size_t q = vbrt::FindText(text, CloseBraces, p + OpenBraces.size());
        if (q == vbrt::npos) {
            return;
        }
        const std::size_t end = q + CloseBraces.size();
        onTag(p, end, text.substr(p + OpenBraces.size(), q - p - OpenBraces.size()));
        p = vbrt::FindText(text, OpenBraces, end);
    }
}

// Replaces every occurrence of `name` (any case, also inside longer words) by `value`, left to
// right; the search goes on after the inserted value, so a value never meets itself again.
// `folded` is the text with letter case folded, kept in step so that each tag's search is one
// plain substring search and a text without the name is not copied at all. `inserted` receives
// the offset of each inserted value in the new text, in order.
void ReplaceName(std::string& text, std::string& folded, std::string_view name,
                 std::string_view value, std::vector<std::size_t>& inserted) {
    inserted.clear();
    const std::string foldedName = vbrt::FoldCase(name);
    std::size_t p = vbrt::FindText(folded, foldedName);
    if (p == vbrt::npos) {
        return;
    }
    const std::string foldedValue = vbrt::FoldCase(value);
    std::string outText;
    std::string outFolded;
    std::size_t from = 0;
    for (; p != vbrt::npos; p = vbrt::FindText(folded, foldedName, from)) {
        outText.append(text, from, p - from);
        outFolded.append(folded, from, p - from);
        inserted.push_back(outText.size());
        outText.append(value);
        outFolded.append(foldedValue);
        from = p + foldedName.size();
    }
    outText.append(text, from);
    outFolded.append(folded, from);
    text = std::move(outText);
    folded = std::move(outFolded);
}

// The tags of a text's plain-name pass still to apply, by offset in the collection, smallest
// first; the same offset may be offered more than once.
class PendingTags {
public:
    void Offer(std::uint32_t offset) {
        heap_.push_back(offset);
        std::ranges::push_heap(heap_, std::greater<>());
    }
    // The next offset past the last one taken; false when none is left.
    bool Take(std::uint32_t& offset) {
        while (!heap_.empty()) {
            std::ranges::pop_heap(heap_, std::greater<>());
            const std::uint32_t next = heap_.back();
            heap_.pop_back();
            if (!taken_ || next > last_) {
                offset = last_ = next;
                taken_ = true;
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::uint32_t> heap_;
    std::uint32_t last_ = 0;
    bool taken_ = false;
};

// Offers the tags after `after` whose names an inserted value of length `length` may have formed:
// those that overlap a value, or meet across an empty one, lie within a name's length less one
// on either side of it. Windows that touch are searched as one.
void OfferNamesAround(const TagNameAutomaton& finder, std::string_view folded,
                      const std::vector<std::size_t>& inserted, std::size_t length,
                      std::uint32_t after, PendingTags& pending) {
    const std::size_t reach = finder.LongestName() - 1;
    const auto offerLater = [&](std::uint32_t offset) {
        if (offset > after) {
            pending.Offer(offset);
        }
    };
    std::size_t begin = 0;
    std::size_t end = 0;
    bool open = false;
    for (const std::size_t at : inserted) {
        const std::size_t from = at > reach ? at - reach : 0;
        const std::size_t to = std::min(folded.size(), at + length + reach);
        if (open && from <= end) {
            end = to;
            continue;
        }
        if (open) {
            finder.FindNames(folded.substr(begin, end - begin), offerLater);
        }
        begin = from;
        end = to;
        open = true;
    }
    if (open) {
        finder.FindNames(folded.substr(begin, end - begin), offerLater);
    }
}

// The whole word around [begin, end) of the text: the run of name characters it lies in.
std::string WordAround(std::string_view text, std::size_t begin, std::size_t end) {
    while (!names::MayStartName(text, begin)) {
        --begin;
    }
    return std::string(text.substr(begin, names::NameEnd(text, end) - begin));
}

// Notes each place where the tag's value went in for its name inside a longer word: the k-th
// value stands at inserted[k] of the new text, its name stood k differences of length earlier in
// the old one.
void NoteInWord(std::string_view before, std::string_view after, const clsTemplateTag& tag,
                const std::vector<std::size_t>& inserted,
                std::vector<clsTemplate::InWordReplacement>& hits) {
    const std::size_t name = tag.TagName.size();
    const std::size_t value = tag.TagValue.size();
    for (std::size_t k = 0; k < inserted.size(); ++k) {
        const std::size_t at = inserted[k] + k * name - k * value;
        std::string word = WordAround(before, at, at + name);
        if (word.size() == name) {
            continue;
        }
        hits.push_back({tag.TagName, std::move(word),
                        WordAround(after, inserted[k], inserted[k] + value), nullptr, nullptr});
    }
}

// Whether the plain-name pass applies the tag: a value equal to its name changes nothing, and an
// empty name has nothing to find.
bool ReplacesItsName(const clsTemplateTag& tag) {
    return tag.TagValue != tag.TagName && !tag.TagName.empty();
}

// One tag of the plain-name pass over the whole text (ReplaceName), noting in `hits` (when
// given) where a built-in tag's value went in inside a longer word.
void ReplaceTagName(const clsTemplateTag& tag, std::string& text, std::string& folded,
                    std::vector<std::size_t>& inserted,
                    std::vector<clsTemplate::InWordReplacement>* hits) {
    const std::string before = hits != nullptr && IsBuiltInTag(tag) ? text : std::string();
    ReplaceName(text, folded, tag.TagName, tag.TagValue, inserted);
    if (!before.empty()) {
        NoteInWord(before, text, tag, inserted, *hits);
    }
}

// Whether one search of the whole text for each of the `later` tags costs less than searching
// around the values just inserted, each `length` long, for the names they formed: the values
// make up more than half of the text, and the text is long beside the number of tags left (on a
// short text, setting a search up costs as much as the search).
bool EachLaterSearchPays(std::string_view text, const std::vector<std::size_t>& inserted,
                         std::size_t length, std::size_t later) {
    constexpr std::size_t BytesPerLaterTag = 16;
    return inserted.size() * length > text.size() / 2 && text.size() >= later * BytesPerLaterTag;
}

// The rest of the plain-name pass once the tag at `after` is applied: every later tag in turn,
// each with one search of the whole text.
void ReplaceEveryTagAfter(const clsTemplateTags& tags, std::uint32_t after, std::string& text,
                          std::string& folded, std::vector<clsTemplate::InWordReplacement>* hits) {
    std::vector<std::size_t> inserted;
    for (auto tag = std::next(tags.begin(), static_cast<std::ptrdiff_t>(after) + 1);
         tag != tags.end(); ++tag) {
        if (ReplacesItsName(**tag)) {
            ReplaceTagName(**tag, text, folded, inserted, hits);
        }
    }
}

} // namespace

clsTemplate::clsTemplate() = default;

const std::shared_ptr<clsModule>& clsTemplate::SourceModule() {
    return vbrt::MadeOnFirstUse(sourceModule_);
}

void clsTemplate::SourceModule(std::shared_ptr<clsModule> value) {
    sourceModule_ = std::move(value);
}

const std::shared_ptr<clsModule>& clsTemplate::DestModule() {
    return vbrt::MadeOnFirstUse(destModule_);
}

void clsTemplate::DestModule(std::shared_ptr<clsModule> value) {
    destModule_ = std::move(value);
}

const std::shared_ptr<clsTemplateTags>& clsTemplate::Tags() {
    return vbrt::MadeOnFirstUse(tags_);
}

void clsTemplate::Tags(std::shared_ptr<clsTemplateTags> value) {
    tags_ = std::move(value);
}

void clsTemplate::SaveFile(const std::string& szFileName) {
    vbrt::Reraise("Zelvo.clsTemplate.SaveFile", [&] { SourceModule()->SaveFile(szFileName); });
}

void clsTemplate::OpenFile(const std::string& szFileName,
                           const std::function<void(const clsProcedure&)>& lookAlso) {
    vbrt::Reraise("Zelvo.clsTemplate.OpenFile", [&] {
        // Replaced before reading: the tags typed for an earlier template never carry over.
        SourceModule(std::make_shared<clsModule>());
        Tags(std::make_shared<clsTemplateTags>());
        const auto& source = SourceModule();
        source->OpenFile(szFileName);
        // Tags are keyed as the template's own code page folds their names.
        const vbrt::CodePageScope keyed(source->TextCodePage);
        if (source->IsFormModule()) {
            TagControl(source->Control);
        }
        source->Declarations->ForEachObject(
            [this](const clsStatement& statement) { ReadTags(statement.StatementText); });
        source->Procedures->ForEachObject([&](const clsProcedure& procedure) {
            ReadTags(procedure.DeclarationText);
            for (const auto& statement : *procedure.Statements) {
                ReadTags(statement->StatementText);
            }
            if (lookAlso) {
                lookAlso(procedure);
            }
        });
        initialized_ = true;
    });
}

void clsTemplate::ReadTags(std::string_view szWorkString) {
    vbrt::Reraise("Zelvo.clsTemplate.ReadTags", [&] {
        auto& tags = *Tags();
        ScanTags(szWorkString, [&](std::size_t, std::size_t, std::string_view name) {
            const std::string key(name);
            if (!tags.Tag(key)) {
                tags.Add(key);
            }
        });
    });
}

void clsTemplate::TagControl(const std::shared_ptr<clsControl>& gControl) {
    vbrt::Reraise("Zelvo.clsTemplate.TagControl", [&] {
        if (IsPropertyGroup(*gControl)) {
            return;
        }
        auto& tags = *Tags();
        const auto formTag = tags.Add(gControl->ControlName);
        if (!formTag) {
            return;
        }
        formTag->IsControlTag = true;
        // Exactly the controls a user can copy: the form's direct children that are neither
        // property groups nor containers. A second member of a control array finds its tag taken.
        const std::int16_t count = gControl->ControlCount();
        for (std::int16_t i = 1; i <= count; ++i) {
            const auto child = gControl->Control(i);
            if (IsPropertyGroup(*child) || child->HasChildren()) {
                continue;
            }
            if (const auto tag = tags.Add(child->ControlName)) {
                tag->IsControlTag = true;
            }
        }
    });
}

std::string clsTemplate::ReplaceTags(std::string szInText) {
    return ReplaceTagsNoting(std::move(szInText), nullptr);
}

std::string clsTemplate::ReplaceTagsNoting(std::string szInText,
                                           std::vector<InWordReplacement>* hits) {
    return vbrt::Reraise("Zelvo.clsTemplate.ReplaceTags", [&] {
        const auto& tags = *Tags();
        // Bracketed pass: built into a new text so that many tags cost one copy; the search
        // goes on in the original text after each tag, so an inserted value never forms a tag
        // with the text around it.
        std::string text;
        std::size_t copied = 0;
        ScanTags(szInText, [&](std::size_t start, std::size_t end, std::string_view name) {
            const auto& tag = vbrt::Required(tags.Tag(std::string(name)));
            if (copied == 0) {
                text.reserve(szInText.size());
            }
            text.append(szInText, copied, start - copied).append(tag.TagValue);
            copied = end;
        });
        // The rest, also after opening braces that are never closed, goes on unchanged; a text
        // without tags, the most, is kept as it is.
        if (copied == 0) {
            text = std::move(szInText);
        } else {
            text.append(szInText, copied);
        }

        // Plain-name pass, in collection order: later tags see the values of earlier ones. Only
        // the tags whose names the text holds are applied, and after each the text around its
        // values is searched for the names that it made appear. An empty name has nothing to
        // find.
        const auto& finder = tags.NameFinder();
        if (finder.LongestName() == 0) {
            return text;
        }
        std::string folded = vbrt::FoldCase(text);
        PendingTags pending;
        finder.FindNames(folded, [&](std::uint32_t offset) { pending.Offer(offset); });
        std::vector<std::size_t> inserted;
        for (std::uint32_t offset = 0; pending.Take(offset);) {
            const auto& tag = **std::next(tags.begin(), static_cast<std::ptrdiff_t>(offset));
            if (!ReplacesItsName(tag)) {
                continue;
            }
            ReplaceTagName(tag, text, folded, inserted, hits);
            const auto later = static_cast<std::size_t>(tags.end() - tags.begin()) - offset - 1;
            if (EachLaterSearchPays(text, inserted, tag.TagValue.size(), later)) {
                ReplaceEveryTagAfter(tags, offset, text, folded, hits);
                break;
            }
            OfferNamesAround(finder, folded, inserted, tag.TagValue.size(), offset, pending);
        }
        return text;
    });
}

bool clsTemplate::Initialized() const {
    return vbrt::Reraise("Zelvo.clsTemplate.Initialized", [&] { return initialized_; });
}

std::string clsTemplate::ClassName() const {
    return vbrt::Reraise("Zelvo.clsTemplate.ClassName", [] { return std::string("clsTemplate"); });
}

} // namespace zelvo
