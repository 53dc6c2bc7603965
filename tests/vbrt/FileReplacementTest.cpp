// What a save keeps of the file it replaces, and what it leaves behind when it is cut short.
#include "vbrt/TextFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"
#include "vbrt/SaveHooks.h"

namespace {

using testing_support::FileNames;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::vbrt::FileReplacement;
using zelvo::vbrt::ReplaceFile;

// Uses lstat, so a symbolic link is described itself and not the file it names; the link tests
// depend on that to see that a link is still a link. A failed call is recorded as a test failure
// and gives a zeroed result.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Many lines, more than the 1 MB blocks a sink passes on at a time.
std::string ManyLines(char letter, std::size_t count) {
    // A line takes 72 bytes, 70 letters and the CRLF, so 30000 lines make 2,160,000 bytes and pass
    // the sink's block size, while 1000 lines make 72,000.
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text.append(70, letter).append("\r\n");
    }
    return text;
}

// Saves `text` line by line through a sink, as a module is saved; `beforeCommit` runs when all
// has been written and the save is not yet committed.
void SaveLines(const std::string& path, const std::string& text,
               const std::function<void()>& beforeCommit = {}) {
    // The text must end with CRLF: without one, find gives npos, npos + 2 wraps round to 1, and
    // the loop would not end. For "new\r\n" the break is found at 3, "new" is written, and the
    // position moves to 5, the end of the text.
    FileReplacement file(path);
    zelvo::vbrt::LineSink sink(file);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        sink.WriteLine(std::string_view(text).substr(at, end - at));
        at = end + 2;
    }
    // The sink may still hold the last lines. They must reach the file before the hook looks at
    // the disk and before Commit, which takes what the file has been given.
    sink.Flush();
    if (beforeCommit) {
        beforeCommit();
    }
    file.Commit();
}

// Sets the save's test hooks for a scope.
class Hooks {
public:
    // The hooks are plain function pointers, so a hook cannot capture anything; what it learns or
    // needs goes through variables at namespace level. A null pointer means no hook at that point.
    explicit Hooks(bool named, void (*beforeRename)(const std::string&) = nullptr,
                   void (*beforeTruncate)(const std::string&) = nullptr) {
        zelvo::vbrt::SaveHooksForTests() = {named, beforeRename, beforeTruncate};
    }
    // A copy would clear the hooks when it went, while the first object's scope still counted on
    // them.
    Hooks(const Hooks&) = delete;
    Hooks& operator=(const Hooks&) = delete;
    // Puts back the defaults, not the values from before, so two of these scopes must not be
    // nested.
    ~Hooks() { zelvo::vbrt::SaveHooksForTests() = {}; }
};

// Runs `body` in a child process and gives its wait status; the child ends with body's result,
// or 100 on an exception. The child never dumps core.
int InChild(const std::function<int()>& body) {
    // The child shares nothing with the test but its exit code. A failed expectation inside it
    // would be recorded in its own memory and lost, so a body reports by its result, which must
    // fit in the 8 bits an exit code has. Error numbers such as 61, 70 and 75 do.
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGXFSZ ends a process with a core dump by default, which some of the bodies provoke on
        // purpose.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        int code = 100;
        try {
            // The result is kept until after the try block because the child must leave through
            // _exit on either path: returning would run the rest of the test program a second
            // time.
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    // This is the raw wait status, so callers ask WIFEXITED or WIFSIGNALED first; a child ended by
    // a signal has no exit code to read.
    return status;
}

// Gives up root for good, as an ordinary user of this id would run.
constexpr int CannotBecomeUser = 77;
// The order matters: the groups and the group id can be changed only while the process still has
// root's rights, which setuid takes away. Dropping the supplementary groups keeps root's groups
// from granting access that an ordinary user would not have. The same number serves as user and
// group id.
bool BecomeUser(uid_t user) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
}

// Tries it in a child, because the change cannot be undone and the test process must stay root to
// prepare and inspect the files.
bool CanBecomeUser(uid_t user) {
    const int status = InChild([user] { return BecomeUser(user) ? 0 : CannotBecomeUser; });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives nullopt when the attribute is absent, and equally when the file system has no such
// attributes or the value is longer than 4096 bytes. An attribute that is present but empty gives
// an empty string, so the two cases stay apart.
std::optional<std::string> Attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(n));
    return value;
}

// A POSIX ACL as the file system stores it: version 2, then (tag, permissions, id) entries.
std::string Acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    // The numbers are stored with the lowest byte first, whatever the machine's own order. The
    // version takes 4 bytes and an entry 8, so the five entries used in these tests make 44 bytes;
    // the version 2 becomes 02 00 00 00. The entries must come in the order owner, named users,
    // group, mask, others, or the kernel refuses the list.
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    put(2, 4);
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}
// Permissions are the usual bits, 4 to read, 2 to write and 1 to execute. An ACL with a named user
// also needs a mask entry, which limits what named users and the group get.
constexpr std::uint32_t UserObj = 0x01, User = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20;
// Stands in the id field of entries that name no particular user or group.
constexpr std::uint32_t NoId = 0xFFFFFFFF;

