#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "vbrt/CodePage.h"

namespace zelvo::cli {

class HeldOutput;

// What a command did, as one JSON object on standard output (--json): the same facts as its lines
// of text, which then go nowhere. The object holds "command", then the fields the command names
// up front (each is there whatever happens, so its schema never depends on how far the command
// got), then "error": null, or what the user is shown when the command fails. A failure is shown
// on standard error as always; a usage error (exit 2) prints no object.
class JsonReport {
public:
    using Json = nlohmann::ordered_json;

    // An inactive report records nothing, prints nothing and passes the lines of text on.
    // `rendered`, when given, is the text of a JSON object whose members follow the fields (see
    // Render).
    JsonReport(std::string_view command, bool active, const Json& fields = Json::object(),
               std::string rendered = {});

    // Where the command's lines of text go: `lines`, or nowhere while the report is active.
    std::ostream& Lines(std::ostream& lines);

    // Sets a field; one named up front keeps its place.
    void Set(std::string_view key, Json value);
    // Adds an entry at the end of an array field.
    void Append(std::string_view key, Json entry);
    // The members that follow the fields, as one JSON object written by a writer of its own and
    // held completed in a temporary file (a module's whole model, too large for memory); those
    // given up front stand until then.
    void Render(std::shared_ptr<const HeldOutput> object);

    // Runs the command. An active report is printed when the command ends: when it returns, and
    // when it fails with a reported error, a refusal or for want of memory, which then goes on
    // to the command line's edge and is shown there. The object is whole before its first byte
    // is printed; one that cannot be made whole for want of memory is printed with its fields
    // as they were named up front, and the error.
    int Run(CommandContext& context, const std::function<int()>& command);

    // A text of a module (names, declaration lines, tag values): its code page to UTF-8.
    static Json Text(std::string_view ansi, const vbrt::CodePage& page = vbrt::ActiveCodePage());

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
    // "command" and the fields, as they stand and as they were named up front; "error" apart, as
    // the object's last member.
    Json object_;
    Json upFront_;
    Json error_ = nullptr;
    std::string rendered_;
    std::shared_ptr<const HeldOutput> held_;
    // Lines of text of an active report: a stream without a buffer takes everything and keeps
    // nothing.
    std::ostream nowhere_{nullptr};
};

} // namespace zelvo::cli
