#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// The platform's error numbers for what the file system reports, shared by the file units.
namespace zelvo::vbrt {

// The platform's error for a failed system call's errno.
std::int32_t PlatformFileError(int code);

// Raises the platform's error for a failed call on `path`: a missing file in a missing folder is
// "path not found", as the platform tells the two apart.
[[noreturn]] void RaiseForPath(int code, const std::string& path);

// What a plain create would give a new file under the process's umask.
mode_t NewFileMode();

} // namespace zelvo::vbrt
