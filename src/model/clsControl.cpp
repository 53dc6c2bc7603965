#include "model/clsControl.h"

#include "model/ControlBlockLines.h"
#include "model/ModuleWriter.h"
#include "vbrt/Error.h"
#include "vbrt/Lazy.h"
#include "vbrt/Numbers.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <new>
#include <utility>
#include <vector>

namespace zelvo {

namespace {

// A copied value that names a file of the source form's resource file (".frx") gets the
// source directory in front of the quoted file name, so the copy still finds its data.
std::string PointFrxAt(const std::string& value, const std::string& dir) {
    if (dir.empty()) {
        return value;
    }
    const std::size_t frx = vbrt::FindAnyCase(value, ".frx");
    if (frx == vbrt::npos) {
        return value;
    }
    const std::size_t quote = value.rfind('"', frx);
    if (quote == std::string::npos) {
        return value;
    }
    const std::string_view quoted(value);
    return std::string(quoted.substr(0, quote + 1)) + vbrt::JoinPath(dir, quoted.substr(quote + 1));
}

} // namespace

clsControl::~clsControl() {
    // A chain of shared children destroyed recursively overflows the stack on a deeply nested
    // form: detach each subtree that nobody else holds and release it from a flat list.
    ForgetAdded();
    try {
        std::vector<std::shared_ptr<clsControl>> doomed;
        const auto detach = [&doomed](clsControl& control) {
            for (const auto& child : control.children_) {
                doomed.push_back(child);
            }
            control.children_.Clear();
            if (control.label_) {
                doomed.push_back(std::move(control.label_));
            }
        };
        detach(*this);
        while (!doomed.empty()) {
            std::shared_ptr<clsControl> control = std::move(doomed.back());
            doomed.pop_back();
            if (control.use_count() == 1) {
                detach(*control);
            }
        }
    } catch (const std::bad_alloc&) {
        // No memory left for the list (a block read in part when memory ran out): what is not
        // released yet goes the recursive way, with the members.
    }
}

void clsControl::ReadLater(std::shared_ptr<const std::string> text, std::size_t from,
                           std::size_t to, bool asDescribed) {
    unread_ = std::make_unique<UnreadBody>();
    unread_->Text = std::move(text);
    unread_->From = from;
    unread_->To = to;
    unread_->AsDescribed = asDescribed;
}

void clsControl::MakeBody() const {
    if (!unread_ || unread_->Made.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(unread_->Making);
    if (unread_->Made.load(std::memory_order_relaxed)) {
        return;
    }
    // Into a block of its own: adding to it reads nothing first.
    clsControl read;
    vbrt::LineSource source(unread_->Text, unread_->From, unread_->To);
    ReadBlockBody(read, source);
    read.ForgetAdded();
    children_ = std::move(read.children_);
    properties_ = std::move(read.properties_);
    unread_->Text.reset();
    unread_->Made.store(true, std::memory_order_release);
}

bool clsControl::WriteUnreadBody(ModuleWriter& out) const {
    return vbrt::Reraise("Zelvo.clsControl.WriteUnreadBody", [&] {
        if (!unread_ || unread_->Made.load(std::memory_order_acquire)) {
            return false;
        }
        const auto& body = *unread_;
        if (out.Keep(body.Text, TextSpan::Of(body.From, body.To))) {
            return true;
        }
        if (out.KeepsLayout() || !body.AsDescribed) {
            return false;
        }
        out.Described().WriteLines(
            std::string_view(*body.Text).substr(body.From, body.To - body.From));
        return true;
    });
}

const std::shared_ptr<clsControl>& clsControl::Label() {
    return vbrt::MadeOnFirstUse(label_);
}

void clsControl::Label(std::shared_ptr<clsControl> gLabel) {
    label_ = std::move(gLabel);
}

bool clsControl::HasChildren() const {
    return vbrt::Reraise("Zelvo.clsControl.HasChildren", [&] {
        MakeBody();
        for (const auto& child : children_) {
            if (!IsPropertyGroup(*child)) {
                return true;
            }
        }
        return false;
    });
}

std::shared_ptr<clsControlProperty>
clsControl::FindProperty(std::string_view szPropertyName) const {
    MakeBody();
    for (const auto& property : properties_) {
        if (vbrt::EqualsAnyCase(property->PropertyName, szPropertyName)) {
            return property;
        }
    }
    return nullptr;
}

std::string clsControl::PropertyValue(std::string_view szPropertyName) const {
    return vbrt::Reraise("Zelvo.clsControl.PropertyValue", [&] {
        const auto property = FindProperty(szPropertyName);
        return property ? property->PropertyValue : std::string();
    });
}

void clsControl::PropertyValue(std::string_view szPropertyName, std::string_view value) {
    vbrt::Reraise("Zelvo.clsControl.PropertyValue", [&] {
        if (const auto property = FindProperty(szPropertyName)) {
            property->PropertyValue = value;
        }
    });
}

std::size_t clsControl::MenuRulePosition() const {
    std::size_t offset = static_cast<std::size_t>(children_.Count());
    while (offset > 0 && IsMenu(*children_.At(offset - 1))) {
        --offset;
    }
    return offset;
}

// The module reader fills a child only after adding it, so a menu item that follows other menu
// items would land in front of them. Once its opening line tells that it is a menu item, it moves
// behind the run it was put in front of, which is where it came in the order of adding; any other
// child stays in front of the menus.
void clsControl::SettleAdded(clsControl& child) {
    const std::size_t offset = addedOffset_;
    const bool pending = added_ == &child;
    ForgetAdded();
    const auto count = static_cast<std::size_t>(children_.Count());
    if (!pending || !IsMenu(child) || offset + 1 >= count || children_.At(offset).get() != &child) {
        return;
    }
    auto moved = children_.At(offset);
    children_.Remove(static_cast<std::int64_t>(offset + 1));
    children_.Add(std::move(moved));
}

void clsControl::ForgetAdded() {
    if (added_ != nullptr) {
        added_->addedTo_ = nullptr;
        added_ = nullptr;
    }
}

void clsControl::PlaceChild(const std::shared_ptr<clsControl>& child, std::size_t offset) {
    if (offset < static_cast<std::size_t>(children_.Count())) {
        children_.Add(child, std::nullopt, static_cast<std::int64_t>(offset + 1));
    } else {
        children_.Add(child);
    }
}

std::shared_ptr<clsControl> clsControl::AddChild() {
    ForgetAdded();
    const std::size_t offset = MenuRulePosition();
    auto child = std::make_shared<clsControl>();
    PlaceChild(child, offset);
    added_ = child.get();
    addedOffset_ = offset;
    child->addedTo_ = this;
    return child;
}

clsControl& clsControl::AddChildOfType(const std::string& type) {
    ForgetAdded();
    auto child = std::make_shared<clsControl>();
    child->ControlType = type;
    PlaceChild(child,
               IsMenu(*child) ? static_cast<std::size_t>(children_.Count()) : MenuRulePosition());
    return *child;
}

std::shared_ptr<clsControl> clsControl::AddControl() {
    return vbrt::Swallow([&] {
        MakeBody();
        return AddChild();
    });
}

std::shared_ptr<clsControl>
clsControl::InsertControl(const std::shared_ptr<clsControl>& gNewControl, bool bFirst, bool bLast) {
    return vbrt::Reraise("Zelvo.clsControl.InsertControl", [&] {
        const clsControl& source = vbrt::Required(gNewControl);
        MakeBody();
        ForgetAdded();
        auto copy = std::make_shared<clsControl>();
        CopyControl(source, *copy);
        std::size_t offset = MenuRulePosition();
        if (children_.empty() || bFirst) {
            offset = 0;
        } else if (bLast) {
            offset = static_cast<std::size_t>(children_.Count());
        }
        PlaceChild(copy, offset);
        return copy;
    });
}

void clsControl::CopyControl(const clsControl& gSource, clsControl& gTarget) {
    vbrt::Reraise("Zelvo.clsControl.CopyControl", [&] {
        gSource.MakeBody();
        gTarget.MakeBody();
        // The source subtree is listed first (depth first, children in order), then built: no
        // recursion per nesting level, and a target inside the source does not feed the copy.
        struct Node {
            const clsControl* source;
            std::string name;
            std::string type;
            std::size_t parent;
            std::size_t propertyCount;
            // Every control of the copied subtree reads its ".frx" data from the source form.
            std::string dir;
        };
        std::vector<Node> nodes{{&gSource, gSource.ControlName, gSource.ControlType, 0,
                                 static_cast<std::size_t>(gSource.properties_.Count()),
                                 gSource.SourceDir}};
        std::vector<std::shared_ptr<clsControl>> keep;
        std::vector<std::size_t> order;
        std::vector<std::size_t> pending{0};
        while (!pending.empty()) {
            const std::size_t at = pending.back();
            pending.pop_back();
            order.push_back(at);
            const auto& children = nodes[at].source->children_;
            for (std::int32_t i = children.Count(); i > 0; --i) {
                const auto& child = children.At(static_cast<std::size_t>(i - 1));
                keep.push_back(child);
                pending.push_back(nodes.size());
                nodes.push_back({child.get(), child->ControlName, child->ControlType, at,
                                 static_cast<std::size_t>(child->properties_.Count()),
                                 child->SourceDir.empty() ? nodes[at].dir : child->SourceDir});
            }
        }
        std::vector<clsControl*> targets(nodes.size(), &gTarget);
        for (const std::size_t i : order) {
            const clsControl& source = *nodes[i].source;
            if (i > 0) {
                targets[i] = &targets[nodes[i].parent]->AddChildOfType(nodes[i].type);
            }
            clsControl& target = *targets[i];
            target.ControlName = nodes[i].name;
            target.ControlType = nodes[i].type;
            for (std::size_t p = 0; p < nodes[i].propertyCount; ++p) {
                const auto& property = source.properties_.At(p);
                const auto copied = std::make_shared<clsControlProperty>();
                copied->PropertyName = property->PropertyName;
                copied->PropertyValue = PointFrxAt(property->PropertyValue, nodes[i].dir);
                target.properties_.Add(copied);
            }
        }
    });
}

std::shared_ptr<clsControlProperty> clsControl::AddControlProperty() {
    return vbrt::Swallow([&] {
        MakeBody();
        auto property = std::make_shared<clsControlProperty>();
        properties_.Add(property);
        return property;
    });
}

std::shared_ptr<clsControl> clsControl::Control(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsControl.Control", [&] {
        MakeBody();
        return children_[nIndex];
    });
}

