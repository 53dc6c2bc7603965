#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "vbrt/FileDescriptor.h"

// Line-by-line file access: a file is read whole and taken line by line, and lines are written
// into large blocks that go to the file whole.
namespace zelvo::vbrt {

// Reads lines from a text held whole in memory: a text given, or a file read in one go. A line ends
// at CR, CRLF or a lone LF; a line end at the very end of the text starts no further line. Lines
// are views into the text, which a reader may keep (Text) to refer to them later by offset.
class LineSource {
public:
    explicit LineSource(std::string text);
    // The lines of text[from, to): a part of a text read earlier, cut at line starts.
    LineSource(std::shared_ptr<const std::string> text, std::size_t from, std::size_t to);
    // Reads the whole file, as ReadWholeFile does.
    static LineSource OpenFile(const std::string& path);

    // True when no further line follows ("the last line" has been read).
    bool AtEnd() const { return next_ >= end_; }
    // The next line without its line end; empty past the end. Valid as long as Text() is held.
    std::string_view ReadLine();
    // The size of the text (of the part it reads).
    std::size_t Size() const { return end_ - start_; }
    // Where the next line starts in Text(); where the line last read started.
    std::size_t Offset() const { return next_; }
    std::size_t LineStart() const { return lineStart_; }
    const std::shared_ptr<const std::string>& Text() const { return text_; }
    // How many lines before the line last read ended otherwise than with CRLF (the end of the
    // text included): the lines between two equal counts come back as they stand from a writer
    // that ends every line with CRLF.
    std::size_t OtherLineEndsBefore() const { return otherBefore_; }

private:
    std::shared_ptr<const std::string> text_;
    std::size_t start_ = 0;
    std::size_t next_ = 0; // start of the next line in text_
    std::size_t lineStart_ = 0;
    std::size_t end_ = 0;
    std::size_t otherBefore_ = 0;
    bool lastCrLf_ = true;
};

// Where a sink's blocks go, in order: a file being saved, or a reader that looks at the bytes as
// they are made and keeps none of them.
class ByteSink {
public:
    virtual void Write(std::string_view bytes) = 0;

protected:
    ~ByteSink() = default;
};

// The end of a text's first ended line ("\r\n", "\n" or "\r", a view of a constant that outlives
// every text); CRLF, the environment's own, for a text without one.
std::string_view FirstLineEnd(std::string_view text);

// Collects lines, each ended with CRLF unless told another line end: in memory, or passed on to a
// byte sink in large blocks.
class LineSink {
public:
    LineSink() = default;
    explicit LineSink(ByteSink& bytes);

    void WriteLine(std::string_view line);
    // `blanks` spaces, then the line: indentation without a temporary text.
    void WriteIndented(std::size_t blanks, std::string_view line);
    // `blanks` spaces, then the text, without ending the line: a line written in pieces.
    void Append(std::size_t blanks, std::string_view text);
    // Bytes that are whole lines already, line ends included.
    void WriteLines(std::string_view lines);
    // Passes what is held on to the byte sink (nothing without one).
    void Flush();
    // The lines written, when the sink has no byte sink.
    const std::string& Text() const { return text_; }
    std::string TakeText() { return std::move(text_); }
    void Reserve(std::size_t n) { text_.reserve(n); }
    // The line end of the lines written from now on: a constant that outlives the sink.
    void LineEnd(std::string_view end) { lineEnd_ = end; }

private:
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    std::string text_;
    ByteSink* bytes_ = nullptr;
    std::string_view lineEnd_ = "\r\n";
};

// The largest file read whole: the largest size the environment's Long can hold (2 GiB - 1
// bytes), far above any real module.
inline constexpr std::size_t WholeFileLimit = (std::size_t{1} << 31) - 1;

// The whole content of a regular file of at most `limit` bytes. Anything else (a folder, a
// device, a pipe, which is never waited on) is refused with path/file access error (75), and a
// larger file with out of memory (7), before anything is read. Other failures raise the
// platform's error: file not found (53), path not found (76), permission denied (70) ...
std::string ReadWholeFile(const std::string& path, std::size_t limit = WholeFileLimit);
// Whether a regular file's bytes are `text`, read in blocks and never held whole; failures as
// ReadWholeFile's.
bool FileHolds(const std::string& path, std::string_view text);
// At most `limit` bytes (at least 1) from the start of a regular file, all of it when shorter;
// failures as ReadWholeFile's.
std::string ReadRegularFile(const std::string& path, std::size_t limit);

// A save to a file, keeping what users rely on:
// - a symbolic link is followed to the file it names (a dangling one creates that file): the link
//   stays and the real file gets the text;
// - a regular file is written to a temporary file in its folder (unnamed where the file system
//   allows) that Commit renames over it, so a failure leaves the old file whole. The new file
//   keeps the old one's permission bits, extended attributes (ACLs included), owner and group;
//   where the owner or group cannot be kept it loses a setuid or setgid bit. A new file gets
//   what a plain create gives it;
// - a file that must stay the file it is is written in place at Commit, once the whole new text
//   is held: one with further hard links, one whose owner or group the saver could not give a new
//   file, one in a folder the saver may not write, and a target that is no regular file (a
//   device, a FIFO);
// - a regular file written in place is first copied, old text whole, to a safety copy that is
//   synced before the file is touched and removed once the new text is synced: ".NAME.zelvo-old"
//   beside it, or, where that cannot be made, "DEVICE-INODE.zelvo-old" (the file's numbers) in
//   the user's state folder ($XDG_STATE_HOME/zelvo, else ~/.local/state/zelvo). A write in place
//   that could not be whole within the file-size limit, copy included, never starts (61);
// - a save that finds such a copy of an existing file, left by a save cut short, refuses before
//   anything is written (a Refusal naming both files, 75);
// - without Commit the target is untouched, and no temporary file stays behind.
// Failures raise the platform's error: 75 for a folder, 70 for a file the user may not write (one
// without any write bit is read-only for everybody), 61 disk full ...
class FileReplacement final : public ByteSink {
public:
    explicit FileReplacement(std::string path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    void Write(std::string_view bytes) override;
    void Commit();

private:
    void OpenTemporary();
    void NameTemporary();
    void KeepAttributes();
    void WriteInPlace();
    std::string KeepOldText(int file, off_t size);
    void RemoveTemporary() noexcept;
    void KeepTemporary() noexcept;
    [[noreturn]] void Fail(int code);

    std::string path_; // the file the save goes to, links followed
    bool exists_ = false;
    bool inPlace_ = false;
    uid_t owner_ = 0; // of the existing file
    gid_t group_ = 0;
    mode_t mode_ = 0;
    dev_t device_ = 0; // and its identity, which names its safety copy in the state folder
    ino_t inode_ = 0;
    std::string held_;    // written in place: the whole new text, until Commit
    FileDescriptor old_;  // the file replaced, to read its attributes; none when it may not be read
    FileDescriptor file_; // the new file
    std::string temp_;    // its temporary name, or the safety copy's while it is written; empty
                          // while it has none
    int note_ = -1;       // the temporary name's note for the signal cleanup
    static constexpr std::size_t WriteBackStep = std::size_t{8} << 20;
    std::size_t written_ = 0;   // bytes written to the new file, and how many of them the disk
    std::size_t handedOff_ = 0; // has been asked to start on
};

// The whole file in one go, through a FileReplacement.
void ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace zelvo::vbrt
