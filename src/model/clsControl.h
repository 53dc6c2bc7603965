#pragma once

#include "model/ModuleLayout.h"
#include "model/clsControlProperty.h"
#include "vbrt/Collection.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

class ModuleWriter;

// One block of a form's control tree: a control or a property group ("#Property"), with its
// property lines and its children. Menu items ("VB.Menu") are kept after all other children.
//
// The form's own block, read from a file, keeps its body (the lines after its opening line up to
// its closing line) as lines of the file's text until something looks at its properties or
// children: every member but the name, type, spans, label and opening line then first reads
// them, exactly as the reader would have, whichever thread asks first.
class clsControl {
public:
    clsControl() = default;
    clsControl(const clsControl&) = delete;
    clsControl& operator=(const clsControl&) = delete;
    // Tears the subtree down without recursing per nesting level.
    ~clsControl();

    std::string ControlName;
    std::string ControlType;
    // Directory of the form file the control came from; copies point ".frx" references there.
    std::string SourceDir;
    // Where the reader found its opening and its closing line; a copy has neither.
    TextSpan OpeningSpan;
    TextSpan ClosingSpan;

    // The caption label placed beside this control by FormatChildren; created empty (no label)
    // on first read.
    const std::shared_ptr<clsControl>& Label();
    void Label(std::shared_ptr<clsControl> gLabel);

    // True when a child other than a property group exists.
    bool HasChildren() const;

    // The value of the first property of that name (any case); "" when there is none.
    std::string PropertyValue(std::string_view szPropertyName) const;
    // Sets the first property of that name (any case); a missing property is not added.
    void PropertyValue(std::string_view szPropertyName, std::string_view value);

    // Adds an empty child in front of a run of menu items that ends the list; none on failure.
    // A child whose opening line (FileText) then makes it a menu item moves behind that run, to
    // its place in the order of adding (children read from a file keep their order).
    std::shared_ptr<clsControl> AddControl();
    // Adds a copy of gNewControl: first with bFirst, last (behind menu items) with bLast, else as
    // AddControl places a child. Returns the copy.
    std::shared_ptr<clsControl> InsertControl(const std::shared_ptr<clsControl>& gNewControl,
                                              bool bFirst, bool bLast);
    // Copies gSource's name, type, properties and subtree into gTarget, after what gTarget
    // already holds; the object it is called on plays no part.
    void CopyControl(const clsControl& gSource, clsControl& gTarget);
    // Appends an empty property; none on failure.
    std::shared_ptr<clsControlProperty> AddControlProperty();

    // Positions count from 1; a missing position raises 9.
    std::shared_ptr<clsControl> Control(std::int16_t nIndex) const;
    std::int16_t ControlCount() const;
    std::shared_ptr<clsControlProperty> ControlProperty(std::int16_t nIndex) const;
    std::int16_t ControlPropertyCount() const;

    // The opening line, without indentation or trailing blank.
    std::string FileText() const;
    // Parses an opening line as read; a "Begin" line whose type has no blank after it raises 5.
    void FileText(std::string_view line);

    void RemoveControl(std::int16_t nIndex);
    void RemoveControlProperty(std::int16_t nIndex);

    // Lays out the children (columns with right-aligned labels, or rows that may shrink the
    // container) by rewriting their "Left" and "Top"; adds placed labels' copies as children.
    void FormatChildren(bool bColAlign, bool bCanShrink, bool bOrderBySize,
                        std::optional<double> vOffset = std::nullopt);

    // The reader's side, on a block nothing has looked at: its body is the lines from `from` to
    // `to` of `text`. `asDescribed`: the described layout writes those lines as they stand.
    void ReadLater(std::shared_ptr<const std::string> text, std::size_t from, std::size_t to,
                   bool asDescribed);
    // Writes a body not read yet where its lines are what its parts would give: kept in the kept
    // layout, as they stand in the described layout when that is how it writes them. False, with
    // nothing written, when the body is read or is to be written from its parts.
    bool WriteUnreadBody(ModuleWriter& out) const;

private:
    struct UnreadBody {
        std::shared_ptr<const std::string> Text; // none once the body is read
        std::size_t From = 0;
        std::size_t To = 0;
        bool AsDescribed = false;
        std::atomic<bool> Made{false};
        std::mutex Making;
    };

    // Reads the body kept as lines, once.
    void MakeBody() const;
    // Where a child goes by the menu rule: in front of a run of menu items that ends the list.
    std::size_t MenuRulePosition() const;
    // The child AddControl added last is placed before its type is known; its opening line
    // settles its place (SettleAdded), and any other change of the list forgets it.
    void SettleAdded(clsControl& child);
    void ForgetAdded();
    std::shared_ptr<clsControlProperty> FindProperty(std::string_view szPropertyName) const;
    std::shared_ptr<clsControl> AddChild();
    // A child whose type is known when it is added: a menu item at the end, any other by the rule.
    clsControl& AddChildOfType(const std::string& type);
    void PlaceChild(const std::shared_ptr<clsControl>& child, std::size_t offset);

    mutable vbrt::Collection<clsControl> children_;
    // The child that AddControl added last, while its place waits for its type, and its offset.
    clsControl* added_ = nullptr;
    std::size_t addedOffset_ = 0;
    // In that child: the parent that waits for its type.
    clsControl* addedTo_ = nullptr;
    mutable vbrt::Collection<clsControlProperty> properties_;
    std::shared_ptr<clsControl> label_;
    std::unique_ptr<UnreadBody> unread_;
};

// The ControlType of a property group ("BeginProperty" block) and of a menu item.
inline constexpr std::string_view PropertyGroupType = "#Property";
inline constexpr std::string_view MenuType = "VB.Menu";

inline bool IsPropertyGroup(const clsControl& control) {
    return control.ControlType == PropertyGroupType;
}
inline bool IsMenu(const clsControl& control) {
    return control.ControlType == MenuType;
}

} // namespace zelvo
