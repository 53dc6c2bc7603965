#pragma once

#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"

namespace zelvo::cli {

// What a command did, as one JSON object on standard output (--json): the same facts as its lines
// of text, which then go nowhere. The object holds "command", then the fields the command names
// up front (each is there whatever happens, so its schema never depends on how far the command
// got), then "error": null, or what the user is shown when the command fails. A failure is shown
// on standard error as always; a usage error (exit 2) prints no object.
class JsonReport {
public:
    using Json = nlohmann::ordered_json;

    // An inactive report records nothing, prints nothing and passes the lines of text on.
    JsonReport(std::string_view command, bool active, const Json& fields = Json::object());

    // Where the command's lines of text go: `lines`, or nowhere while the report is active.
    std::ostream& Lines(std::ostream& lines);

    // Sets a field; one named up front keeps its place.
    void Set(std::string_view key, Json value);
    // Adds an entry at the end of an array field.
    void Append(std::string_view key, Json entry);

    // Runs the command. An active report is printed when the command ends: when it returns, and
    // when it fails with a reported error or a refusal, which then goes on to the command line's
    // edge and is shown there.
    int Run(CommandContext& context, const std::function<int()>& command);

    // A text of a module (names, declaration lines, tag values): ANSI code page to UTF-8.
    static Json Text(std::string_view ansi);

private:
    // Records the failure that ends the command; false for a usage error, which has no object.
    bool RecordFailure(const std::exception_ptr& failure, const std::string& doing);
    // A reported error: its number and source, the reporter's title and lines, what the
    // command was doing ("while ...").
    void RecordReported(const vbrt::Error& error, const std::string& doing);
    // A refusal: its message alone, as it is shown.
    void RecordRefused(std::string_view message);
    void Print(std::ostream& out) const;

    bool active_;
    Json object_;
    // Lines of text of an active report: a stream without a buffer takes everything and keeps
    // nothing.
    std::ostream nowhere_{nullptr};
};

} // namespace zelvo::cli
