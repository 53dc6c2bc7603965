#include "addin/clsVeltCopyInterface.h"

#include <cstdint>
#include <memory>

#include "addin/ComponentLaunch.h"
#include "copytool/frmCopy.h"
#include "template/clsTemplate.h"
#include "vbrt/Error.h"

namespace zelvo {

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
        // To the file the component has now: after it was saved under another name, the file of
        // the click would get the copies and the component would point at it again.
        Component& component = vbrt::Required(gComponent);
        std::int16_t flag = 0;
        component.SaveAs(component.FileNames(0), flag);
    });
}

ModuleLayout clsVeltCopyInterface::SaveLayout() const {
    return vbrt::Reraise("Zelvo.clsVeltCopyInterface.SaveLayout",
                         [&] { return vbrt::Required(gVBIDE).SaveLayout(); });
}

void clsVeltCopyInterface::AfterClick() {
    LaunchTool<frmCopy>(gVBIDE, *this, {gActiveProject, gComponent, szCompFile},
                        [&](frmCopy& window) {
                            vbrt::Required(window.gSourceTemplate).gActiveProject = gActiveProject;
                            // The adapter as it stands at this click: a later click points
                            // this one at another component, which this window's Save must
                            // not follow.
                            window.VBInterface = std::make_shared<clsVeltCopyInterface>(*this);
                            window.DestFileName = szCompFile;
                            if (!window.OpenTemplate()) {
                                return false;
                            }
                            window.InvokeOpenModule();
                            return true;
                        });
}

} // namespace zelvo
