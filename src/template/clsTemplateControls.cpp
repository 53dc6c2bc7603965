// The template engine's copying of controls: the duplicate check, the copy with the code that
// names the control, its renaming by its control tag, and the undo of a copy that collides.
#include "model/Names.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "platform/Environment.h"
#include "template/DeclaredOnce.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo {

namespace {

// Calls `visit` on the control and then on its descendants, each child's subtree before the next
// child's, as a recursive walk would, but on a stack of its own: trees can nest deeply. `visit`
// answers whether the walk goes into that control's children; `follow` whether a child is taken.
template <class Visit, class Follow>
bool WalkTree(const std::shared_ptr<clsControl>& root, Visit&& visit, Follow&& follow) {
    std::vector<std::shared_ptr<clsControl>> pending{root};
    while (!pending.empty()) {
        const auto control = std::move(pending.back());
        pending.pop_back();
        bool descend = true;
        if (visit(control, descend)) {
            return true;
        }
        if (!descend) {
            continue;
        }
        for (std::int16_t i = control->ControlCount(); i >= 1; --i) {
            auto child = control->Control(i);
            if (follow(*child)) {
                pending.push_back(std::move(child));
            }
        }
    }
    return false;
}

bool AnyChild(const clsControl&) {
    return true;
}
bool NotPropertyGroup(const clsControl& control) {
    return !IsPropertyGroup(control);
}

// Whether a name the copy gives is no name the environment can load a control by. The copy
// renames a control to its tag's value; one without a tag keeps its name, and so do the controls
// inside it.
bool GivesNoName(const std::shared_ptr<clsControl>& original, const clsTemplateTags& tags) {
    return WalkTree(
        original,
        [&](const std::shared_ptr<clsControl>& control, bool& descend) {
            const auto tag = tags.Tag(control->ControlName);
            descend = tag != nullptr;
            return tag && !names::IsName(tag->TagValue);
        },
        NotPropertyGroup);
}

// The library a control's type comes from: what stands before its dot ("MSComctlLib" of
// "MSComctlLib.ListView"); none for a type without one (a property group).
std::string_view LibraryOf(const clsControl& control) {
    const std::string_view type = control.ControlType;
    const std::size_t dot = type.find('.');
    return dot == std::string_view::npos ? std::string_view() : type.substr(0, dot);
}

// Whether `copied` holds a control of a library that no control of `form` is of, other than the
// environment's own, whose controls need no Object line.
bool BringsLibrary(const std::shared_ptr<clsControl>& copied,
                   const std::shared_ptr<clsControl>& form) {
    std::vector<std::string_view> held{"VB"};
    WalkTree(
        form,
        [&](const std::shared_ptr<clsControl>& control, bool&) {
            held.push_back(LibraryOf(*control));
            return false;
        },
        NotPropertyGroup);
    return WalkTree(
        copied,
        [&](const std::shared_ptr<clsControl>& control, bool&) {
            const std::string_view library = LibraryOf(*control);
            return !library.empty() &&
                   std::none_of(held.begin(), held.end(), [&](std::string_view known) {
                       return vbrt::EqualsAnyCase(known, library);
                   });
        },
        NotPropertyGroup);
}

// The positions of the statements or procedures made so far that a copy added and has not
// committed; one still lines was read, and is committed.
template <class Parts> std::vector<std::int64_t> Uncommitted(const Parts& parts) {
    std::vector<std::int64_t> uncommitted;
    parts.ForEachMade([&](std::int64_t position, const auto& part) {
        if (!part.Committed) {
            uncommitted.push_back(position);
        }
    });
    return uncommitted;
}

// Backwards, so that removing never moves what is still to be removed.
template <class Parts> void RemoveUncommitted(Parts& parts) {
    const auto uncommitted = Uncommitted(parts);
    for (auto position = uncommitted.rbegin(); position != uncommitted.rend(); ++position) {
        parts.Remove(*position);
    }
}

void CommitAll(const clsModule& module) {
    for (const std::int64_t position : Uncommitted(*module.Declarations)) {
        module.Declarations->Statement(position)->Committed = true;
    }
    // A procedure still lines is committed as the reader made it.
    module.Procedures->ForEachMade(
        [](std::int64_t, clsProcedure& procedure) { procedure.Committed = true; });
}

// Whether the name (any case) stands in the text where a name may begin.
bool StartsANameIn(std::string_view text, std::string_view name) {
    for (std::size_t p = vbrt::FindAnyCase(text, name); p != vbrt::npos;
         p = vbrt::FindAnyCase(text, name, p + 1)) {
        if (names::MayStartName(text, p)) {
            return true;
        }
    }
    return false;
}

// One of the form's own procedures (Form_Load, Form_Resize ...), which no control brings.
bool IsFormProcedure(std::string_view declaration) {
    clsProcedure parsed;
    parsed.DeclarationText = declaration;
    parsed.Parse();
    return vbrt::StartsWithAnyCase(parsed.ProcedureName, "Form_");
}

// Adds position to `flagged` unless `seen` has it already.
void Flag(std::vector<std::int16_t>& flagged, std::vector<bool>& seen, std::size_t offset) {
    if (!seen[offset]) {
        seen[offset] = true;
        flagged.push_back(vbrt::ToInt16(static_cast<std::int64_t>(offset) + 1));
    }
}

} // namespace

