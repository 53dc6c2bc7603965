#pragma once

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "model/ModuleLayout.h"
#include "vbrt/FileLock.h"

namespace zelvo {
class clsModule;
}

namespace zelvo::cli {

// Where a command that changes a module writes it: the module it read (DEST), another file (-o
// OUT) or standard output (-o -). The file written is locked from before anything is read to
// after it is written, so runs of the system on one file take turns; when that file is the one
// read, a change by anything else since the reading (its identity, size or modification time) is
// refused and nothing is written.
class Target {
public:
    // Takes the lock, waiting for any other run that holds it. `read` is the module the command
    // reads; `out` the -o value.
    Target(CommandContext& context, const std::string& read, const std::optional<std::string>& out);

    bool ToStandardOutput() const { return !lock_; }

    // The file written is none of the command's inputs (see CheckOutputIsNoInput).
    void CheckIsNoInput(std::initializer_list<Input> inputs) const;

    // Writes the module; "Wrote FILE" goes to `report`. Refuses when the file is the one read and
    // something changed it since.
    void Write(clsModule& module, std::ostream& report,
               ModuleLayout layout = ModuleLayout::Described) const;

private:
    CommandContext& context_;
    std::string read_;
    std::string written_; // as the command line names it
    std::optional<vbrt::FileLock> lock_;
    bool rewritesWhatWasRead_ = false;
};

// For tests: called with the name of the file read, after the reading and right before the check
// that precedes writing it, so a test can change the file there as another program might. Empty
// in real use.
std::function<void(const std::string&)>& BeforeWriteCheckForTests();

// What the command did goes to standard error when the module itself goes to standard output.
std::ostream& ReportStream(const std::optional<std::string>& out, Streams streams);

} // namespace zelvo::cli
