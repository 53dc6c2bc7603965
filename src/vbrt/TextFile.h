#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Line-by-line file access: the whole file is read into one buffer and split into lines; lines
// are written into one buffer that is stored in a single write.
namespace vbrt {

// Reads lines from a text held in memory. A line ends at CR, CRLF or a lone LF; a line end at the
// very end of the text starts no further line.
class LineSource {
public:
    explicit LineSource(std::string text) : text_(std::move(text)) {}

    // True when no further line follows ("the last line" has been read).
    bool AtEnd() const { return next_ >= text_.size(); }
    // The next line without its line end; empty past the end. Valid while the source lives.
    std::string_view ReadLine();

private:
    std::string text_;
    std::size_t next_ = 0;
};

class FileReplacement;

// Collects lines, each ended with CRLF: in memory, or passed on to a file in large blocks.
class LineSink {
public:
    LineSink() = default;
    explicit LineSink(FileReplacement& file);

    void WriteLine(std::string_view line);
    // `blanks` spaces, then the line: indentation without a temporary text.
    void WriteIndented(std::size_t blanks, std::string_view line);
    // `blanks` spaces, then the text, without ending the line: a line written in pieces.
    void Append(std::size_t blanks, std::string_view text);
    // Passes what is held on to the file (nothing without one).
    void Flush();
    // The lines written, when the sink has no file.
    const std::string& Text() const { return text_; }
    std::string TakeText() { return std::move(text_); }
    void Reserve(std::size_t n) { text_.reserve(n); }

private:
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    std::string text_;
    FileReplacement* file_ = nullptr;
};

// The whole content of a file. Fails with the platform's error: file not found (53), path not
// found (76), permission denied (70), path/file access error (75).
std::string ReadWholeFile(const std::string& path);

// A file written through a temporary file in the same folder that Commit renames over the
// target, so a failure leaves an existing file whole; without Commit the target is untouched.
// Keeps an existing target's permissions. Failures raise the platform's error (75 for a target
// that is a folder, 70 permission denied, 61 disk full ...).
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int code);

    std::string path_;
    std::string temp_; // empty once renamed or removed
    int fd_ = -1;
};

// The whole file in one go, through a FileReplacement.
void ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace vbrt