void clsTemplate::InsertControl(const std::string& szSourceControl) {
    vbrt::Reraise("Zelvo.clsTemplate.InsertControl", [&] {
        const auto& dest = *DestModule();
        const auto& source = *SourceModule();
        if (!dest.Initialized() || !source.Initialized()) {
            vbrt::Raise(vbrt::err::UninitializedObject);
        }
        std::shared_ptr<clsControl> original;
        const std::int16_t count = source.Control->ControlCount();
        for (std::int16_t i = 1; i <= count && !original; ++i) {
            if (const auto child = source.Control->Control(i);
                child->ControlName == szSourceControl) {
                original = child;
            }
        }
        if (!original) {
            vbrt::Raise(vbrt::err::UninitializedObject);
        }
        if (GivesNoName(original, *Tags())) {
            vbrt::Raise(vbrt::err::NoControlName);
        }
        // The copy points its ".frx" references at the template's folder.
        original->SourceDir = source.Path();

        // A form of a version that names the libraries of its controls in Object lines gets the
        // source's lines for a library it had no control of. Which line names which library the
        // files do not say, so it gets every line of the source that it lacks.
        const bool bringsObjectLines =
            dest.HasObjectLines() && BringsLibrary(original, dest.Control);
        std::shared_ptr<clsControl> inserted;
        try {
            if (CheckDupControl(original, dest.Control)) {
                vbrt::Raise(vbrt::err::AlreadyThere);
            }
            AddProgId(original);
            inserted = dest.Control->InsertControl(original, IsPropertyGroup(*original),
                                                   IsMenu(*original));
            colFlaggedDeclarations.clear();
            colFlaggedProcedures.clear();
            NameAndFlagControl(inserted);
            InsertFlaggedCode();
            CommitAll(dest);
            if (bringsObjectLines) {
                DestModule()->AddObjectLines(source.ObjectLines);
            }
        } catch (const vbrt::Error& error) {
            // A collision, found before the copy or by one of its procedures, takes out all that
            // this copy added; any other failure passes on as it is.
            if (error.Number != vbrt::err::AlreadyThere) {
                throw;
            }
            UndoControlCopy(inserted);
            vbrt::Raise(vbrt::err::AlreadyThere, "Zelvo.clsTemplate.InsertControl");
        }
    });
}

void clsTemplate::InsertFlaggedCode() {
    const auto& dest = *DestModule();
    const auto& source = *SourceModule();
    // Appended as they are: the merge rules and the built-in tags' destination values are for
    // procedures. Only a declaration the destination has already stays out: a second would not
    // compile.
    const std::vector<bool> inside = InsideBlocks(*source.Declarations);
    std::vector<std::string> texts;
    for (const std::int16_t position : colFlaggedDeclarations) {
        texts.push_back(ReplaceTags(source.Declarations->Statement(position)->StatementText));
    }
    // Of a destination with more declarations than the copy brings, only those the copy could
    // repeat are noted.
    const std::vector<std::string_view> asked(texts.begin(), texts.end());
    DeclaredOnce declared = std::cmp_less(asked.size(), dest.Declarations->Count())
                                ? DeclaredOnce(*dest.Declarations, asked)
                                : DeclaredOnce(*dest.Declarations);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto position = static_cast<std::size_t>(colFlaggedDeclarations[i]);
        if (declared.Repeats(texts[i], inside[position - 1])) {
            continue;
        }
        const auto statement = dest.Declarations->Add();
        statement->StatementText = std::move(texts[i]);
        statement->Committed = false;
    }
    for (const std::int16_t position : colFlaggedProcedures) {
        InsertProcedure(source.Procedures->Procedure(position)->DeclarationText, false);
    }
}

