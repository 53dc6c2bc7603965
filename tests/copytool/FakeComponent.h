#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "windows/ComponentAdapter.h"

namespace copytool_test {

// The environment's component as the window sees it through its adapter: a real file whose name
// and changed flag a test sets, and a record of the window's calls back, in order.
class FakeComponent final : public zelvo::ComponentAdapter {
public:
    std::string FileName;
    bool Dirty = false;
    // Makes ReloadComponent fail as foreign code would, with an exception of the language.
    bool ReloadThrows = false;
    std::vector<std::string> Calls;
    // The component's file as the environment would have read it again.
    std::string TextAtReload;
    zelvo::ModuleLayout Layout = zelvo::ModuleLayout::Described;

    std::string CompFileName() const override { return FileName; }
    bool CompDirty() const override { return Dirty; }
    void SaveComponent() override { Calls.emplace_back("Save"); }
    zelvo::ModuleLayout SaveLayout() const override { return Layout; }
    void ReloadComponent() override {
        if (ReloadThrows) {
            throw std::runtime_error("component went away");
        }
        Calls.emplace_back("Reload");
        TextAtReload = testing_support::ReadBytes(FileName);
    }
};

} // namespace copytool_test
