#include "addin/clsVeltCopyInterface.h"

#include <cstdint>

#include "copytool/frmCopy.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"
#include "vbrt/Bitness.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "windows/modError.h"

namespace zelvo {

namespace {

// The message box joins its lines with a carriage return alone.
constexpr std::string_view SaveQuestion =
    "I need to save this file to work with it.\rShould I save it now?";

} // namespace

std::string clsVeltCopyInterface::CompFileName() const {
    return vbrt::Reraise("Zelvo.clsVeltCopyInterface.CompFileName",
                         [&] { return vbrt::Required(gComponent).FileNames(0); });
}

bool clsVeltCopyInterface::CompDirty() const {
    return vbrt::Reraise("Zelvo.clsVeltCopyInterface.CompDirty",
                         [&] { return vbrt::Required(gComponent).IsDirty(); });
}

void clsVeltCopyInterface::ReloadComponent() {
    vbrt::Reraise("Zelvo.clsVeltCopyInterface.ReloadComponent",
                  [&] { vbrt::Required(gComponent).Reload(); });
}

void clsVeltCopyInterface::SaveComponent() {
    vbrt::Reraise("Zelvo.clsVeltCopyInterface.SaveComponent", [&] {
        std::int16_t flag = 0;
        vbrt::Required(gComponent).SaveAs(szCompFile, flag);
    });
}

void clsVeltCopyInterface::AfterClick() {
    std::shared_ptr<frmCopy> window;
    try {
        // An error keeps the source it was raised with; a failure of the language runtime
        // becomes the platform's error, named after the project as one raised without a source.
        vbrt::Reraise(vbrt::Bitness().ProjectName, [&] {
            // Back to the normal pointer on every way out, before any message about an error.
            const PointerScope wait(pointer::Hourglass);
            window = std::make_shared<frmCopy>();
            Show(window);

            gActiveProject = vbrt::Required(gVBIDE).ActiveProject();
            gComponent = vbrt::Required(gActiveProject).SelectedComponents(0);
            szCompFile = vbrt::Required(gComponent).FileNames(0);

            // A component named by its file name has no file of its own yet.
            if (CompDirty() || vbrt::EqualsAnyCase(gComponent->Name(), szCompFile)) {
                if (CurrentToolkit().MsgBox(SaveQuestion, mb::YesNoCancel, "Zelvo:") != mb::Yes) {
                    window->Form_Unload();
                    return;
                }
                SaveComponent();
                szCompFile = gComponent->FileNames(0);
            }

            vbrt::Required(window->gSourceTemplate).gActiveProject = gActiveProject;
            window->VBInterface = shared_from_this();
            window->DestFileName = szCompFile;
            if (!window->OpenTemplate()) {
                window->Form_Unload();
                return;
            }
            window->InvokeOpenModule();
        });
    } catch (const vbrt::Error& e) {
        // Whatever the reporter answers, the half-opened window goes.
        ReportError(e.Number, e.Source);
        if (window) {
            vbrt::SwallowAll([&] { window->Form_Unload(); });
        }
    }
}

} // namespace zelvo
