/*
 * Launches the form generator on the selected component and answers for that component afterwards.
 * A click goes through LaunchTool, which fills the adapter's project, component and file name
 * before the window is set up. The component methods forward to what that click stored, and each
 * wraps its errors with its own name as the source.
 */
#include "addin/clsPFInterface.h"

#include <cstdint>

#include "addin/ComponentLaunch.h"
#include "platform/App.h"
#include "template/clsTemplate.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"

namespace zelvo {

// Asks the component each time instead of answering szCompFile, which holds the name as the launch
// last read it. Before a click has found a component this raises 91.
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

ModuleLayout clsPFInterface::SaveLayout() const {
    return vbrt::Reraise("Zelvo.clsPFInterface.SaveLayout",
                         [&] { return vbrt::Required(gVBIDE).SaveLayout(); });
}

// Handed out unchecked: before ConnectAddIn the answer is a null pointer, where SaveLayout raises
// 91.
std::shared_ptr<Application> clsPFInterface::VBIDE() const {
    return gVBIDE;
}

void clsPFInterface::InitForm(frmDesigner& gDesigner,
                              const std::optional<std::string>& templateFile) {
    vbrt::Reraise("Zelvo.clsPFInterface.InitForm", [&] {
        gDesigner.PropFrameName = "pctProperty";
        gDesigner.MethFrameName = "pctMethods";
        gDesigner.ClassNameTag = "clsName";
        gDesigner.MethFrmCName = "frmMethod";
        gDesigner.MethBtnCName = "btnMethod";
        gDesigner.MethVsbCName = "vsbMethod";
        gDesigner.PropSetBtnCName = "btnSetProp";
        gDesigner.PropGetBtnCName = "btnGetProp";
        gDesigner.PropVsbCName = "vsbProperty";
        // One value control shows every kind of number.
        gDesigner.IntCName = "PFGenNum";
        gDesigner.LongCName = "PFGenNum";
        gDesigner.SglCName = "PFGenNum";
        gDesigner.DblCName = "PFGenNum";
        gDesigner.CurrCName = "PFGenNum";
        gDesigner.StrCName = "PFGenString";
        gDesigner.DtCName = "PFDt";
        gDesigner.BoolCName = "PFBool";
        gDesigner.ByteCName = "PFGenNum";
        gDesigner.SourceObjectName = "gBase";
        // Without a templateFile the add-in's own pfzsrc.frm is opened; one that is given is used
        // as it stands, even when it is an empty string.
        gDesigner.OpenSourceTemplate(
            templateFile.value_or(vbrt::JoinPath(App().Path(), "pfzsrc.frm")));
    });
}

// The braces pass references to the adapter's members, so TakeComponent fills them in place. The
// lambda runs only after it answered true.
void clsPFInterface::AfterClick() {
    LaunchTool<frmDesigner>(gVBIDE, *this, {gActiveProject, gComponent, szCompFile},
                            [&](frmDesigner& window) {
                                window.VBInterface = shared_from_this();
                                // Comes before window.Template is used: if that is still null
                                // afterwards, the launch ends as a reported error and the window
                                // is unloaded.
                                InitForm(window);
                                // Controls copied into the new form bring their classes to the
                                // project's toolbox.
                                vbrt::Required(window.Template).gActiveProject = gActiveProject;
                                window.OpenSourceClass(szCompFile);
                                window.CheckSourceClassName();
                                return true;
                            });
}

} // namespace zelvo
