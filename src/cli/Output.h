#pragma once

#include <cstdint>
#include <iosfwd>
#include <streambuf>
#include <string>

#include "vbrt/FileDescriptor.h"

namespace zelvo::cli {

// A command's output as it is passed on: in large blocks, a large piece as it is, and keeping
// the platform's error of the first write that did not go through, after which nothing more is
// passed.
class BlockOutput : public std::streambuf {
public:
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;
    ~BlockOutput() override = default;

    // 0 while everything so far went through; else the platform's error number: disk full (61)
    // for a device or file system out of room, out of memory (7) for a stream that could not
    // grow, device I/O error (57) for any other failure, including a stream that was already
    // failing.
    std::int32_t Failure() const { return failure_; }

protected:
    BlockOutput();

    // Passes on what is buffered; false once a write has failed.
    bool Drain();
    // Records the failure of a write from its errno.
    void Fail(int code);

    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    // Writes a block on; false, with the failure recorded, when it did not go through.
    virtual bool Write(const char* s, std::streamsize n) = 0;
    bool Pass(const char* s, std::streamsize n);

    std::string buffer_;
    std::int32_t failure_ = 0;
};

// Standard output as the commands write it, passed on to the program's stream, so a command
// whose output was lost (a full disk, a closed or failing output) is no success.
class CheckedOutput : public BlockOutput {
public:
    explicit CheckedOutput(std::ostream& target);
    ~CheckedOutput() override;

protected:
    int sync() override;

private:
    bool Write(const char* s, std::streamsize n) override;

    std::ostream& target_;
};

// A command's output held back in an unnamed temporary file until the command has succeeded: one
// that fails part way shows nothing of it, however large the output had grown, and the output
// takes no memory meanwhile. Made, it raises the platform's error when no temporary file can be
// made.
class HeldOutput : public BlockOutput {
public:
    HeldOutput();

    // Writes what is still buffered; raises the failure of the first write that did not go
    // through, so a command cannot succeed with output it lost.
    void Complete();
    // The number of bytes written.
    std::uint64_t Size() const { return written_ + static_cast<std::uint64_t>(pptr() - pbase()); }
    // Copies the completed bytes from `from` up to `to` to `out`; raises the platform's error
    // when they cannot be read back.
    void CopyTo(std::ostream& out, std::uint64_t from, std::uint64_t to) const;

private:
    bool Write(const char* s, std::streamsize n) override;

    vbrt::FileDescriptor file_;
    std::uint64_t written_ = 0;
};

} // namespace zelvo::cli
