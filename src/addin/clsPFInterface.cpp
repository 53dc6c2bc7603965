#include "addin/clsPFInterface.h"

#include <cstdint>
#include <string_view>

#include "platform/Toolkit.h"
#include "vbrt/Bitness.h"
#include "vbrt/Error.h"
#include "windows/modError.h"

namespace zelvo {

namespace {

// Until the generator's window is built, the command says so instead of opening it.
constexpr std::string_view NotYetPrompt = "The Plinth Form Designer is not in this build yet.\r"
                                          "Rivu-Vado, the copy tool, is ready to use.";

} // namespace

std::string clsPFInterface::CompFileName() const {
    return vbrt::Reraise("Zelvo.clsPFInterface.CompFileName",
                         [&] { return vbrt::Required(gComponent).FileNames(0); });
}

bool clsPFInterface::CompDirty() const {
    return vbrt::Reraise("Zelvo.clsPFInterface.CompDirty",
                         [&] { return vbrt::Required(gComponent).IsDirty(); });
}

void clsPFInterface::SaveComponent() {
    vbrt::Reraise("Zelvo.clsPFInterface.SaveComponent", [&] {
        std::int16_t flag = 0;
        vbrt::Required(gComponent).SaveAs(szCompFile, flag);
    });
}

void clsPFInterface::ReloadComponent() {
    vbrt::Reraise("Zelvo.clsPFInterface.ReloadComponent",
                  [&] { vbrt::Required(gComponent).Reload(); });
}

void clsPFInterface::AfterClick() {
    try {
        // As the copy tool's command: errors keep their source, runtime failures become the
        // platform's.
        vbrt::Reraise(vbrt::Bitness().ProjectName, [&] {
            {
                const PointerScope wait(pointer::Hourglass);
                // The component is found as for the generator, so that its members answer.
                gActiveProject = vbrt::Required(gVBIDE).ActiveProject();
                gComponent = vbrt::Required(gActiveProject).SelectedComponents(0);
                szCompFile = vbrt::Required(gComponent).FileNames(0);
            }
            // With the normal pointer: the message waits for the user.
            CurrentToolkit().MsgBox(NotYetPrompt, mb::Exclamation, "Hey, Zelvo!");
        });
    } catch (const vbrt::Error& e) {
        ReportError(e.Number, e.Source);
    }
}

} // namespace zelvo