// Large texts go to the disk in steps of 8 MB while they are written: parts that end short of a
// step, on one, and across one or two all arrive whole and in order.
TEST(FileReplacement, WritesPartsOfEverySizeAcrossTheStepsToTheDisk) {
    constexpr std::size_t Step = std::size_t{8} << 20;
    // The parts end at 3, at one step exactly, there again for the empty part, at one step + 1, at
    // 2 steps + 6, at 4 steps + 7 and at 4 steps + 14. So one part fills a step to its last byte,
    // the fifth crosses one boundary and the sixth crosses two.
    const std::size_t sizes[] = {3, Step - 3, 0, 1, Step + 5, 2 * Step + 1, 7};
    std::string text;
    for (const std::size_t size : sizes) {
        for (std::size_t i = 0; i < size; ++i) {
            // The letter depends on the position in the part and moves on by one more every 4093
            // bytes of the whole text, so the text is no plain repeat of 26 letters that could
            // hide a shifted block.
            text.push_back(static_cast<char>('a' + (text.size() / 4093 + i) % 26));
        }
    }
    const TempDir dir;
    const auto path = dir.File("Large.frm");
    FileReplacement file(path);
    std::size_t at = 0;
    for (const std::size_t size : sizes) {
        file.Write(std::string_view(text).substr(at, size));
        at += size;
    }
    file.Commit();
    // EXPECT_TRUE is used for large texts because EXPECT_EQ would print both sides on a failure,
    // here more than 32 MB each.
    EXPECT_TRUE(ReadBytes(path) == text);
}

TEST(FileReplacement, WritesIntoAFifoWhichStaysAFifo) {
    TempDir dir;
    const auto fifo = dir.File("Form1.frm");
    // The FIFO is there before the save, so the save finds a target that must be written into; a
    // rename over it would leave a regular file in its place.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // The reader holds the FIFO open for writing too, so it sees no end of the save's own; the
    // mark written after the save ends its reading whether or not the save went to the FIFO.
    const std::string endMark = "\x01end of the test";
    // Opening for both reading and writing does not wait for another side on Linux; opening for
    // reading alone would block here until the save opened the FIFO, and the save starts later.
    const zelvo::vbrt::FileDescriptor both(::open(fifo.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(both.IsOpen());
    std::string received;
    // The reader needs a thread of its own: a FIFO buffers far less than the text, so the save
    // would block for good if nobody read meanwhile.
    std::thread reader([&] {
        std::string block(65536, '\0');
        // The size is tested first because the subtraction would wrap round while less than a mark
        // has arrived. The mark may come split over two reads, so the end of all that was received
        // is compared and not the last block. It starts with byte 1, which the saved text does not
        // hold.
        while (received.size() < endMark.size() ||
               received.compare(received.size() - endMark.size(), endMark.size(), endMark) != 0) {
            const ssize_t n = ::read(both.get(), block.data(), block.size());
            if (n <= 0) {
                break;
            }
            received.append(block, 0, static_cast<std::size_t>(n));
        }
    });
    const std::string text = ManyLines('f', 40000); // about 3 MB: the reader drains it
    bool saved = false;
    // An error must not leave the test here: the thread has to get its end mark and be joined,
    // since destroying a running std::thread ends the program.
    try {
        SaveLines(fifo, text);
        saved = true;
    } catch (const zelvo::vbrt::Error& e) {
        ADD_FAILURE() << "error " << e.Number;
    }
    ASSERT_EQ(::write(both.get(), endMark.data(), endMark.size()),
              static_cast<ssize_t>(endMark.size()));
    reader.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(received.size(), text.size() + endMark.size());
    EXPECT_TRUE(received == text + endMark);
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    // No second name means that no temporary file was left beside the FIFO.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
}

// Our own copies of the null and full devices, never the machine's.
bool MakeDevice(const std::string& path, unsigned minor) {
    // Major number 1 with minor 3 or 7 is the Linux null or full device. Making a device needs
    // privilege, so false means that the case is skipped and not that the test fails.
    if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) != 0) {
        return false;
    }
    // A file system mounted without devices refuses to open one.
    const zelvo::vbrt::FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    return fd.IsOpen();
}

