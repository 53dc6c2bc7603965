#include "vbrt/TextFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <optional>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "vbrt/Error.h"
#include "vbrt/FileErrors.h"
#include "vbrt/Path.h"
#include "vbrt/SaveHooks.h"
#include "vbrt/TemporaryNames.h"

namespace zelvo::vbrt {

namespace {

// As many links as the system follows in one name before it gives up.
constexpr int MaxLinks = 40;

std::string InFolder(const std::string& folder, std::string_view name) {
    return folder.back() == '/' ? folder + std::string(name) : JoinPath(folder, name);
}

std::string ReadLink(const std::string& path, std::size_t size) {
    std::string target(std::max<std::size_t>(size, 255) + 1, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            RaiseForPath(errno, path);
        }
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2); // the link grew meanwhile
    }
}

// The file a save to `path` goes to: the end of its chain of symbolic links, which for a dangling
// link is the file it names, to be created.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target = ReadLink(path, static_cast<std::size_t>(info.st_size));
        if (target.empty() || target.front() != '/') {
            target = InFolder(SystemFolderOf(path), target);
        }
        path = std::move(target);
    }
    Raise(PlatformFileError(ELOOP));
}

// A hidden name that no other file is likely to have; the link that takes it refuses one taken.
std::string TemporaryName() {
    static constexpr std::string_view Letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 12> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(bytes.size())) {
        // No randomness at hand: a mix of the process, the clock and a count serves as well.
        static std::atomic<std::uint64_t> count{0};
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^
                            (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
                            (static_cast<std::uint64_t>(::getpid()) << 40) ^ ++count;
        for (auto& byte : bytes) {
            mix = mix * 6364136223846793005u + 1442695040888963407u;
            byte = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string name = ".zelvo-";
    for (const unsigned char byte : bytes) {
        name += Letters[byte % Letters.size()];
    }
    return name;
}

// The capability a user needs to do what the permissions alone do not let them.
bool HasCapability(unsigned capability) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
    return ::syscall(SYS_capget, &header, data.data()) == 0 &&
           (data[capability / 32].effective & (1U << (capability % 32))) != 0;
}

bool InGroup(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether a new file put in the old one's place can be given its owner and group.
bool MayKeepOwnerAndGroup(const struct stat& file) {
    return HasCapability(CAP_CHOWN) || (file.st_uid == ::geteuid() && InGroup(file.st_gid));
}

// Whether a new file can be made in the folder and renamed over the file: a sticky folder lets
// only the file's or the folder's owner remove the file's name.
bool MayReplaceIn(const std::string& folder, const struct stat& file) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 ||
        ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return false;
    }
    const uid_t user = ::geteuid();
    return (info.st_mode & S_ISVTX) == 0 || file.st_uid == user || info.st_uid == user ||
           HasCapability(CAP_FOWNER);
}

// The safety copy of a file written in place: beside it, or in the user's state folder, named
// after the file's device and inode (which stay while the file is there, whatever name it is
// reached by); empty when the user has no state folder.
constexpr std::string_view CopyEnding = ".zelvo-old";

std::string CopyBeside(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return InFolder(SystemFolderOf(path), "." + name + std::string(CopyEnding));
}

std::string StateFolder() {
    const std::string state = UserFolder("XDG_STATE_HOME", ".local/state");
    return state.empty() ? state : JoinPath(state, "zelvo");
}

std::string CopyInStateFolder(dev_t device, ino_t inode) {
    const std::string folder = StateFolder();
    return folder.empty() ? folder
                          : JoinPath(folder, std::to_string(device) + "-" + std::to_string(inode) +
                                                 std::string(CopyEnding));
}

[[noreturn]] void RefuseCutShortSave(const std::string& path, const std::string& copy) {
    throw Refusal(path + ": a save of it was cut short, and " + copy +
                  " holds its text from before; compare the two, keep the right one as " + path +
                  " and remove " + copy + "; nothing written");
}

// A copy left behind means the file may hold new text over old: no save may take it as it is.
void RefuseWhereASaveWasCutShort(const std::string& path, dev_t device, ino_t inode) {
    for (const std::string& copy : {CopyBeside(path), CopyInStateFolder(device, inode)}) {
        struct stat info {};
        if (!copy.empty() && ::lstat(copy.c_str(), &info) == 0) {
            RefuseCutShortSave(path, copy);
        }
    }
}

int CreateCopy(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                  S_IRUSR | S_IWUSR);
}