void clsTemplate::UndoControlCopy(const std::shared_ptr<clsControl>& gInserted) {
    const auto& dest = *DestModule();
    // Failures in here are ignored: the collision is what the caller hears about.
    vbrt::SwallowAll([&] { RemoveUncommitted(*dest.Declarations); });
    vbrt::SwallowAll([&] { RemoveUncommitted(*dest.Procedures); });
    // The copy itself, not merely a child of its name: should the tags have given the duplicate
    // check another name than the copy took, a control of the copy's name that was there before
    // must stay.
    vbrt::SwallowAll([&] {
        if (!gInserted) {
            return;
        }
        auto& form = *dest.Control;
        for (std::int16_t i = form.ControlCount(); i >= 1; --i) {
            if (form.Control(i) == gInserted) {
                form.RemoveControl(i);
                return;
            }
        }
    });
}

void clsTemplate::AddProgId(const std::shared_ptr<clsControl>& gSourceControl) {
    // Registering a class is a courtesy to the project: whatever fails, the next class is tried.
    vbrt::SwallowAll([&] {
        WalkTree(
            gSourceControl,
            [&](const std::shared_ptr<clsControl>& control, bool&) {
                vbrt::SwallowAll([&] {
                    vbrt::Required(gActiveProject)
                        .AddToolboxProgID(control->ControlType, std::nullopt);
                });
                return false;
            },
            AnyChild);
    });
}

bool clsTemplate::CheckDupControl(const std::shared_ptr<clsControl>& gControl,
                                  const std::shared_ptr<clsControl>& gDestForm) {
    return vbrt::Reraise("Zelvo.clsTemplate.CheckDupControl", [&] {
        // Each name as the tags will make it, for the control and its descendants other than
        // property groups.
        return WalkTree(
            gControl,
            [&](const std::shared_ptr<clsControl>& control, bool&) {
                std::string name = ReplaceTags(control->ControlName);
                if (!CheckDupChild(name, gDestForm)) {
                    return false;
                }
                collidingName_ = std::move(name);
                return true;
            },
            NotPropertyGroup);
    });
}

bool clsTemplate::CheckDupChild(std::string_view szName,
                                const std::shared_ptr<clsControl>& gControl) {
    return vbrt::Reraise("Zelvo.clsTemplate.CheckDupChild", [&] {
        // The whole tree: the form, controls in containers, property groups and menu items.
        return WalkTree(
            gControl,
            [&](const std::shared_ptr<clsControl>& control, bool&) {
                return control->ControlName == szName;
            },
            AnyChild);
    });
}

void clsTemplate::NameAndFlagControl(const std::shared_ptr<clsControl>& gControl) {
    vbrt::Reraise("Zelvo.clsTemplate.NameAndFlagControl", [&] {
        const auto& source = *SourceModule();
        const auto& tags = *Tags();
        // The template's texts as the tags make them, worked out once: the tags do not change
        // while the controls are named, however many there are.
        std::vector<std::string> declarations;
        std::vector<std::string> procedures;
        bool replaced = false;
        std::vector<bool> declarationSeen;
        std::vector<bool> procedureSeen;
        const auto replaceOnce = [&] {
            if (replaced) {
                return;
            }
            replaced = true;
            for (const auto& statement : *source.Declarations) {
                declarations.push_back(ReplaceTags(statement->StatementText));
            }
            // Their declaration lines alone: the procedures not copied stay as they are.
            source.Procedures->ForEachDeclarationLine(
                [&](const std::string& line) { procedures.push_back(ReplaceTags(line)); });
            declarationSeen.assign(declarations.size(), false);
            procedureSeen.assign(procedures.size(), false);
            // Counted as flagged already: the form's own procedures never come with a control.
            if (CodeFlagging == Flagging::NameStarts) {
                for (std::size_t p = 0; p < procedures.size(); ++p) {
                    procedureSeen[p] = IsFormProcedure(procedures[p]);
                }
            }
        };
        const auto namesControl = [&](std::string_view text, std::string_view name) {
            return CodeFlagging == Flagging::InsideWords
                       ? vbrt::FindAnyCase(text, name) != vbrt::npos
                       : StartsANameIn(text, name);
        };

        WalkTree(
            gControl,
            [&](const std::shared_ptr<clsControl>& control, bool& descend) {
                const auto tag = tags.Tag(control->ControlName);
                // Without a tag the control keeps its name, brings no code, and neither do the
                // controls inside it.
                if (!tag) {
                    descend = false;
                    return false;
                }
                control->ControlName = tag->TagValue;
                replaceOnce();
                for (std::size_t d = 0; d < declarations.size(); ++d) {
                    if (namesControl(declarations[d], control->ControlName)) {
                        Flag(colFlaggedDeclarations, declarationSeen, d);
                    }
                }
                for (std::size_t p = 0; p < procedures.size(); ++p) {
                    if (namesControl(procedures[p], control->ControlName)) {
                        Flag(colFlaggedProcedures, procedureSeen, p);
                    }
                }
                return false;
            },
            NotPropertyGroup);
    });
}

} // namespace zelvo