bool MakeSocket(const std::string& path) {
    const zelvo::vbrt::FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than the address field, so that a zero byte from the initialisation
    // ends it. A temporary folder with a long name makes the case be skipped.
    if (!fd.IsOpen() || path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    // The name that bind makes in the folder stays when the descriptor is closed at the end of the
    // function, so the test gets a socket file that nobody listens on.
    return ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

TEST(FileReplacement, WritesToATargetThatIsNoRegularFileAndLeavesItWhatItIs) {
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
        // The numbers are the platform's: 61 is a full disk, which is what a write to the full
        // device reports, and 75 is a path or file access error.
        int error; // 0: saved
    } cases[] = {
        {"a copy of the null device", [](const std::string& p) { return MakeDevice(p, 3); }, 0},
        {"a copy of the full device", [](const std::string& p) { return MakeDevice(p, 7); }, 61},
        {"a socket, which no file can be opened on", MakeSocket, 75},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        if (!c.make(target)) {
            std::cout << "skipped, not permitted here: " << c.name << "\n";
            // A device may have been made and then refused to open; the temporary folder of this
            // turn takes it away, and the other cases still run.
            continue;
        }
        const struct stat before = StatOf(target);
        if (c.error == 0) {
            ReplaceFile(target, "VERSION 4.00\r\n");
        } else {
            EXPECT_ZELVO_ERROR(ReplaceFile(target, "VERSION 4.00\r\n"), c.error, "Zlv32");
        }
        // The same inode and device number show that the target itself was written to or refused,
        // and not replaced by a new node of the same type.
        const struct stat after = StatOf(target);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
    }
}

// The name of the temporary file a save last renamed over its target.
std::string lastTemporary;
// Matches the hook's signature, and gets the name just before the rename, the last moment at which
// the temporary file has one.
void NoteTemporary(const std::string& temporary) {
    lastTemporary = temporary;
}

TEST(FileReplacement, SavesToTheFileALinkNamesAndKeepsTheLink) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // (link, what it names)
        std::string real;                                       // the file the save goes to
        // False for the dangling link: the save then creates the file that the link names.
        bool exists;
    } cases[] = {
        {"a relative link", {{"Form1.frm", "real.frm"}}, "real.frm", true},
        {"a link into another folder", {{"Form1.frm", "sub/real.frm"}}, "sub/real.frm", true},
        {"a chain of links",
         {{"Form1.frm", "sub/hop"}, {"sub/hop", "real.frm"}},
         "sub/real.frm",
         true},
        {"an absolute link", {{"Form1.frm", "*/sub/real.frm"}}, "sub/real.frm", true},
        {"a dangling link", {{"Form1.frm", "sub/new.frm"}}, "sub/new.frm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Hooks hooks(false, NoteTemporary);
        ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
        const auto real = dir.File(c.real);
        if (c.exists) {
            WriteBytes(real, "old");
            ::chmod(real.c_str(), 0640);
        }
        for (const auto& [link, names] : c.links) {
            const std::string to =
                names.front() == '*' ? dir.path().string() + names.substr(1) : names;
            ASSERT_EQ(::symlink(to.c_str(), dir.File(link).c_str()), 0);
        }
        // The name left by the turn before must not pass for one of this turn if the hook were not
        // called.
        lastTemporary.clear();
        ReplaceFile(dir.File("Form1.frm"), "new");
        EXPECT_EQ(ReadBytes(real), "new");
        EXPECT_TRUE(S_ISREG(StatOf(real).st_mode));
        if (c.exists) {
            EXPECT_EQ(StatOf(real).st_mode & 07777, 0640u);
        }
        for (const auto& [link, names] : c.links) {
            EXPECT_TRUE(S_ISLNK(StatOf(dir.File(link)).st_mode)) << link;
        }
        // The temporary file belongs beside the real file and not beside the link: a rename works
        // only within one file system, and a link may lead into another.
        EXPECT_EQ(std::filesystem::path(lastTemporary).parent_path(),
                  std::filesystem::path(real).parent_path());
        EXPECT_FALSE(std::filesystem::exists(lastTemporary));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            // Comparing rfind at position 0 with 0 asks whether the name starts with the prefix.
            // The whole tree is searched, since a leftover could lie beside the link or beside the
            // real file.
            EXPECT_NE(entry.path().filename().string().rfind(".zelvo-", 0), 0u) << entry.path();
        }
    }
    // A link that names itself and one that leads through missing folders cannot be resolved to a
    // file to write, and both are reported as 76, the platform's path not found.
    TempDir dir;
    ::symlink("loop", dir.File("loop").c_str());
    EXPECT_ZELVO_ERROR(ReplaceFile(dir.File("loop"), "x"), 76, "Zlv32");
    ::symlink("no/such/folder/x", dir.File("lost").c_str());
    EXPECT_ZELVO_ERROR(ReplaceFile(dir.File("lost"), "x"), 76, "Zlv32");
}

