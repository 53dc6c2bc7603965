#pragma once

#include <string>

#include "model/ModuleLayout.h"

namespace zelvo {

// What a tool window asks of the adapter that opened it (its VBInterface): about the component
// it works on, and to have the environment save it and read it again.
class ComponentAdapter {
public:
    virtual ~ComponentAdapter() = default;

    // The component's file name, read from the environment at each call.
    virtual std::string CompFileName() const = 0;
    // Whether the component has unsaved changes in the environment.
    virtual bool CompDirty() const = 0;
    // The environment saves the component to its file.
    virtual void SaveComponent() = 0;
    // The environment reads the component again from its file.
    virtual void ReloadComponent() = 0;
    // The layout the environment has saves of existing module files take.
    virtual ModuleLayout SaveLayout() const = 0;

protected:
    ComponentAdapter() = default;
    ComponentAdapter(const ComponentAdapter&) = default;
    ComponentAdapter& operator=(const ComponentAdapter&) = default;
};

} // namespace zelvo
