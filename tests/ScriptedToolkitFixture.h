#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"

namespace testing_support {

// A temporary folder and the headless toolkit installed for the test: the dialogs are answered
// from its script and what it shows is written to `shown`.
class ScriptedToolkitFixture : public testing::Test {
protected:
    TempDir dir;
    std::ostringstream shown;
    std::shared_ptr<zelvo::headless::HeadlessToolkit> toolkit =
        std::make_shared<zelvo::headless::HeadlessToolkit>(shown);
    zelvo::ToolkitScope scope{toolkit};

    // Copies tests/data/<folder>/<name> into the temporary folder, afresh; answers its path there.
    std::string CopyData(const std::string& folder, const std::string& name) const {
        const std::string path = dir.File(name);
        std::filesystem::copy_file(DataPath(folder + "/" + name), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
};

// A tool window of type W, created once the toolkit is installed, as the environment creates it.
template <class W> class ScriptedWindowFixture : public ScriptedToolkitFixture {
protected:
    std::shared_ptr<W> window = std::make_shared<W>();
};

} // namespace testing_support