TEST(FileReplacement, WritesAHardLinkedFileInPlaceOnlyOnceTheWholeTextIsHeld) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"the file grows", "old\r\n", ManyLines('g', 30000)},
        {"the file shrinks", ManyLines('s', 30000), "new\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        const auto other = dir.File("Other.frm");
        WriteBytes(target, c.before);
        // A rename over one of two names would split them: the other would keep the old text. So a
        // file with a second link has to be written in place, and reading it through the other
        // name shows when that happens.
        ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
        const ino_t inode = StatOf(target).st_ino;
        SaveLines(target, c.after, [&] {
            // More than a block of the sink has passed on: the file is not yet touched.
            EXPECT_TRUE(ReadBytes(other) == c.before);
        });
        EXPECT_TRUE(ReadBytes(other) == c.after);
        // Both names still lead to the first inode and its link count is still 2, so neither was
        // replaced and linked anew.
        EXPECT_EQ(StatOf(target).st_ino, inode);
        EXPECT_EQ(StatOf(other).st_ino, inode);
        EXPECT_EQ(StatOf(target).st_nlink, 2u);
        EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"Form1.frm", "Other.frm"}));
    }
}

// The copy of the old text that a write in place made; a process that ends in the hook ends as a
// kill would, between the writing of the new text and the cutting of the file.
std::string keptCopy;
// _exit runs no destructors, so the save gets no chance to remove its copy or to finish the file.
// The code 42 tells the parent that the process ended here and not elsewhere.
void EndBeforeTruncate(const std::string& copy) {
    keptCopy = copy;
    ::_exit(42);
}

// A write in place cut short leaves the new text over the old one's tail, and the old text in a
// copy: beside the file, or in the user's state folder where the folder may not be written. Every
// later save of that file refuses, naming both, until the copy is gone.
TEST(FileReplacement, AWriteInPlaceCutShortKeepsTheOldTextAndLaterSavesRefuse) {
    constexpr uid_t Saver = 4321;
    // The old text has 216,000 bytes and the new one 72,000. A cut before the truncate therefore
    // leaves 72,000 bytes of the new text followed by the last 144,000 of the old one.
    const std::string before = ManyLines('o', 3000);
    const std::string after = ManyLines('n', 1000);
    enum CopyIn { Beside, StateHome, HomesState };
    const struct {
        const char* name;
        bool hardLinked;       // else a folder the saver may not write
        const char* stateHome; // XDG_STATE_HOME; "*" for a folder of the test's
        CopyIn copyIn;
    } cases[] = {
        {"a hard-linked file: beside it", true, "*", Beside},
        {"a folder not the saver's: in $XDG_STATE_HOME/zelvo", false, "*", StateHome},
        {"a relative XDG_STATE_HOME: in ~/.local/state/zelvo", false, "relative", HomesState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Root may write in a folder whatever its mode, so the folder cases prove something only
        // under another user. A test that does not run as root is already bound by the mode and
        // needs no change of user.
        if (!c.hardLinked && ::geteuid() == 0 && !CanBecomeUser(Saver)) {
            std::cout << "skipped, cannot run as another user here: " << c.name << "\n";
            continue;
        }
        TempDir dir;
        TempDir home;
        ::chmod(home.path().c_str(), 0777);
        const std::string state = home.File("state");
        // Set in the parent, so that the child inherits them at the fork and the later saves in
        // the parent look for the copy in the same place.
        const testing_support::VariablesScope variables(
            {{"HOME", home.path().string()},
             {"XDG_STATE_HOME", std::string(c.stateHome) == "*" ? state : c.stateHome}});
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, before);
        ::chmod(target.c_str(), 0666);
        if (c.hardLinked) {
            ASSERT_EQ(::link(target.c_str(), dir.File("Other.frm").c_str()), 0);
        } else {
            ::chmod(dir.path().c_str(), 0555);
        }
        // Taken before the save because the name of a copy in the state folder is made of these
        // numbers. A write in place does not change them, so later saves arrive at the same name.
        const struct stat info = StatOf(target);
        // For a file on device 2049 with inode 77 the copy in the state folder is
        // "zelvo/2049-77.zelvo-old". Beside the file it is the file's own name with a dot before
        // it and ".zelvo-old" after it. A relative XDG_STATE_HOME does not count, and the default
        // under HOME is used.
        const std::string copy = c.copyIn == Beside
                                     ? dir.File(".Form1.frm.zelvo-old")
                                     : (c.copyIn == StateHome ? state : home.File(".local/state")) +
                                           "/zelvo/" + std::to_string(info.st_dev) + "-" +
                                           std::to_string(info.st_ino) + ".zelvo-old";
        const int status = InChild([&] {
            if (!c.hardLinked && ::geteuid() == 0 && !BecomeUser(Saver)) {
                return CannotBecomeUser;
            }
            // The hook is set after the fork, so it ends the child alone; the saves that the
            // parent makes below run to their end.
            const Hooks hooks(false, nullptr, EndBeforeTruncate);
            ReplaceFile(target, after);
            return 0;
        });
        ::chmod(dir.path().c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 42) << "the save did not stop before the truncate";
        // The mixed text is what makes the copy necessary: the tail of the old text is still
        // there, but its beginning is gone from the file.
        EXPECT_TRUE(ReadBytes(target) == after + before.substr(after.size()));
        EXPECT_TRUE(ReadBytes(copy) == before) << copy;

        // The folder has been made writable again, yet the save still finds a copy in the state
        // folder. Where the old text was put is decided by the save that was cut short, so a later
        // one has to look in both places.
        try {
            ReplaceFile(target, "later");
            ADD_FAILURE() << "a later save went on";
        } catch (const zelvo::vbrt::Refusal& refusal) {
            EXPECT_EQ(std::string(refusal.what()),
                      target + ": a save of it was cut short, and " + copy +
                          " holds its text from before; compare the two, keep the right one as " +
                          target + " and remove " + copy + "; nothing written");
        }
        // The refusal came before anything was written: the mixed text is still there for the user
        // to compare.
        EXPECT_TRUE(ReadBytes(target) == after + before.substr(after.size()));
        // The user chose the old text: the saves go on.
        WriteBytes(target, before);
        // Putting the right text back is not enough; the save goes by the copy's presence, so the
        // user's removing it is what lets the next save through.
        ASSERT_EQ(::unlink(copy.c_str()), 0);
        ReplaceFile(target, after);
        EXPECT_TRUE(ReadBytes(target) == after);
        // A save that ran to its end leaves no copy behind that would stop the one after it.
        EXPECT_FALSE(std::filesystem::exists(copy));
    }
}

