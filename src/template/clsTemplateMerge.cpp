// The template engine's copying of code: whole procedures, the declarations section, and the
// merge of template statements into a destination procedure by the template's layout.
#include "model/ModuleName.h"
#include "model/ProcedureKinds.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "template/DeclaredOnce.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Clock.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <cctype>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo {

namespace {

constexpr std::string_view DeclarationsSection = "Declarations";

bool IsSubOrFunction(std::int16_t kind) {
    return kind == procedurekind::Sub || kind == procedurekind::Function;
}

std::shared_ptr<clsProcedure> FindProcedure(const clsModule& module, std::string_view declaration) {
    return module.Procedures->Declared(declaration);
}

// The number at the start of a label's comment: the destination position it names. Decimal,
// rounded half to even; none gives 0; past the 16-bit range raises overflow (6), which also keeps
// a stray large number from filling the destination with blank lines.
std::int16_t LabelPosition(std::string_view comment) {
    const std::string_view text = vbrt::TrimLeadingBlanks(comment);
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
        ++end;
    }
    bool digits = false;
    bool point = false;
    for (; end < text.size(); ++end) {
        const auto c = static_cast<unsigned char>(text[end]);
        if (std::isdigit(c) != 0) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return digits ? vbrt::CInt(text.substr(0, end)) : std::int16_t{0};
}

// Into a declarations section larger than the template, only the declarations the template's
// statements could repeat are noted, once those are known; else the section's all, before.
bool FewerToMerge(const clsStatements& source, const clsStatements* declarations) {
    return declarations != nullptr && source.Count() < declarations->Count();
}

// The text a clock text function makes of a reading, made again only when the reading changes:
// a copy values the date and time tags for each procedure it copies, mostly within one second.
template <std::string (*Text)(const std::tm&)> const std::string& TextOfReading(const std::tm& at) {
    thread_local std::optional<std::pair<std::tm, std::string>> last;
    const auto same = [&at](const std::tm& before) {
        return before.tm_sec == at.tm_sec && before.tm_min == at.tm_min &&
               before.tm_hour == at.tm_hour && before.tm_mday == at.tm_mday &&
               before.tm_mon == at.tm_mon && before.tm_year == at.tm_year;
    };
    if (!last || !same(last->first)) {
        last.emplace(at, Text(at));
    }
    return last->second;
}

} // namespace

bool clsTemplate::IsBlank(std::string_view text) {
    return vbrt::Reraise("Zelvo.clsTemplate.IsBlank",
                         [&] { return text.find_first_not_of(vbrt::Blank) == vbrt::npos; });
}

void clsTemplate::SetTag(std::string_view name, const std::string& value) {
    vbrt::Required(Tags()->BuiltIn(name)).TagValue = value;
}

void clsTemplate::SetModuleNameTag() {
    // A destination without a name has no value to give the tag.
    const auto name = ModuleNameOf(*DestModule()->Attributes);
    if (!name) {
        vbrt::Raise(vbrt::err::ObjectNotSet);
    }
    SetTag("ModuleName", *name);
}

void clsTemplate::ResetBuiltInTags() {
    for (const auto name : BuiltInTagNames) {
        SetTag(name, std::string(name));
    }
}

void clsTemplate::InsertProcedure(const std::string& szSourceProcDecl, bool Committed) {
    vbrt::Reraise("Zelvo.clsTemplate.InsertProcedure", [&] {
        CheckModulesForCopy();
        if (szSourceProcDecl == DeclarationsSection) {
            InsertStatements(szSourceProcDecl, szSourceProcDecl);
            return;
        }
        const auto source = FindProcedure(*SourceModule(), szSourceProcDecl);
        if (!source) {
            vbrt::Raise(vbrt::err::ObjectNotFound);
        }
        CopyProcedure(*source, Committed);
    });
}

void clsTemplate::InsertProcedure(const clsProcedure& gSourceProcedure) {
    vbrt::Reraise("Zelvo.clsTemplate.InsertProcedure", [&] {
        CheckModulesForCopy();
        CopyProcedure(gSourceProcedure, true);
    });
}

void clsTemplate::CheckModulesForCopy() {
    if (!DestModule()->Initialized()) {
        vbrt::Raise(vbrt::err::UninitializedObject);
    }
    SetModuleNameTag();
    if (!SourceModule()->Initialized()) {
        vbrt::Raise(vbrt::err::UninitializedObject);
    }
}

