#pragma once

#include "vbrt/Error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ios>
#include <string>
#include <string_view>

// What every fuzz target shares: the line between a clear refusal and a fault, and a scratch
// folder for the targets that go through real files.
namespace fuzz {

// Stops the run with a message: libFuzzer records the input that led here as a crash.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Runs `body`. A numbered error of the system is a clear refusal of a hostile input and ends the
// case quietly; out of memory and internal error are not: on inputs this small they mean a
// runaway size or a language-runtime failure (a bad substring, a bad index) that the re-raise
// convention turned into a number. Anything that escapes as another exception is a fault too.
template <class Body> bool Refused(Body&& body) {
    try {
        body();
        return false;
    } catch (const zelvo::vbrt::Error& e) {
        if (e.Number == zelvo::vbrt::err::OutOfMemory ||
            e.Number == zelvo::vbrt::err::InternalError) {
            Fail("runtime failure behind error " + std::to_string(e.Number) + " from " + e.Source);
        }
        return true;
    } catch (const std::exception& e) {
        Fail(std::string("exception escaped: ") + e.what());
    }
}

// A folder of this process's own, created on first use, reused by every case and removed when
// the run ends.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelvo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot create a scratch folder");
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Stores bytes as a file of the scratch folder and gives its path.
inline std::string ScratchFile(const std::string& name, std::string_view bytes) {
    const auto path = (ScratchFolder() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        Fail("cannot write " + path);
    }
    return path;
}

} // namespace fuzz