// The file-size limit is checked before a write in place starts: neither the new text nor the
// copy of the old one may pass it. Whether SIGXFSZ ends the process or not, nothing is lost.
TEST(FileReplacement, AFileSizeLimitStopsAWriteInPlaceBeforeItStarts) {
    // The limit set below is 4096 bytes. In the first two cases the new text of 8192 passes it; in
    // the third the new text of 100 fits, but the copy of the old 8192 would not.
    const struct {
        const char* name;
        std::size_t before;
        std::size_t after;
        bool ignored; // SIGXFSZ ignored
    } cases[] = {
        {"the new text passes the limit", 100, 8192, false},
        {"the new text passes the limit, SIGXFSZ ignored", 100, 8192, true},
        {"the old text, to be copied, passes it", 8192, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        const std::string before(c.before, 'o');
        WriteBytes(target, before);
        // The second link is what makes the save write in place; a file with one name would go
        // through a temporary file.
        ASSERT_EQ(::link(target.c_str(), dir.File("Other.frm").c_str()), 0);
        const int status = InChild([&] {
            if (c.ignored) {
                ::signal(SIGXFSZ, SIG_IGN);
            }
            // Set in the child because it holds for a whole process and an ordinary user cannot
            // raise a hard limit again. The parent has written the old file already, before there
            // was a limit.
            const rlimit small{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &small);
            try {
                ReplaceFile(target, std::string(c.after, 'x'));
                return 0;
            } catch (const zelvo::vbrt::Error& e) {
                return e.Number;
            }
        });
        // Even where SIGXFSZ is not ignored the child exits by itself: no write ever reached the
        // limit, or the signal would have ended it.
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 61);
        EXPECT_TRUE(ReadBytes(target) == before);
        EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"Form1.frm", "Other.frm"}));
    }
}

TEST(FileReplacement, RefusesAFileWithoutWriteBitsEvenToRoot) {
    // What decides is whether the mode has any write bit: 0555 and 0000 have none and are refused,
    // 0200 can be written though not read and is saved. The linked cases take the other way of
    // saving, in place, and follow the same rule.
    const struct {
        mode_t mode;
        bool hardLinked;
        bool saved;
    } cases[] = {
        {0444, false, false}, {0400, false, false}, {0555, false, false}, {0000, false, false},
        {0444, true, false},  {0200, false, true},  {0644, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << (c.hardLinked ? " linked" : ""));
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, "old");
        std::vector<std::string> names{"Form1.frm"};
        if (c.hardLinked) {
            ASSERT_EQ(::link(target.c_str(), dir.File("Other.frm").c_str()), 0);
            names.emplace_back("Other.frm");
        }
        ::chmod(target.c_str(), c.mode);
        if (c.saved) {
            ReplaceFile(target, "new");
        } else {
            // Root's open would succeed whatever the mode says, so the refusal must come from
            // looking at the bits. 70 is the platform's permission denied.
            EXPECT_ZELVO_ERROR(ReplaceFile(target, "new"), 70, "Zlv32");
        }
        ::chmod(target.c_str(), 0600);
        // The file was made readable just before, since modes such as 0200 and 0000 would stop an
        // ordinary user from reading it back.
        EXPECT_EQ(ReadBytes(target), c.saved ? "new" : "old");
        ::chmod(target.c_str(), c.mode);
        EXPECT_EQ(StatOf(target).st_mode & 07777, c.mode);
        EXPECT_EQ(FileNames(dir.path()), names);
    }
}