void clsTemplate::CopyProcedure(const clsProcedure& source, bool bCommitted) {
    std::vector<InWordReplacement> inWord;
    clsProcedure scratch;
    scratch.DeclarationText = ReplaceTagsNoting(source.DeclarationText, &inWord);
    scratch.Parse();

    // Every check runs before anything is added, so a refused copy leaves the destination as it
    // was. Only property procedures of different kinds may share a name.
    const auto& dest = *DestModule();
    dest.Procedures->ForEachNameAndKind([&](std::string_view name, std::int16_t kind) {
        if (name == scratch.ProcedureName &&
            (IsSubOrFunction(scratch.ProcedureType) || IsSubOrFunction(kind) ||
             kind == scratch.ProcedureType)) {
            collidingName_ = scratch.ProcedureName;
            vbrt::Raise(vbrt::err::AlreadyThere);
        }
    });

    if (TriesOnly && inWord.empty()) {
        bool places = false;
        vbrt::Reraise("Zelvo.clsTemplate.InsertStatements", [&] {
            SetProcedureTags(scratch);
            places = TriedMergePlaces(*source.Statements, nullptr);
        });
        if (!places) {
            ResetBuiltInTags();
            return;
        }
    }

    const auto added = dest.Procedures->Add();
    added->DeclarationText = std::move(scratch.DeclarationText);
    for (auto& hit : inWord) {
        hit.Declaration = added;
        inWord_.push_back(std::move(hit));
    }
    added->Committed = bCommitted;
    // Lands between the template's leading lines and those after its first blank line. The
    // check above leaves no other procedure of the destination with its declaration line.
    added->Statements->Add();
    // Errors of the merge come under its own name, as from InsertStatements.
    vbrt::Reraise("Zelvo.clsTemplate.InsertStatements", [&] {
        SetProcedureTags(*added);
        MergeTagged(*added->Statements, *source.Statements, false);
    });
    SetTag("ModuleName", "ModuleName");
}

void clsTemplate::SetProcedureTags(clsProcedure& destProcedure) {
    destProcedure.Parse();
    SetTag("ProcName", destProcedure.ProcedureName);
    SetTag("Sub", std::string(procedurekind::TagWord(destProcedure.ProcedureType)));
}

void clsTemplate::SetDateTags() {
    // Two readings of the clock, as the date and the time are taken one after the other.
    SetTag("CurrDate", TextOfReading<vbrt::DateText>(vbrt::Now()));
    SetTag("CurrTime", TextOfReading<vbrt::TimeText>(vbrt::Now()));
}

void clsTemplate::MergeTagged(clsStatements& dest, const clsStatements& source,
                              bool bIntoDeclarations) {
    SetDateTags();
    MergeInto(dest, source, bIntoDeclarations);
    ResetBuiltInTags();
}

void clsTemplate::InsertStatements(const std::string& szSourceProcDecl,
                                   const std::string& szDestProcDecl) {
    vbrt::Reraise("Zelvo.clsTemplate.InsertStatements", [&] {
        const auto& dest = *DestModule();
        if (!dest.Initialized()) {
            vbrt::Raise(vbrt::err::UninitializedObject);
        }
        SetModuleNameTag();

        std::shared_ptr<clsStatements> destList;
        if (szDestProcDecl == DeclarationsSection) {
            destList = dest.Declarations;
            SetTag("ProcName", std::string(DeclarationsSection));
            SetTag("Sub", std::string(DeclarationsSection));
        } else {
            const auto procedure = FindProcedure(dest, szDestProcDecl);
            if (!procedure) {
                vbrt::Raise(vbrt::err::ObjectNotFound);
            }
            destList = procedure->Statements;
            SetProcedureTags(*procedure);
        }

        const auto& source = *SourceModule();
        if (!source.Initialized()) {
            vbrt::Raise(vbrt::err::UninitializedObject);
        }
        std::shared_ptr<clsStatements> sourceList;
        if (szSourceProcDecl == DeclarationsSection) {
            sourceList = source.Declarations;
        } else {
            const auto procedure = FindProcedure(source, szSourceProcDecl);
            if (!procedure) {
                vbrt::Raise(vbrt::err::ObjectNotFound);
            }
            sourceList = procedure->Statements;
        }
        const bool intoDeclarations = szDestProcDecl == DeclarationsSection;
        if (TriesOnly &&
            !TriedMergePlaces(*sourceList, intoDeclarations ? destList.get() : nullptr)) {
            ResetBuiltInTags();
            return;
        }
        MergeTagged(*destList, *sourceList, intoDeclarations);
    });
}

// One of the template's statements with its tags replaced; only its text is copied, so a
// statement continued over several lines arrives as one line. Blank lines, which are never
// copied, are counted: a large section of repeated or blank lines is never held whole.
struct clsTemplate::MergedStatement {
    // Empty for a run of blank lines.
    std::string Text;
    std::int64_t BlankLines = 0;
    std::vector<InWordReplacement> InWord;
    bool InsideBlock = false;
    bool IsLabel = false;
    // A label's comment, which names its position.
    std::string LabelComment;
    bool IsStatement() const { return BlankLines == 0; }
};