std::int16_t clsControl::ControlCount() const {
    return vbrt::Reraise("Zelvo.clsControl.ControlCount", [&] {
        MakeBody();
        return vbrt::ToInt16(children_.Count());
    });
}

std::shared_ptr<clsControlProperty> clsControl::ControlProperty(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsControl.ControlProperty", [&] {
        MakeBody();
        return properties_[nIndex];
    });
}

std::int16_t clsControl::ControlPropertyCount() const {
    return vbrt::Reraise("Zelvo.clsControl.ControlPropertyCount", [&] {
        MakeBody();
        return vbrt::ToInt16(properties_.Count());
    });
}

std::string clsControl::FileText() const {
    return vbrt::Reraise("Zelvo.clsControl.FileText", [&] {
        if (ControlType == PropertyGroupType) {
            return "BeginProperty " + ControlName;
        }
        return "Begin " + ControlType + " " + ControlName;
    });
}

void clsControl::FileText(std::string_view line) {
    vbrt::Reraise("Zelvo.clsControl.FileText", [&] {
        constexpr std::string_view Begin = "begin ";
        constexpr std::string_view BeginProperty = "beginproperty ";
        if (const std::size_t begin = vbrt::FindAnyCase(line, Begin); begin != vbrt::npos) {
            const std::string_view rest = line.substr(begin + Begin.size());
            const std::size_t blank = rest.find(vbrt::Blank);
            if (blank == vbrt::npos) {
                vbrt::Raise(vbrt::err::InvalidArgument);
            }
            ControlType = vbrt::TrimTrailingBlanks(rest.substr(0, blank));
            ControlName = vbrt::TrimTrailingBlanks(rest.substr(blank + 1));
        } else if (const std::size_t group = vbrt::FindAnyCase(line, BeginProperty);
                   group != vbrt::npos) {
            ControlType = PropertyGroupType;
            // A group's name keeps what follows it, such as the class identifier of a Font.
            ControlName = vbrt::TrimTrailingBlanks(line.substr(group + BeginProperty.size()));
        }
        // The type is known now: the parent that added this child settles its place.
        if (addedTo_ != nullptr) {
            addedTo_->SettleAdded(*this);
        }
    });
}

void clsControl::RemoveControl(std::int16_t nIndex) {
    vbrt::Reraise("Zelvo.clsControl.RemoveControl", [&] {
        MakeBody();
        ForgetAdded();
        children_.Remove(nIndex);
    });
}

void clsControl::RemoveControlProperty(std::int16_t nIndex) {
    vbrt::Reraise("Zelvo.clsControl.RemoveControlProperty", [&] {
        MakeBody();
        properties_.Remove(nIndex);
    });
}

} // namespace zelvo
