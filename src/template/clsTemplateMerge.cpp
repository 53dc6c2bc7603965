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
#include <map>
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

// Those of the section's declarations that can stand in it only once: of a large section, only
// those the fewer statements to merge could repeat.
DeclaredOnce DeclaredIn(const clsStatements& dest, const clsStatements& work) {
    if (work.Count() >= dest.Count()) {
        return DeclaredOnce(dest);
    }
    std::vector<std::string_view> texts;
    for (const auto& statement : work) {
        texts.push_back(statement->StatementText);
    }
    return DeclaredOnce(dest, texts);
}

// Takes out of the statements to merge into a declarations section those that would stand in
// it twice.
void DropDeclaredAlready(clsStatements& work, const clsStatements& dest) {
    DeclaredOnce declared = DeclaredIn(dest, work);
    const std::vector<bool> inside = InsideBlocks(work);
    std::vector<std::int64_t> repeated;
    std::int64_t position = 1;
    for (const auto& statement : work) {
        if (declared.Repeats(statement->StatementText,
                             inside[static_cast<std::size_t>(position - 1)])) {
            repeated.push_back(position);
        }
        ++position;
    }
    for (auto it = repeated.rbegin(); it != repeated.rend(); ++it) {
        work.Remove(*it);
    }
}

} // namespace

bool clsTemplate::IsBlank(std::string_view text) {
    return vbrt::Reraise("Zelvo.clsTemplate.IsBlank",
                         [&] { return text.find_first_not_of(vbrt::Blank) == vbrt::npos; });
}

void clsTemplate::SetTag(std::string_view name, const std::string& value) {
    vbrt::Required(Tags()->Tag(std::string(name))).TagValue = value;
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
    clsProcedure scratch;
    scratch.DeclarationText = ReplaceTags(source.DeclarationText);
    scratch.Parse();

    // Every check runs before anything is added, so a refused copy leaves the destination as it
    // was. Only property procedures of different kinds may share a name.
    const auto& dest = *DestModule();
    dest.Procedures->ForEachHeader([&](const clsProcedure& existing) {
        if (existing.ProcedureName == scratch.ProcedureName &&
            (IsSubOrFunction(scratch.ProcedureType) || IsSubOrFunction(existing.ProcedureType) ||
             existing.ProcedureType == scratch.ProcedureType)) {
            collidingName_ = scratch.ProcedureName;
            vbrt::Raise(vbrt::err::AlreadyThere);
        }
    });

    const auto added = dest.Procedures->Add();
    std::vector<InWordReplacement> inWord;
    added->DeclarationText = ReplaceTagsNoting(source.DeclarationText, &inWord);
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

void clsTemplate::MergeTagged(clsStatements& dest, const clsStatements& source,
                              bool bIntoDeclarations) {
    // Two readings of the clock, as the date and the time are taken one after the other.
    SetTag("CurrDate", vbrt::DateText(vbrt::Now()));
    SetTag("CurrTime", vbrt::TimeText(vbrt::Now()));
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
        MergeTagged(*destList, *sourceList, szDestProcDecl == DeclarationsSection);
    });
}

void clsTemplate::MergeInto(clsStatements& dest, const clsStatements& source,
                            bool bIntoDeclarations) {
    // The template's statements with their tags replaced; only their texts are copied, so a
    // statement continued over several lines arrives as one line.
    clsStatements work;
    std::map<const clsStatement*, std::vector<InWordReplacement>> inWord;
    source.ForEachObject([&](const clsStatement& statement) {
        const auto copy = work.Add();
        std::vector<InWordReplacement> found;
        copy->StatementText = ReplaceTagsNoting(statement.StatementText, &found);
        if (!found.empty()) {
            inWord.emplace(copy.get(), std::move(found));
        }
        copy->Parse();
    });
    if (bIntoDeclarations) {
        DropDeclaredAlready(work, dest);
    }
    const std::int32_t count = work.Count();
    if (count == 0) {
        return;
    }
    const auto insert = [&](const clsStatement& statement, std::optional<std::int64_t> before,
                            std::optional<std::int64_t> after) {
        const auto added = dest.Add(before, after);
        if (!added) {
            vbrt::Raise(vbrt::err::SubscriptOutOfRange);
        }
        added->StatementText = statement.StatementText;
        if (const auto found = inWord.find(&statement); found != inWord.end()) {
            for (auto hit : found->second) {
                hit.Statement = added;
                inWord_.push_back(std::move(hit));
            }
        }
    };

    std::int64_t j = 1;
    std::int64_t i = 1;
    // An empty destination gets a placeholder to insert the leading lines in front of.
    const bool placeholder = dest.Count() == 0;
    if (placeholder) {
        dest.Add();
    }
    // The leading lines, up to the first blank or label line, go to the top in order.
    for (; j <= count; ++i, ++j) {
        const auto& statement = *work.Statement(j);
        if (IsBlank(statement.StatementText) || statement.IsLabel()) {
            break;
        }
        insert(statement, i, std::nullopt);
    }
    if (placeholder && dest.Count() > 1) {
        dest.Remove(dest.Count());
        i = dest.Count();
    }

    bool afterBlank = false;
    for (; j <= count; ++i, ++j) {
        const auto& statement = *work.Statement(j);
        if (statement.IsLabel()) {
            // A label goes to the position its comment names (negative: the end), filling the
            // destination up with blank lines; the lines after it follow it.
            std::int64_t n = LabelPosition(statement.CommentText);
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
                insert(statement, 1, std::nullopt);
            } else {
                insert(statement, std::nullopt, i);
            }
            afterBlank = false;
        } else if (IsBlank(statement.StatementText)) {
            // Blank lines are never copied: they send what follows to the end.
            afterBlank = true;
        } else {
            if (afterBlank) {
                i = dest.Count();
            }
            insert(statement, std::nullopt, i);
        }
    }
}

} // namespace zelvo