void clsTemplate::TakeMerged(const clsStatements& source, const clsStatements* declarations,
                             const std::function<void(MergedStatement&&)>& take) {
    std::optional<DeclaredOnce> declared;
    BlockTracker blocks;
    if (declarations != nullptr && !FewerToMerge(source, declarations)) {
        declared.emplace(*declarations);
    }
    // Each text is parsed as a statement of its own to tell a label; only what the insertion
    // reads of it is kept.
    clsStatement parsed;
    source.ForEachObject([&](const clsStatement& statement) {
        std::vector<InWordReplacement> found;
        // An empty line, of which a section may hold millions, has no tag to replace.
        std::string text = statement.StatementText.empty()
                               ? std::string()
                               : ReplaceTagsNoting(statement.StatementText, &found);
        // A blank line neither opens nor closes a block, nor repeats a declaration.
        if (IsBlank(text)) {
            take({{}, 1, {}, false, false, {}});
            return;
        }
        const bool inside = declarations != nullptr && blocks.Inside(text);
        if (declared && declared->Repeats(text, inside)) {
            return;
        }
        parsed.StatementText = std::move(text);
        parsed.Parse();
        const bool label = parsed.IsLabel();
        take({std::move(parsed.StatementText), 0, std::move(found), inside, label,
              label ? parsed.CommentText : std::string()});
    });
}

bool clsTemplate::TriedMergePlaces(const clsStatements& source, const clsStatements* declarations) {
    SetDateTags();
    bool places = false;
    TakeMerged(source, declarations, [&places](MergedStatement&& merged) {
        places = places || merged.IsLabel || !merged.InWord.empty();
    });
    return places;
}

void clsTemplate::MergeInto(clsStatements& dest, const clsStatements& source,
                            bool bIntoDeclarations) {
    const clsStatements* declarations = bIntoDeclarations ? &dest : nullptr;
    std::vector<MergedStatement> work;
    TakeMerged(source, declarations, [&work](MergedStatement&& merged) {
        if (!merged.IsStatement() && !work.empty() && !work.back().IsStatement()) {
            ++work.back().BlankLines;
            return;
        }
        work.push_back(std::move(merged));
    });
    if (FewerToMerge(source, declarations)) {
        std::vector<std::string_view> texts;
        for (const auto& merging : work) {
            if (merging.IsStatement()) {
                texts.push_back(merging.Text);
            }
        }
        DeclaredOnce declaredOfThese(dest, texts);
        std::erase_if(work, [&declaredOfThese](const MergedStatement& merging) {
            return merging.IsStatement() &&
                   declaredOfThese.Repeats(merging.Text, merging.InsideBlock);
        });
    }
    if (work.empty()) {
        return;
    }
    // Each text is inserted once: it moves into its statement.
    const auto insert = [&](MergedStatement& merging, std::optional<std::int64_t> before,
                            std::optional<std::int64_t> after) {
        const auto added = dest.Add(before, after);
        if (!added) {
            vbrt::Raise(vbrt::err::SubscriptOutOfRange);
        }
        added->StatementText = std::move(merging.Text);
        for (auto& hit : merging.InWord) {
            hit.Statement = added;
            inWord_.push_back(std::move(hit));
        }
    };

    // `i` counts the template's statements, blank lines included.
    auto next = work.begin();
    std::int64_t i = 1;
    // An empty destination gets a placeholder to insert the leading lines in front of.
    const bool placeholder = dest.Count() == 0;
    if (placeholder) {
        dest.Add();
    }
    // The leading lines, up to the first blank or label line, go to the top in order.
    for (; next != work.end() && next->IsStatement() && !next->IsLabel; ++next, ++i) {
        insert(*next, i, std::nullopt);
    }
    if (placeholder && dest.Count() > 1) {
        dest.Remove(dest.Count());
        i = dest.Count();
    }

    bool afterBlank = false;
    for (; next != work.end(); ++next) {
        if (!next->IsStatement()) {
            // Blank lines are never copied: they send what follows to the end.
            afterBlank = true;
            i += next->BlankLines;
            continue;
        }
        if (next->IsLabel) {
            // A label goes to the position its comment names (negative: the end), filling the
            // destination up with blank lines; the lines after it follow it.
            std::int64_t n = LabelPosition(next->LabelComment);
            if (n < 0) {
                n = dest.Count() + 1;
            }
            if (n > 0) {
                while (dest.Count() < n - 1) {
                    dest.Add();
                }
                i = n - 1;
            }
            if (i == 0) {
                insert(*next, 1, std::nullopt);
            } else {
                insert(*next, std::nullopt, i);
            }
            afterBlank = false;
        } else {
            if (afterBlank) {
                i = dest.Count();
            }
            insert(*next, std::nullopt, i);
        }
        ++i;
    }
}

} // namespace zelvo
