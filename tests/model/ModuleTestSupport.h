#pragma once

#include "TestSupport.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace module_test {

// The lines of a module file, each ended with CRLF as the environment writes them.
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const auto line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

// The same text with every CRLF turned into `lineEnd`.
inline std::string WithLineEnds(const std::string& crlfText, std::string_view lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < crlfText.size(); ++i) {
        if (crlfText.compare(i, 2, "\r\n") == 0) {
            text.append(lineEnd);
            ++i;
        } else {
            text.push_back(crlfText[i]);
        }
    }
    return text;
}

// Writes `bytes` into a file of the folder and opens it as a module.
inline void OpenText(zelvo::clsModule& module, const testing_support::TempDir& dir,
                     const std::string& bytes, const std::string& name = "Module.frm") {
    const auto path = dir.File(name);
    testing_support::WriteBytes(path, bytes);
    module.OpenFile(path);
}

// Reads `bytes` as a module's lines, in memory.
inline void ReadText(zelvo::clsModule& module, const std::string& bytes) {
    zelvo::vbrt::LineSource source(bytes);
    module.Read(source);
}

// Reads `bytes` as a module and gives back what the writer writes for it, in memory.
inline std::string RoundTrip(const std::string& bytes) {
    zelvo::clsModule module;
    ReadText(module, bytes);
    zelvo::vbrt::LineSink sink;
    module.Write(sink);
    return sink.TakeText();
}

} // namespace module_test
