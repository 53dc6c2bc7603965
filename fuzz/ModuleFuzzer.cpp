// The module reader and writer on arbitrary bytes: reading never crashes or hangs, and what is
// written for a module that was read is a fixed point: read and written again, it gives the
// same bytes.
#include "FuzzSupport.h"
#include "model/clsModule.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The bytes written for the module read from `path`; false when the reader refused the file,
// left the module uninitialised (nothing the tools would go on to save), or the writer refused
// it with a clear error (a header whose comment lies beyond a 16-bit position, for one).
bool ReadAndWrite(const std::string& path, std::string& written) {
    zelvo::clsModule module;
    if (fuzz::Refused([&] { module.OpenFile(path); }) || !module.Initialized()) {
        return false;
    }
    return !fuzz::Refused([&] { written = module.SaveText(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string first;
    if (!ReadAndWrite(fuzz::ScratchFile("input.frm", bytes), first)) {
        return 0;
    }
    // What was written once reads and writes again, refused by neither side.
    std::string second;
    if (!ReadAndWrite(fuzz::ScratchFile("written.frm", first), second)) {
        fuzz::Fail("the written module does not read and write back");
    }
    if (second != first) {
        fuzz::Fail("writing the module read back changes its bytes");
    }
    return 0;
}
