#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace zelvo::vbrt {
class ByteSink;
} // namespace zelvo::vbrt

namespace zelvo::cli {

// A text passed to a byte sink in blocks, the same bytes each time it is asked for: a module
// written, so that a diff need not hold the text written.
using WrittenText = std::function<void(vbrt::ByteSink&)>;

// Writes the unified diff that turns `before` into `after` as diff -u prints it: the headers
// "--- beforeName" and "+++ afterName" (a name that holds a control character, a quote or a
// backslash in double quotes with C-style escapes, as git writes it; one with a blank ended with a
// tab, as diff -u ends it), then the hunks with three lines of context. Lines end at
// LF, as patch reads them; a CR before the LF stays in the line's bytes, so the diff applies to a
// module with CRLF line ends as it is. Nothing when the texts are equal. `after` is asked for
// twice: once to find the hunks, once to print them.
void UnifiedDiff(std::ostream& out, std::string_view before, const WrittenText& after,
                 std::string_view beforeName, std::string_view afterName);

// Writes what writing `text` to the file `path` would change, as a unified diff of the file's
// bytes ("a/PATH") or of /dev/null where there is no file yet, against "b/PATH". A file that
// still holds `read` (the text a module was read from; may be none) is compared as that text,
// without holding it twice. Fails with the platform's error when the file is there but cannot be
// read, or is no regular file.
void DiffOfWrite(std::ostream& out, const std::string& path, const WrittenText& text,
                 const std::shared_ptr<const std::string>& read);

} // namespace zelvo::cli
