// The generated form's tab order: Tab moves through the form as it reads, whatever TabIndex the
// samples had, each value once.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "formgen/frmDesigner.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "template/clsTemplate.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"

namespace zelvo {

namespace {

using Controls = std::vector<std::shared_ptr<clsControl>>;

double PositionOf(const clsControl& control, std::string_view name) {
    return vbrt::Val(control.PropertyValue(name));
}

// The label that the layout placed beside the control in its container; none without one.
std::shared_ptr<clsControl> LabelBeside(const clsControl& container, const clsControl& control) {
    const std::string name = "lbl" + control.ControlName;
    for (std::int16_t i = 1; i <= container.ControlCount(); ++i) {
        if (const auto child = container.Control(i); child->ControlName == name) {
            return child;
        }
    }
    return nullptr;
}

// Numbers the controls that have a TabIndex, from 0 on, each once; those without get none.
class TabNumbering {
public:
    void Number(const std::shared_ptr<clsControl>& control) {
        if (!control || control->PropertyValue("TabIndex").empty() ||
            !numbered_.insert(control.get()).second) {
            return;
        }
        control->PropertyValue("TabIndex", std::to_string(next_++));
    }
    // The label first, then the control.
    void NumberLabelled(const clsControl& container, const std::shared_ptr<clsControl>& control) {
        Number(LabelBeside(container, *control));
        Number(control);
    }
    // The control and its descendants, each before its children, that are not numbered yet.
    void NumberTheRest(const std::shared_ptr<clsControl>& control) {
        Number(control);
        for (std::int16_t i = 1; i <= control->ControlCount(); ++i) {
            NumberTheRest(control->Control(i));
        }
    }

private:
    std::set<const clsControl*> numbered_;
    std::int32_t next_ = 0;
};

} // namespace

void frmDesigner::NumberTabStops() {
    const clsControl& form = *vbrt::Required(Template).DestModule()->Control;
    TabNumbering tabs;

    // Column by column, each top to bottom.
    Controls properties = tabStops_.Properties;
    std::ranges::stable_sort(properties, [](const auto& a, const auto& b) {
        return std::pair(PositionOf(*a, "Left"), PositionOf(*a, "Top")) <
               std::pair(PositionOf(*b, "Left"), PositionOf(*b, "Top"));
    });
    for (const auto& property : properties) {
        tabs.NumberLabelled(*tabStops_.PropertyContainer, property);
    }

    // The frames row by row, each left to right; in each, the arguments, the result, the button.
    auto methods = tabStops_.Methods;
    std::ranges::stable_sort(methods, [](const auto& a, const auto& b) {
        return std::pair(PositionOf(*a.Frame, "Top"), PositionOf(*a.Frame, "Left")) <
               std::pair(PositionOf(*b.Frame, "Top"), PositionOf(*b.Frame, "Left"));
    });
    for (const auto& method : methods) {
        tabs.Number(method.Frame);
        for (const auto& argument : method.Arguments) {
            tabs.NumberLabelled(*method.Frame, argument);
        }
        tabs.Number(method.Result);
        tabs.Number(method.Button);
    }

    for (const std::string* button : {&PropGetBtnCName, &PropSetBtnCName}) {
        for (std::int16_t i = 1; i <= form.ControlCount(); ++i) {
            if (const auto control = form.Control(i); control->ControlName == *button) {
                tabs.Number(control);
            }
        }
    }
    // The containers and their scroll bars come last.
    for (std::int16_t i = 1; i <= form.ControlCount(); ++i) {
        tabs.NumberTheRest(form.Control(i));
    }
}

} // namespace zelvo
