#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeComponent.h"
#include "ScriptedToolkitFixture.h"
#include "copytool/frmCopy.h"
#include "headless/HeadlessToolkit.h"

namespace copytool_test {

// A copy tool window in a temporary folder, with the headless toolkit answering its dialogs and a
// fake component behind it.
class CopyWindowFixture : public testing_support::ScriptedWindowFixture<zelvo::frmCopy> {
protected:
    std::shared_ptr<FakeComponent> component = std::make_shared<FakeComponent>();

    // As the adapter launches the window: the component's file is the destination, the template
    // is the file chosen in the open dialog.
    void OpenWindow(const std::string& templatePath, const std::string& destPath) {
        component->FileName = destPath;
        window->VBInterface = component;
        window->DestFileName = destPath;
        toolkit->QueueScript(
            std::vector<zelvo::headless::Answer>{zelvo::headless::Answer::File(templatePath)});
        ASSERT_TRUE(window->OpenTemplate());
        window->InvokeOpenModule();
    }
};

} // namespace copytool_test
