#include "addin/ComponentLaunch.h"

#include <string_view>

#include "vbrt/Text.h"

namespace zelvo {

namespace {

// The message box joins its lines with a carriage return alone.
constexpr std::string_view SaveQuestion =
    "I need to save this file to work with it.\rShould I save it now?";

} // namespace

bool TakeComponent(const std::shared_ptr<Application>& gVBIDE, ComponentAdapter& adapter,
                   const LaunchedComponent& taken) {
    taken.gActiveProject = vbrt::Required(gVBIDE).ActiveProject();
    taken.gComponent = vbrt::Required(taken.gActiveProject).SelectedComponents(0);
    taken.szCompFile = vbrt::Required(taken.gComponent).FileNames(0);

    // A component named by its file name has no file of its own yet.
    if (adapter.CompDirty() || vbrt::EqualsAnyCase(taken.gComponent->Name(), taken.szCompFile)) {
        if (CurrentToolkit().MsgBox(SaveQuestion, mb::YesNoCancel, "Zelvo:") != mb::Yes) {
            return false;
        }
        adapter.SaveComponent();
        taken.szCompFile = taken.gComponent->FileNames(0);
    }
    return true;
}

} // namespace zelvo
