#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "formgen/frmDesigner.h"
#include "headless/HeadlessToolkit.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"

namespace formgen_test {

using zelvo::headless::Answer;
using zelvo::headless::Request;

// The template form's control names, as the generator's adapter gives them to the window.
inline void NameTemplateControls(zelvo::frmDesigner& window) {
    window.PropFrameName = "pctProperty";
    window.MethFrameName = "pctMethods";
    window.ClassNameTag = "clsName";
    window.MethFrmCName = "frmMethod";
    window.MethBtnCName = "btnMethod";
    window.MethVsbCName = "vsbMethod";
    window.PropSetBtnCName = "btnSetProp";
    window.PropGetBtnCName = "btnGetProp";
    window.PropVsbCName = "vsbProperty";
    for (std::string* number : {&window.IntCName, &window.LongCName, &window.SglCName,
                                &window.DblCName, &window.CurrCName, &window.ByteCName}) {
        *number = "PFGenNum";
    }
    window.StrCName = "PFGenString";
    window.DtCName = "PFDt";
    window.BoolCName = "PFBool";
    window.SourceObjectName = "gBase";
}

// A generator window over fixture files copied into a temporary folder, with the headless
// toolkit answering its dialogs.
class GenerateTest : public testing_support::ScriptedWindowFixture<zelvo::frmDesigner> {
protected:
    // Copies tests/data/formgen/<name> into the folder; answers its path there.
    std::string Copy(const std::string& name) const { return CopyData("formgen", name); }

    // As the adapter opens the window: the template first, then the class.
    void Open(const std::string& className, const std::string& templatePath) {
        NameTemplateControls(*window);
        window->OpenSourceTemplate(templatePath);
        window->OpenSourceClass(Copy(className));
    }
    void Open(const std::string& className) {
        Open(className, testing_support::DataPath("formgen/genTemplate.frm"));
    }

    // Selects the entries in the available list and presses ">".
    static void Pick(zelvo::ListBox& available, std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            bool found = false;
            for (std::int16_t i = 0; i < available.ListCount() && !found; ++i) {
                if (available.List(i) == name) {
                    available.Selected(i, true);
                    found = true;
                }
            }
            ASSERT_TRUE(found) << name << " is not listed";
        }
    }
    void PickProperties(std::initializer_list<std::string> names) {
        ASSERT_NO_FATAL_FAILURE(Pick(window->lstSourceProp, names));
        window->btnAddOne_Click();
    }
    void PickMethods(std::initializer_list<std::string> names) {
        ASSERT_NO_FATAL_FAILURE(Pick(window->lstSourceMeth, names));
        window->btnAddOneMeth_Click();
    }

    zelvo::clsModule& NewForm() { return *window->Template->DestModule(); }

    std::vector<Request> Asked(Request::Kind kind) const {
        std::vector<Request> asked;
        for (const Request& request : toolkit->Requests()) {
            if (request.Asked == kind) {
                asked.push_back(request);
            }
        }
        return asked;
    }

    // The files in the temporary folder, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The names of a control's children, in order.
inline std::vector<std::string> ChildNames(const zelvo::clsControl& control) {
    std::vector<std::string> names;
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        names.push_back(control.Control(i)->ControlName);
    }
    return names;
}

// The child of that name; fails the test when there is none.
inline std::shared_ptr<zelvo::clsControl> Child(const zelvo::clsControl& control,
                                                const std::string& name) {
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        if (control.Control(i)->ControlName == name) {
            return control.Control(i);
        }
    }
    ADD_FAILURE() << control.ControlName << " holds no " << name;
    return std::make_shared<zelvo::clsControl>();
}

inline std::vector<std::string> Declarations(const zelvo::clsProcedures& procedures) {
    std::vector<std::string> declarations;
    for (const auto& procedure : procedures) {
        declarations.push_back(procedure->DeclarationText);
    }
    return declarations;
}

inline std::vector<std::string> Texts(const zelvo::clsStatements& statements) {
    std::vector<std::string> texts;
    for (const auto& statement : statements) {
        texts.push_back(statement->StatementText);
    }
    return texts;
}

// The body of the procedure declared so; fails the test when there is none.
inline std::vector<std::string> Body(const zelvo::clsModule& module,
                                     const std::string& declaration) {
    for (const auto& procedure : *module.Procedures) {
        if (procedure->DeclarationText == declaration) {
            return Texts(*procedure->Statements);
        }
    }
    ADD_FAILURE() << "no procedure " << declaration;
    return {};
}

} // namespace formgen_test
