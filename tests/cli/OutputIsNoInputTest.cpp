// What a command writes is never a file it reads (its template, its class, its --template or its
// --project), under any name that leads to it: a usage error, nothing written. DEST and IN are
// written by design.
#include "cli/ProgramSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace fs = std::filesystem;

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const TempDir& dir) {
    // Keyed by file name, so two snapshots compare equal whatever order the directory iterator
    // yields its entries in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        // is_regular_file() follows links, so without the second test link.cls would count as a
        // copy of its target. A hard link is an ordinary entry and is kept under its own name.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
        }
    }
    return files;
}

// Each case builds a fresh folder, takes a snapshot of it, runs the command with an output that
// leads to one of its inputs, and expects the refusal, the input named and the same snapshot
// afterwards.
TEST(OutputIsNoInput, AnOutputThatIsAnInputIsAUsageErrorAndNothingIsWritten) {
    const struct {
        const char* name;
        std::vector<std::string> args; // names in the folder, each made a path of it
        const char* input;             // what the message calls the file
    } cases[] = {
        {"generate: the class under its own name",
         {"generate", "genAccount.cls", "--all", "-o", "genAccount.cls", "--force"},
         "the class module"},
        {"generate: the class through a symbolic link",
         {"generate", "genAccount.cls", "--all", "-o", "link.cls", "--force"},
         "the class module"},
        {"generate: the template form named with -o",
         {"generate", "genAccount.cls", "--all", "--template", "genTemplate.frm", "-o",
          "genTemplate.frm", "--force"},
         "the template form"},
        {"generate: the template form where the form goes by default",
         {"generate", "genAccount.cls", "--all", "--template", "frmAccount.frm", "--force"},
         "the template form"},
        {"generate: the project",
         {"generate", "genAccount.cls", "--all", "--project", "Demo.vbp", "-o", "Demo.vbp",
          "--force"},
         "the project"},
        {"generate: the project named in another letter case",
         {"generate", "genAccount.cls", "--all", "--project", "DEMO.VBP", "-o", "Demo.vbp",
          "--force"},
         "the project"},
        {"copy: the template",
         {"copy", "Merge.cls", "Dest.cls", "--declarations", "-o", "Merge.cls"},
         "the template"},
        {"copy: the project",
         {"copy", "Merge.cls", "Dest.cls", "--declarations", "--project", "Demo.vbp", "-o",
          "Demo.vbp"},
         "the project"},
        {"copy: the project named in another letter case",
         {"copy", "Merge.cls", "Dest.cls", "--declarations", "--project", "demo.vbp", "-o",
          "Demo.vbp"},
         "the project"},
        {"merge: the template through a hard link",
         {"merge", "Merge.cls", "Dest.cls", "--from", "Declarations", "--into", "Declarations",
          "-o", "hard.cls"},
         "the template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case: the links below are created under fixed names, and creating one that
        // already exists throws.
        TempDir dir;
        // genTemplate.frm is laid down twice: frmAccount.frm serves the case without -o, where the
        // form's default name is itself the template.
        for (const auto& [fixture, name] : std::vector<std::pair<std::string, std::string>>{
                 {"formgen/genAccount.cls", "genAccount.cls"},
                 {"formgen/genTemplate.frm", "genTemplate.frm"},
                 {"formgen/genTemplate.frm", "frmAccount.frm"},
                 {"template/Merge.cls", "Merge.cls"},
                 {"template/Dest.cls", "Dest.cls"}}) {
            WriteBytes(dir.File(name), ReadBytes(DataPath(fixture)));
        }
        WriteBytes(dir.File("Demo.vbp"), "Type=Exe\r\nName=\"Demo\"\r\n");
        // The target is relative and resolves against the link's own folder, so it reaches the
        // genAccount.cls beside it.
        fs::create_symlink("genAccount.cls", dir.File("link.cls"));
        // A hard link has no target path to follow: hard.cls and Merge.cls are two equal names of
        // one file, which comparing paths cannot show.
        fs::create_hard_link(dir.File("Merge.cls"), dir.File("hard.cls"));
        // Taken once the files and links are all in place, so any later difference comes from the
        // command.
        const auto before = Contents(dir);
        std::vector<std::string> args = c.args;
        // Skips the command name; a dot marks a file name. "Dest.cls" becomes a path in the
        // folder, while "-o", "--force" and "Declarations" stay as they are.
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i].find('.') != std::string::npos) {
                args[i] = dir.File(args[i]);
            }
        }
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(std::string(": is ") + c.input + " "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("which the command reads; nothing written\n"), std::string::npos)
            << run.err;
        // Catches a file added, removed or changed. A write through link.cls would show in the
        // bytes of genAccount.cls, and a regular file put in its place would show as a new entry.
        EXPECT_EQ(Contents(dir), before);
    }
}

} // namespace
