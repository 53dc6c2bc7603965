#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FakeComponent.h"
#include "TestSupport.h"
#include "copytool/frmCopy.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"

namespace copytool_test {

// A copy tool window in a temporary folder, with the headless toolkit answering its dialogs and a
// fake component behind it.
class CopyWindowFixture : public testing::Test {
protected:
    testing_support::TempDir dir;
    std::ostringstream shown;
    std::shared_ptr<zelvo::headless::HeadlessToolkit> toolkit =
        std::make_shared<zelvo::headless::HeadlessToolkit>(shown);
    zelvo::ToolkitScope scope{toolkit};
    std::shared_ptr<FakeComponent> component = std::make_shared<FakeComponent>();
    std::shared_ptr<zelvo::frmCopy> window = std::make_shared<zelvo::frmCopy>();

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