TEST(FileReplacement, KeepsTheOwnerGroupAndEveryModeBit) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root gives a file to another owner";
    }
    // Besides plain modes, these set the setuid and setgid bits (06755), setgid alone (02775) and
    // the sticky bit (01777), which a new file does not get by itself.
    for (const mode_t mode : {0640u, 06755u, 02775u, 0600u, 01777u}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, "old");
        // The owner goes first: changing it can clear the setuid and setgid bits, so the mode has
        // to be set after it, and the same holds for whoever prepares the new file.
        ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ReplaceFile(target, "new");
        const struct stat info = StatOf(target);
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 5678u);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(ReadBytes(target), "new");
    }
}

// An ordinary user saves a file another owns, or one in a folder they may not change: the file
// is written in place, keeping its owner and group, where a new file would not have them or
// could not be put there. A write by a user without privilege clears the setuid and setgid bits.
TEST(FileReplacement, AnOrdinaryUserWritesInPlaceWhatANewFileCouldNotReplace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "the files are made for other users as root";
    }
    constexpr uid_t Saver = 4321;
    // The folder belongs to root, so its mode decides whether the saver may put a new file there.
    // In a sticky folder, 01777, the saver may create files but not rename over one that another
    // user owns, which leaves writing in place as the way to save.
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        mode_t folderMode; // of a folder of root's
        bool aclForSaver;  // an ACL entry lets the saver write
        int error;         // 0: saved
        gid_t group_after;
        mode_t mode_after;
        bool sameFile; // written in place
    } cases[] = {
        {"another user's setuid file", 1234, 1234, 06777, 0777, false, 0, 1234, 0777, true},
        {"the saver's own file in a group not theirs", Saver, 5678, 06775, 0777, false, 0, 5678,
         0775, true},
        {"root's file everybody may write", 0, 0, 0666, 0777, false, 0, 0, 0666, true},
        {"root's file with an ACL entry for the saver", 0, 0, 0644, 0777, true, 0, 0, 0664, true},
        {"a writable file in a folder the saver may not write", 0, 0, 0666, 0755, false, 0, 0, 0666,
         true},
        {"the saver's own file in a folder the saver may not write", Saver, Saver, 0644, 0755,
         false, 0, Saver, 0644, true},
        {"another user's file in a sticky folder", 1234, 1234, 0666, 01777, false, 0, 1234, 0666,
         true},
        {"the saver's own file, replaced as ever", Saver, Saver, 0640, 0777, false, 0, Saver, 0640,
         false},
        {"another user's file the saver may not write", 1234, 1234, 0644, 0777, false, 70, 1234,
         0644, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TempDir state;
        ::chmod(state.path().c_str(), 0777);
        // A folder that the saver may write, for the old text's copy while a file is written in
        // place in a folder closed to them. It is a temporary one, so the test can look through it
        // afterwards.
        const testing_support::VariablesScope stateHome("XDG_STATE_HOME", state.path().string());
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, "old");
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        // After the chown, which could clear the setuid and setgid bits that the first two cases
        // need.
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (c.aclForSaver) {
            // With an ACL the group bits of the mode show the mask. Owner 6, mask 6 and others 4
            // turn 0644 into 0664, which is the mode this case expects afterwards; the saver's
            // right to write comes from the named entry alone.
            const std::string acl = Acl({{UserObj, 6, NoId},
                                         {User, 6, Saver},
                                         {GroupObj, 4, NoId},
                                         {Mask, 6, NoId},
                                         {Other, 4, NoId}});
            if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) !=
                0) {
                std::cout << "skipped, this file system holds no ACLs\n";
                continue;
            }
        }
        ::chmod(dir.path().c_str(), c.folderMode);
        // The parent reads it before the fork, so that it can tell a file written in place from a
        // new one under the same name.
        const ino_t inode = StatOf(target).st_ino;
        const int status = InChild([&] {
            // First of all, so that the whole save runs with the saver's rights. The code for a
            // failure, 77, differs from the error numbers expected here, 0 and 70.
            if (!BecomeUser(Saver)) {
                return CannotBecomeUser;
            }
            try {
                ReplaceFile(target, "new");
                return 0;
            } catch (const zelvo::vbrt::Error& e) {
                return e.Number;
            }
        });
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == CannotBecomeUser) {
            GTEST_SKIP() << "cannot run as another user here";
        }
        EXPECT_EQ(WEXITSTATUS(status), c.error);
        const struct stat info = StatOf(target);
        EXPECT_EQ(info.st_uid, c.owner);
        // Owner and group stay in all cases, but the mode may not: a write by the saver turns
        // 06777 into 0777 and 06775 into 0775.
        EXPECT_EQ(info.st_gid, c.group_after);
        EXPECT_EQ(info.st_mode & 07777, c.mode_after);
        // The old file still exists while the new one is made, so a replacement cannot have the
        // same inode number. A refused save counts as the same file, as it was not touched.
        EXPECT_EQ(info.st_ino == inode, c.sameFile);
        EXPECT_EQ(ReadBytes(target), c.error == 0 ? "new" : "old");
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
        // Folders made for the copies may stay, but a file among them would be a copy that makes
        // later saves refuse.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(state.path())) {
            EXPECT_TRUE(entry.is_directory()) << "no safety copy stays: " << entry.path();
        }
        ::chmod(dir.path().c_str(), 0755);
    }
}