// The file-size limit stops a write past it part way (EFBIG, or SIGXFSZ where not ignored): a
// write in place that would pass it never starts.
void CheckSizeLimit(off_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur) {
        Raise(PlatformFileError(EFBIG));
    }
}

// 0, or the platform's error code; a file system that syncs no folders loses nothing by it.
int SyncFolder(const std::string& folder) {
    const FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen()) {
        return errno;
    }
    return ::fsync(handle.get()) == 0 || errno == EINVAL ? 0 : errno;
}

// An unnamed file is given its name through /proc/self/fd, which needs no privilege.
bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

bool ChangeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group) == 0;
}

// 0 when all was written, else the platform's error code.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// Every attribute but those the system's attribute configuration says never to copy: ACLs too,
// which libattr's own check leaves to whoever copies the permission bits.
int ShouldCopyAttribute(const char* name, error_context*) {
    return attr_copy_action(name, nullptr) == ATTR_ACTION_SKIP ? 0 : 1;
}

// The first failure libattr reports, by the errno the failed call left; a file system that
// holds no such attribute loses nothing by it.
struct AttributeErrors {
    error_context context{};
    int code = 0;
};

void NoteAttributeError(error_context* context, const char*, ...) {
    auto* errors = reinterpret_cast<AttributeErrors*>(context);
    if (errors->code == 0 && errno != ENOTSUP) {
        errors->code = errno;
    }
}

std::vector<std::string> AttributeNames(int fd) {
    std::string names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0) {
            return {};
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t n = ::flistxattr(fd, names.data(), names.size());
        if (n >= 0) {
            names.resize(static_cast<std::size_t>(n));
            break;
        }
        if (errno != ERANGE) {
            return {};
        }
        // The list grew meanwhile: asked for again.
    }
    std::vector<std::string> list;
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find('\0', at), names.size());
        if (end > at) {
            list.emplace_back(names, at, end - at);
        }
        at = end + 1;
    }
    return list;
}

// Gives `to` the extended attributes of `from`, and only those: a new file may have taken some
// of its own from its folder (a default ACL). 0, or the platform's error code.
int CopyAttributes(const std::string& path, int from, int to) {
    for (const auto& name : AttributeNames(to)) {
        if (ShouldCopyAttribute(name.c_str(), nullptr) != 0 &&
            ::fgetxattr(from, name.c_str(), nullptr, 0) < 0 && errno == ENODATA &&
            ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) {
            return errno;
        }
    }
    AttributeErrors errors;
    errors.context.error = NoteAttributeError;
    if (::attr_copy_fd(path.c_str(), from, path.c_str(), to, ShouldCopyAttribute,
                       &errors.context) != 0) {
        return errors.code;
    }
    return 0;
}

} // namespace

FileReplacement::FileReplacement(std::string path) : path_(FollowLinks(std::move(path))) {
    struct stat target {};
    if (::stat(path_.c_str(), &target) != 0) {
        if (errno != ENOENT) {
            RaiseForPath(errno, path_);
        }
    } else {
        exists_ = true;
        if (S_ISDIR(target.st_mode)) {
            Raise(err::PathFileAccess);
        }
        // A file without any write bit is read-only for everybody, root too, as the platform's
        // read-only attribute is; otherwise the system says who may write it.
        if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            Raise(err::PermissionDenied);
        }
        if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
            RaiseForPath(errno, path_);
        }
        owner_ = target.st_uid;
        group_ = target.st_gid;
        mode_ = target.st_mode;
        device_ = target.st_dev;
        inode_ = target.st_ino;
        if (!S_ISREG(target.st_mode)) {
            inPlace_ = true;
            return;
        }
        RefuseWhereASaveWasCutShort(path_, device_, inode_);
        // A new file would lose the other links, or the owner (who would find their file taken
        // over by the saver), or could not be made or renamed there.
        if (target.st_nlink > 1 || !MayKeepOwnerAndGroup(target) ||
            !MayReplaceIn(SystemFolderOf(path_), target)) {
            inPlace_ = true;
            return;
        }
        // The attributes are read from the file itself: one the user may not read keeps only its
        // owner, group and permission bits.
        old_ = FileDescriptor(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    }
    OpenTemporary();
}

FileReplacement::~FileReplacement() {
    RemoveTemporary();
}

