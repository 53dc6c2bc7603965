#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "headless/HeadlessToolkit.h"
#include "headless/HostApplication.h"
#include "headless/HostComponent.h"
#include "headless/HostProject.h"
#include "platform/Toolkit.h"

namespace zelvo::headless {

// What a failed comparison shows of a request.
inline void PrintTo(const Request& asked, std::ostream* os) {
    *os << "{kind " << static_cast<int>(asked.Asked) << ", title \"" << asked.Title
        << "\", prompt \"" << asked.Prompt << "\", buttons " << asked.Buttons << "}";
}

} // namespace zelvo::headless

namespace addin_test {

// A message box as the toolkit records it.
inline zelvo::headless::Request Message(const std::string& prompt, const std::string& title,
                                        std::int32_t buttons) {
    zelvo::headless::Request asked;
    asked.Asked = zelvo::headless::Request::Kind::Message;
    asked.Title = title;
    asked.Prompt = prompt;
    asked.Buttons = buttons;
    return asked;
}

// What both adapters ask before they work on a changed component.
inline const zelvo::headless::Request SaveQuestion =
    Message("I need to save this file to work with it.\rShould I save it now?",
            "Zelvo:", zelvo::mb::YesNoCancel);

// The sample project's files copied into the temporary folder and opened as the environment's
// active project, with the headless toolkit answering from its script.
class SampleProjectFixture : public testing_support::ScriptedToolkitFixture {
protected:
    SampleProjectFixture() {
        for (const auto& file :
             std::filesystem::directory_iterator(testing_support::DataPath("../../examples"))) {
            if (file.is_regular_file()) {
                std::filesystem::copy_file(file.path(), dir.path() / file.path().filename());
            }
        }
        project_ = std::make_shared<zelvo::headless::HostProject>(dir.File("Sample.vbp"));
        application_->SetActiveProject(project_);
    }

    // Selects the project's component of that file and answers it.
    std::shared_ptr<zelvo::headless::HostComponent> Select(const std::string& file) {
        const auto& components = project_->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i]->FileNames(0) == dir.File(file)) {
                project_->Select(i);
                return components[i];
            }
        }
        ADD_FAILURE() << file << " is not in the project";
        return nullptr;
    }

    std::shared_ptr<zelvo::headless::HostProject> project_; // over the copied files
    std::shared_ptr<zelvo::headless::HostApplication> application_ =
        std::make_shared<zelvo::headless::HostApplication>();
};

} // namespace addin_test