TEST(FileReplacement, KeepsExtendedAttributesAndAcls) {
    // Both ways of making the temporary file are tested, since the new file has to be given the
    // attributes in either.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        const Hooks hooks(named);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, "old");
        ::chmod(target.c_str(), 0640);
        // The mask of 6 shows as the group bits, so the file's 0640 becomes 0660. That is why the
        // mode to compare with is read after the ACL has been set.
        const std::string acl = Acl({{UserObj, 6, NoId},
                                     {User, 6, 1234},
                                     {GroupObj, 4, NoId},
                                     {Mask, 6, NoId},
                                     {Other, 0, NoId}});
        if (::setxattr(target.c_str(), "user.zelvo.note", "kept", 4, 0) != 0 ||
            ::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
            GTEST_SKIP() << "this file system holds no user attributes or ACLs";
        }
        // Read back and not taken from the bytes above, so that the comparison is between two
        // answers of the file system.
        const auto aclBefore = Attribute(target, "system.posix_acl_access");
        const mode_t modeBefore = StatOf(target).st_mode & 07777; // the ACL's mask moved it
        ReplaceFile(target, "new");
        EXPECT_EQ(ReadBytes(target), "new");
        EXPECT_EQ(Attribute(target, "user.zelvo.note"), std::optional<std::string>("kept"));
        // A save that copied the mode and forgot the ACL would lose the named user 1234 while the
        // mode still looked right.
        EXPECT_EQ(Attribute(target, "system.posix_acl_access"), aclBefore);
        EXPECT_EQ(StatOf(target).st_mode & 07777, modeBefore);
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
    }
}