void FileReplacement::OpenTemporary() {
    const std::string folder = SystemFolderOf(path_);
    // An unnamed file leaves nothing behind whatever ends the process, a kill too; it gets a
    // name only at Commit, right before the rename.
    if (!SaveHooksForTests().NamedTemporary && CanNameUnnamedFiles()) {
        // A new file is made as a plain create makes it (the umask, a folder's default ACL); an
        // existing file's bits are given at Commit.
        const mode_t mode = exists_ ? S_IRUSR | S_IWUSR : 0666;
        file_ = FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (file_.IsOpen()) {
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            RaiseForPath(errno, path_);
        }
    }
    std::string name = InFolder(folder, ".zelvo-XXXXXX");
    {
        const CleanupSignalsHeld held;
        file_ = FileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
        if (!file_.IsOpen()) {
            RaiseForPath(errno, path_);
        }
        temp_ = std::move(name);
        note_ = NoteTemporaryName(temp_);
    }
    if (!exists_ && ::fchmod(file_.get(), NewFileMode()) != 0) {
        Fail(errno);
    }
}

void FileReplacement::NameTemporary() {
    const std::string folder = SystemFolderOf(path_);
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = InFolder(folder, TemporaryName());
        const CleanupSignalsHeld held;
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = std::move(name);
            note_ = NoteTemporaryName(temp_);
            return;
        }
        if (errno != EEXIST) {
            Fail(errno);
        }
    }
    Fail(EEXIST);
}

void FileReplacement::KeepAttributes() {
    mode_t mode = mode_ & 07777;
    // Owner and group first: a change of owner clears the setuid bits and file capabilities
    // that the attributes and bits then give back. Where the owner or the group cannot be kept,
    // the new file is the saver's and must not carry the old one's setuid or setgid bit.
    if (!ChangeOwner(file_.get(), owner_, group_)) {
        // The group alone a user may keep, on a file of their own in a group of theirs.
        const bool groupKept = ChangeOwner(file_.get(), static_cast<uid_t>(-1), group_);
        struct stat made {};
        if (::fstat(file_.get(), &made) != 0) {
            Fail(errno);
        }
        if (made.st_uid != owner_) {
            mode &= ~static_cast<mode_t>(S_ISUID);
        }
        if (!groupKept || made.st_gid != group_) {
            mode &= ~static_cast<mode_t>(S_ISGID);
        }
    }
    if (old_.IsOpen()) {
        if (const int code = CopyAttributes(path_, old_.get(), file_.get()); code != 0) {
            Fail(code);
        }
        old_.Close();
    }
    // The bits last: an ACL set above moves them, and they must end up as the old file's.
    if (::fchmod(file_.get(), mode) != 0) {
        Fail(errno);
    }
}

void FileReplacement::RemoveTemporary() noexcept {
    file_.Close();
    if (temp_.empty()) {
        return;
    }
    const CleanupSignalsHeld held;
    ::unlink(temp_.c_str());
    ForgetTemporaryName(note_);
    note_ = -1;
    temp_.clear();
}

void FileReplacement::KeepTemporary() noexcept {
    const CleanupSignalsHeld held;
    ForgetTemporaryName(note_);
    note_ = -1;
    temp_.clear();
}

void FileReplacement::Fail(int code) {
    RemoveTemporary();
    Raise(PlatformFileError(code));
}

void FileReplacement::Write(std::string_view bytes) {
    if (inPlace_) {
        held_.append(bytes);
        return;
    }
    // The disk starts on each step written while the rest is still being made, so that the sync
    // at Commit waits for the last part only, and no single large write leaves more unwritten
    // pages than the system lets a writer hold before it is made to wait.
    while (!bytes.empty()) {
        const auto part = bytes.substr(0, WriteBackStep - (written_ - handedOff_));
        if (const int code = WriteAll(file_.get(), part); code != 0) {
            Fail(code);
        }
        bytes.remove_prefix(part.size());
        written_ += part.size();
        if (written_ - handedOff_ == WriteBackStep) {
            // Only a start: Commit's fsync still waits for all of it and reports any failure.
            ::sync_file_range(file_.get(), static_cast<off_t>(handedOff_),
                              static_cast<off_t>(WriteBackStep), SYNC_FILE_RANGE_WRITE);
            handedOff_ = written_;
        }
    }
}

void FileReplacement::Commit() {
    if (inPlace_) {
        WriteInPlace();
        return;
    }
    if (exists_) {
        KeepAttributes();
    }
    if (::fsync(file_.get()) != 0) {
        Fail(errno);
    }
    if (temp_.empty()) {
        NameTemporary();
    }
    if (const auto hook = SaveHooksForTests().BeforeRename) {
        hook(temp_);
    }
    // A write the system held back may fail only at the close: the target is kept then.
    if (const int code = file_.Close(); code != 0) {
        Fail(code);
    }
    const CleanupSignalsHeld held;
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        Fail(errno);
    }
    KeepTemporary();
}

