#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace zelvo::cli {

// Writes the unified diff that turns `before` into `after` as diff -u prints it: the headers
// "--- beforeName" and "+++ afterName" (a name that holds a control character, a quote or a
// backslash in double quotes with C-style escapes, as git writes it; one with a blank ended with a
// tab, as diff -u ends it), then the hunks with three lines of context. Lines end at
// LF, as patch reads them; a CR before the LF stays in the line's bytes, so the diff applies to a
// module with CRLF line ends as it is. Nothing when the texts are equal.
void UnifiedDiff(std::ostream& out, std::string_view before, std::string_view after,
                 std::string_view beforeName, std::string_view afterName);

// Writes what writing `text` to the file `path` would change, as a unified diff of the file's bytes
// ("a/PATH") or of /dev/null where there is no file yet, against "b/PATH". Fails with the
// platform's error when the file is there but cannot be read, or is no regular file.
void DiffOfWrite(std::ostream& out, const std::string& path, std::string_view text);

} // namespace zelvo::cli