TEST(FileReplacement, TakesAFoldersDefaultAclOnlyForANewFile) {
    TempDir dir;
    const auto old = dir.File("Old.frm");
    WriteBytes(old, "old");
    ::chmod(old.c_str(), 0644);
    // A folder's default ACL is given to each file created in it, and so also to a temporary file
    // made for a save. The replaced file had no ACL and must not gain one that way: user 1234
    // would suddenly have access to it.
    const std::string acl = Acl({{UserObj, 7, NoId},
                                 {User, 6, 1234},
                                 {GroupObj, 5, NoId},
                                 {Mask, 7, NoId},
                                 {Other, 5, NoId}});
    if (::setxattr(dir.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) !=
        0) {
        GTEST_SKIP() << "this file system holds no ACLs";
    }
    ReplaceFile(old, "new");
    EXPECT_EQ(Attribute(old, "system.posix_acl_access"), std::nullopt);
    // The mode is checked as well because an inherited mask would show in its group bits.
    EXPECT_EQ(StatOf(old).st_mode & 07777, 0644u);

    // A new file gets what a plain create in that folder gives.
    const auto plain = dir.File("Plain.frm");
    ::close(::open(plain.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666));
    // A plain create in the same folder serves as the measure, so the test need not know how the
    // file system combines the default ACL with the requested 0666.
    const auto made = dir.File("New.frm");
    ReplaceFile(made, "new");
    // Without this check the next one would also pass if neither file had an ACL.
    EXPECT_NE(Attribute(made, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(Attribute(made, "system.posix_acl_access"),
              Attribute(plain, "system.posix_acl_access"));
    EXPECT_EQ(StatOf(made).st_mode & 07777, StatOf(plain).st_mode & 07777);
}

// The pipes between a test and a child that holds a save open until it is signalled.
int toTest = -1;
int toChild = -1;
// Takes a name so that it can serve as the hook before the rename, but is also called directly. It
// reports with one byte that the save has come this far, then blocks in read, as nothing is ever
// written to it. If the test ends, its end of the pipe closes, read gives 0, and the child exits
// instead of waiting for good. It does not return.
void HoldTheSave(const std::string&) {
    const char ready = 'r';
    if (::write(toTest, &ready, 1) == 1) {
        char ignored = 0;
        while (::read(toChild, &ignored, 1) > 0) {
        }
    }
    ::_exit(3); // the test went away without signalling
}

TEST(FileReplacement, ASignalThatEndsASaveLeavesNoTemporaryFile) {
    // The third moment starts with an unnamed file and stops once it has been given a name for the
    // rename, a short time in which a signal could leave that name behind.
    enum Moment { WritingNamed, WritingUnnamed, NamedBeforeRename };
    const struct {
        const char* name;
        Moment moment;
        int signal;
        // An unnamed file does not show in the folder, so the target alone is seen; a named one
        // makes two. SIGKILL cannot be handled by a process, so it is tried only where no name
        // exists and the kernel frees the file by itself.
        std::size_t namesWhileHeld; // the target's, and a temporary file's where it has one
    } cases[] = {
        {"SIGINT while writing a named temporary file", WritingNamed, SIGINT, 2},
        {"SIGTERM while writing a named temporary file", WritingNamed, SIGTERM, 2},
        {"SIGHUP while writing a named temporary file", WritingNamed, SIGHUP, 2},
        {"SIGINT once the temporary file is named", NamedBeforeRename, SIGINT, 2},
        {"SIGTERM once the temporary file is named", NamedBeforeRename, SIGTERM, 2},
        {"SIGHUP once the temporary file is named", NamedBeforeRename, SIGHUP, 2},
        {"SIGKILL while writing an unnamed temporary file", WritingUnnamed, SIGKILL, 1},
        {"SIGTERM while writing an unnamed temporary file", WritingUnnamed, SIGTERM, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, "old");
        int ready[2];
        int hold[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(hold, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            // The child has just closed the ends that belong to the parent. If it kept the writing
            // end of the pipe it reads from, it would never see the parent go.
            toTest = ready[1];
            toChild = hold[0];
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const Hooks hooks(c.moment == WritingNamed,
                              c.moment == NamedBeforeRename ? HoldTheSave : nullptr);
            try {
                // Done by hand and not through ReplaceFile, so that the save can be held between
                // Write and Commit.
                FileReplacement file(target);
                file.Write(ManyLines('n', 20000));
                if (c.moment != NamedBeforeRename) {
                    HoldTheSave({});
                }
                file.Commit();
            } catch (...) {
            }
            ::_exit(4);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char byte = 0;
        // Waits until the child is at its moment, so the signal cannot come too early. The parent
        // has closed its copy of the writing end, so a child that ended before gives 0 bytes here
        // and a failure, not a hang.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        EXPECT_EQ(FileNames(dir.path()).size(), c.namesWhileHeld);
        ::kill(child, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ::close(hold[1]);
        // The child must end by the signal itself, even if it cleans up first: whoever started the
        // program can then see that it was interrupted, which an ordinary exit code would hide.
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
        // The old text is whole at all three moments, because the new one goes to another file
        // until the rename.
        EXPECT_EQ(ReadBytes(target), "old");
    }
}

TEST(FileReplacement, AFileSizeLimitLeavesNoTemporaryFile) {
    const struct {
        const char* name;
        bool named;
        bool ignored; // SIGXFSZ ignored: the write fails instead
    } cases[] = {
        {"named temporary file, SIGXFSZ ends the process", true, false},
        {"named temporary file, SIGXFSZ ignored", true, true},
        {"unnamed temporary file, SIGXFSZ ends the process", false, false},
        {"unnamed temporary file, SIGXFSZ ignored", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        WriteBytes(target, "old");
        // The target has one name and is replaced through a temporary file. Unlike a write in
        // place, such a save may run into the limit half-way, since the old file is not touched by
        // it.
        const int status = InChild([&] {
            const Hooks hooks(c.named);
            if (c.ignored) {
                ::signal(SIGXFSZ, SIG_IGN);
            }
            const rlimit small{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &small);
            try {
                // 8192 bytes against a limit of 4096, so the text cannot be written whole.
                ReplaceFile(target, std::string(8192, 'x'));
                return 0;
            } catch (const zelvo::vbrt::Error& e) {
                return e.Number;
            }
        });
        if (c.ignored) {
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            // With the signal ignored the write fails with an error instead, which is reported as
            // 61 like a full disk, and the save has to remove its temporary file itself.
            EXPECT_EQ(WEXITSTATUS(status), 61);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
            // Here the process ends in the middle of the write, so a named temporary file must be
            // removed on the way out while an unnamed one goes with the process.
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        }
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
        EXPECT_EQ(ReadBytes(target), "old");
    }
}

TEST(FileReplacement, AFailedOrAbandonedSaveLeavesNoTemporaryName) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        const Hooks hooks(named);
        TempDir dir;
        const auto target = dir.File("Form1.frm");
        {
            FileReplacement file(target);
            file.Write("lost");
            // A folder takes the name meanwhile: the rename over it fails.
            ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
            // The target did not exist when the save began, so it was set up as a new file. A
            // rename cannot put a file over a folder, and the failure is reported as 75.
            EXPECT_ZELVO_ERROR(file.Commit(), 75, "Zlv32");
        }
        // The one name left is the folder that was made above, not something of the save's.
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"Form1.frm"});
        ::rmdir(target.c_str());
        {
            // Going out of scope without Commit abandons the save: the text is dropped and the
            // target is not even created.
            FileReplacement file(target);
            file.Write("lost");
        }
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{});
        // A new file gets what a plain create gives, through either kind of temporary file.
        const mode_t mask = ::umask(027);
        // The umask of 027 takes the group's write bit and all of the others' bits from the 0666
        // of a plain create, which leaves 0640. It holds for the whole process, so it is put back
        // straight after the save.
        ReplaceFile(target, "new");
        ::umask(mask);
        EXPECT_EQ(StatOf(target).st_mode & 07777, 0640u);
    }
}

} // namespace
