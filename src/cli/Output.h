#pragma once

#include <cstdint>
#include <iosfwd>
#include <streambuf>
#include <string>

namespace zelvo::cli {

// Standard output as the commands write it: passes everything on to the program's stream in
// large blocks and keeps the platform's error of the first write that did not go through, so a
// command whose output was lost (a full disk, a closed or failing output) is no success.
class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(std::ostream& target);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;
    ~CheckedOutput() override;

    // 0 while everything so far went through; else the platform's error number: disk full (61)
    // for a device or file system out of room, out of memory (7) for a stream that could not
    // grow, device I/O error (57) for any other failure, including a stream that was already
    // failing.
    std::int32_t Failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool Drain();
    bool Pass(const char* s, std::streamsize n);

    std::ostream& target_;
    std::string buffer_;
    std::int32_t failure_ = 0;
};

} // namespace zelvo::cli
