#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class Project;
class clsControl;
class clsModule;
class clsProcedure;
class clsStatement;
class clsStatements;
class clsTemplateTag;
class clsTemplateTags;

// The template engine: opens a template module, collects and replaces its tags, and copies
// procedures, statements and controls from it into a destination module, in memory.
class clsTemplate {
public:
    clsTemplate();

    // Receives the classes of copied controls; empty until the caller sets it.
    std::shared_ptr<Project> gActiveProject;

    // Where a copied control's new name makes template code its own. Anywhere, also inside
    // longer words, is what user templates rely on (m_bcmdSaveBusy comes with cmdSave). A form
    // built from samples takes only code where a name is the control's or starts with it, and
    // never the form's own Form_ procedures: names found inside other names bring code twice.
    enum class Flagging { InsideWords, NameStarts };
    Flagging CodeFlagging = Flagging::InsideWords;

    // A copy of a procedure or a merge tried only to see what it would find: it checks, replaces
    // and raises as it would, and adds nothing when nothing of it would be looked at, that is when
    // its texts replace no built-in tag inside a word and hold no label line (whose place only
    // the merge itself finds). A control's copy is always made.
    bool TriesOnly = false;

    // The template, the module receiving the copies, and the template's tags. Each is created
    // fresh on first read when nothing (or nothing non-empty) has been assigned.
    const std::shared_ptr<clsModule>& SourceModule();
    void SourceModule(std::shared_ptr<clsModule> value);
    const std::shared_ptr<clsModule>& DestModule();
    void DestModule(std::shared_ptr<clsModule> value);
    const std::shared_ptr<clsTemplateTags>& Tags();
    void Tags(std::shared_ptr<clsTemplateTags> value);

    // Writes the template module to szFileName.
    void SaveFile(const std::string& szFileName);
    // Copies the direct child of the template form named szSourceControl (exact) into the
    // destination form, with the declarations and procedures that name it, under its tag's
    // value. A name collision raises 1001 and leaves the destination as it was.
    void InsertControl(const std::string& szSourceControl);
    // Adds the classes of the control and of all its descendants to the active project's
    // toolbox; raises nothing.
    void AddProgId(const std::shared_ptr<clsControl>& gSourceControl);
    // Copies the template procedure with that declaration text to the end of the destination's
    // procedures, or with "Declarations" merges the template's declarations into the
    // destination's. Everything is checked before anything is added.
    void InsertProcedure(const std::string& szSourceProcDecl, bool Committed = true);
    // The same for a procedure of the template that the caller holds already, found by no
    // search: the first of its declaration line, as the copy by that line would find it.
    void InsertProcedure(const clsProcedure& gSourceProcedure);
    // Merges the statements of a template procedure (or "Declarations") into a destination
    // procedure (or "Declarations") by the template's layout: leading lines first, lines after a
    // blank line last, label lines at the position their comment names.
    void InsertStatements(const std::string& szSourceProcDecl, const std::string& szDestProcDecl);
    // The text with "{{name}}" tags replaced by their values, then every other occurrence of a
    // tag's name (any case) by its value when the two differ. A bracketed name without a tag
    // raises 91.
    std::string ReplaceTags(std::string szInText);
    // Reads the template and collects its tags: built-in, control tags, then those written in it.
    // `lookAlso`, when given, sees each procedure as its tags are read, made for that alone: a
    // caller with more to find in every procedure needs no second making of them all.
    void OpenFile(const std::string& szFileName,
                  const std::function<void(const clsProcedure&)>& lookAlso = nullptr);
    // Adds every tag named in the text that the collection lacks.
    void ReadTags(std::string_view szWorkString);

    bool Initialized() const;
    std::string ClassName() const;

    // The name that the last copy refused as already there found taken: a control's or a
    // procedure's.
    const std::string& CollidingName() const { return collidingName_; }

    // A built-in tag's value put in place of its name inside a longer word of a text copied
    // into the destination (Sub in sSubject, merged into a Function): the word then reads as
    // another name, or as none.
    struct InWordReplacement {
        std::string Tag;
        std::string Word;
        std::string Becomes;
        // Where the text went: a destination statement, or a destination procedure's
        // declaration line.
        std::shared_ptr<const clsStatement> Statement;
        std::shared_ptr<const clsProcedure> Declaration;
    };
    // Those of every copy since the engine was made, in order. A copy undone leaves its own,
    // whose statements the destination no longer holds.
    const std::vector<InWordReplacement>& InWordReplacements() const { return inWord_; }

private:
    void TagControl(const std::shared_ptr<clsControl>& gControl);
    static bool IsBlank(std::string_view text);
    bool CheckDupControl(const std::shared_ptr<clsControl>& gControl,
                         const std::shared_ptr<clsControl>& gDestForm);
    static bool CheckDupChild(std::string_view szName, const std::shared_ptr<clsControl>& gControl);
    void NameAndFlagControl(const std::shared_ptr<clsControl>& gControl);

    // ReplaceTags, noting in `hits` (when given) each built-in tag replaced inside a word, for
    // the caller to say where the text goes.
    std::string ReplaceTagsNoting(std::string szInText, std::vector<InWordReplacement>* hits);

    // Helpers of the merge.
    // Both modules there to copy between, and the ModuleName tag valued with the destination's.
    void CheckModulesForCopy();
    void CopyProcedure(const clsProcedure& source, bool bCommitted);
    // The ProcName and Sub tags valued with the procedure that the statements go into.
    void SetProcedureTags(clsProcedure& destProcedure);
    // Merges with the date and time tags valued now, then gives the built-in tags back their
    // own names.
    void MergeTagged(clsStatements& dest, const clsStatements& source, bool bIntoDeclarations);
    void SetDateTags();
    // For TriesOnly: whether the merge of the statements must be made to be looked at. Values
    // the date and time tags; the caller gives the built-in tags back their names when not.
    bool TriedMergePlaces(const clsStatements& source, const clsStatements* declarations);
    void SetTag(std::string_view name, const std::string& value);
    void SetModuleNameTag();
    void ResetBuiltInTags();
    // A declarations section (bIntoDeclarations) gets no second copy of a declaration that can
    // stand in it only once.
    void MergeInto(clsStatements& dest, const clsStatements& source, bool bIntoDeclarations);
    // Gives `take` each of the template's statements as the merge takes them, in order: its text
    // with the tags replaced, parsed to tell a label; a blank line as one blank line. Into
    // `declarations` (none: a procedure), one that would stand there twice is left out as it
    // comes, unless the template has fewer statements than the section.
    struct MergedStatement;
    void TakeMerged(const clsStatements& source, const clsStatements* declarations,
                    const std::function<void(MergedStatement&&)>& take);
    void InsertFlaggedCode();
    void UndoControlCopy(const std::shared_ptr<clsControl>& gInserted);

    std::shared_ptr<clsModule> sourceModule_;
    std::shared_ptr<clsModule> destModule_;
    std::shared_ptr<clsTemplateTags> tags_;
    bool initialized_ = false;
    std::string collidingName_;
    std::vector<InWordReplacement> inWord_;

    // Positions (from 1) of the template's declarations and procedures that name a control being
    // copied, in the order found, each once.
    std::vector<std::int16_t> colFlaggedDeclarations;
    std::vector<std::int16_t> colFlaggedProcedures;
};

} // namespace zelvo
