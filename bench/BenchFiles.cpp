#include "BenchFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

namespace bench {

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create the benchmark folder");
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

std::string ScratchPath(const std::string& name) {
    return (Folder() / name).string();
}

std::string WriteScratch(const std::string& name, const std::string& bytes) {
    const auto path = ScratchPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::string ModulePath(ModuleKind kind, std::size_t megabytes) {
    return ScratchPath("Large" + std::to_string(megabytes) +
                       (kind == ModuleKind::Form ? ".frm" : ".cls"));
}

const std::string& ModuleFile(ModuleKind kind, std::size_t megabytes) {
    static std::map<std::pair<ModuleKind, std::size_t>, std::string> files;
    auto& path = files[{kind, megabytes}];
    if (path.empty()) {
        path = ModulePath(kind, megabytes);
        if (!std::filesystem::exists(path)) {
            WriteScratch(std::filesystem::path(path).filename().string(),
                         GenerateModule(kind, megabytes * MB));
        }
    }
    return path;
}

} // namespace bench
