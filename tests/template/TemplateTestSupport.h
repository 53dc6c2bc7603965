#pragma once

#include "TestSupport.h"
#include "model/clsModule.h"
#include "template/clsTemplate.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace testing_support {

// Lines joined into a module file's bytes, each ended with CRLF.
inline std::string ModuleBytes(std::initializer_list<std::string_view> lines) {
    std::string bytes;
    for (const auto line : lines) {
        bytes.append(line).append("\r\n");
    }
    return bytes;
}

// A template file of tests/data/template.
inline std::string TemplatePath(const std::string& name) {
    return DataPath("template/" + name);
}

// An engine with the template opened and the destination read from a file.
inline void OpenBoth(zelvo::clsTemplate& engine, const std::string& templatePath,
                     const std::string& destPath) {
    engine.OpenFile(templatePath);
    engine.DestModule()->OpenFile(destPath);
}

// The bytes the destination would be saved as.
inline std::string DestText(zelvo::clsTemplate& engine) {
    return engine.DestModule()->SaveText();
}

// Replaces the first occurrence of `from` in `text` (which must hold it).
inline std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace testing_support