// The other names of a hard-linked file, the owner of a file the saver could not give a new one,
// and whatever reads a device or FIFO keep seeing the same file only when the text goes into it,
// not into a new file put in its place. Unlike the rename this write is not atomic, so it starts
// only once the whole new text is held and, for a regular file, the room for it is claimed within
// the file-size limit and the old text is kept in a synced copy. The copy goes only once the new
// text is synced: a save cut short (a kill, a failure part way) leaves it for the user, and every
// later save of the file refuses until the user has chosen between the two.
void FileReplacement::WriteInPlace() {
    const bool regular = S_ISREG(mode_);
    // A regular file is read for its copy, and cut to the new length only after the new text is
    // in it.
    FileDescriptor file(
        ::open(path_.c_str(), (regular ? O_RDWR : O_WRONLY | O_TRUNC) | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen()) {
        RaiseForPath(errno, path_);
    }
    const auto size = static_cast<off_t>(held_.size());
    std::string copy;
    // A signal that would end the process waits until the file is whole again.
    std::optional<CleanupSignalsHeld> held;
    if (regular) {
        struct stat old {};
        if (::fstat(file.get(), &old) != 0) {
            Raise(PlatformFileError(errno));
        }
        CheckSizeLimit(std::max(size, old.st_size));
        if (size > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS) {
            Raise(PlatformFileError(errno)); // a full disk, found before any old byte is lost
        }
        copy = KeepOldText(file.get(), old.st_size);
        held.emplace();
    }
    if (const int code = WriteAll(file.get(), held_); code != 0) {
        Raise(PlatformFileError(code));
    }
    if (regular) {
        if (const auto hook = SaveHooksForTests().BeforeTruncate) {
            hook(copy);
        }
        if (::ftruncate(file.get(), size) != 0) {
            Raise(PlatformFileError(errno));
        }
    }
    // A device or FIFO may have nothing to flush (EINVAL): the text went to it all the same.
    if (::fsync(file.get()) != 0 && (regular || (errno != EINVAL && errno != EROFS))) {
        Raise(PlatformFileError(errno));
    }
    if (const int code = file.Close(); code != 0) {
        Raise(PlatformFileError(code));
    }
    if (regular) {
        ::unlink(copy.c_str());
    }
    held_ = std::string();
}

// The old text, whole and synced, in a new safety copy; its name. While it is being written the
// copy is a temporary file that a failure or a signal removes.
std::string FileReplacement::KeepOldText(int file, off_t size) {
    FileDescriptor copy;
    {
        const CleanupSignalsHeld held;
        std::string name = CopyBeside(path_);
        copy = FileDescriptor(CreateCopy(name));
        // A folder the saver may not write, or a name too long for a copy beside it.
        if (!copy.IsOpen() && errno != EEXIST) {
            const int besideError = errno;
            name = CopyInStateFolder(device_, inode_);
            if (name.empty()) {
                RaiseForPath(besideError, path_);
            }
            std::error_code ignored; // a folder that cannot be made fails the create below
            std::filesystem::create_directories(SystemFolderOf(SystemFolderOf(name)), ignored);
            ::mkdir(SystemFolderOf(name).c_str(), S_IRWXU);
            copy = FileDescriptor(CreateCopy(name));
        }
        if (!copy.IsOpen()) {
            if (errno == EEXIST) {
                RefuseCutShortSave(path_, name);
            }
            RaiseForPath(errno, name);
        }
        temp_ = std::move(name);
        note_ = NoteTemporaryName(temp_);
    }
    std::string block(static_cast<std::size_t>(std::clamp<off_t>(size, 1, off_t{1} << 20)), '\0');
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(file, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            Fail(errno);
        }
        if (n == 0) {
            break; // shorter than it was a moment ago: the copy holds all there is
        }
        if (const int code =
                WriteAll(copy.get(), std::string_view(block.data(), static_cast<std::size_t>(n)));
            code != 0) {
            Fail(code);
        }
        at += n;
    }
    if (::fsync(copy.get()) != 0) {
        Fail(errno);
    }
    if (const int code = copy.Close(); code != 0) {
        Fail(code);
    }
    if (const int code = SyncFolder(SystemFolderOf(temp_)); code != 0) {
        Fail(code);
    }
    std::string kept = temp_;
    KeepTemporary();
    return kept;
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}

} // namespace zelvo::vbrt
