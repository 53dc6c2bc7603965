// The module reader and writer on arbitrary bytes: reading never crashes or hangs, and what is
// written for a module that was read is a fixed point: read and written again, it gives the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/clsModule.h"

namespace {

// The bytes written for the module read from `path`; false when the reader refused the file or
// left the module uninitialised (nothing the tools would go on to save).
bool ReadAndWrite(const std::string& path, std::string& written) {
    zelvo::clsModule module;
    if (fuzz::Refused([&] { module.OpenFile(path); }) || !module.Initialized()) {
        return false;
    }
    // A module that was read must be writable: a refusal here would leave the user unable to save.
    if (fuzz::Refused([&] { written = module.SaveText(); })) {
        fuzz::Fail("a module that was read could not be written");
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string first;
    if (!ReadAndWrite(fuzz::ScratchFile("input.frm", bytes), first)) {
        return 0;
    }
    std::string second;
    if (!ReadAndWrite(fuzz::ScratchFile("written.frm", first), second)) {
        fuzz::Fail("the written module does not read back");
    }
    if (second != first) {
        fuzz::Fail("writing the module read back changes its bytes");
    }
    return 0;
}
