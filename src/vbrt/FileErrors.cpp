/*
 * Maps errno values to the environment's error numbers and raises them, and works out the
 * permission bits of a new file.
 */
#include "vbrt/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "vbrt/Error.h"
#include "vbrt/Path.h"

namespace zelvo::vbrt {

std::int32_t PlatformFileError(int code) {
    switch (code) {
    case ENOENT:
        return err::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file may not grow further: no room for it, as a full disk
        return err::DiskFull;
    case EIO:
        return err::DeviceIOError;
    case ENOMEM:
        return err::OutOfMemory;
    default:
        return err::PathFileAccess;
    }
}

void RaiseForPath(int code, const std::string& path) {
    // ENOENT does not say which part is missing, so the folder is probed; if it is there, the code
    // maps to FileNotFound.
    if (code == ENOENT && ::access(SystemFolderOf(path).c_str(), F_OK) != 0) {
        Raise(err::PathNotFound);
    }
    Raise(PlatformFileError(code));
}

mode_t NewFileMode() {
    // The mask can be read only by setting one, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace zelvo::vbrt
