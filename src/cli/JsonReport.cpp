/*
 * Gathers a command's results as fields and prints them as one line of JSON when the command ends.
 * Set, Append and Render fill the report while Run has the command working; Print then joins the
 * fields, the rendered members and the error. A failure other than a usage error is recorded
 * before it is thrown on to the caller. An inactive report just runs the command.
 */
#include "cli/JsonReport.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "cli/Output.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "windows/modError.h"

namespace zelvo::cli {

namespace {

// Paths and command-line texts are the file system's bytes: any that are no UTF-8 are replaced
// rather than failing the report.
std::string Dumped(const JsonReport::Json& json) {
    return json.dump(-1, ' ', false, JsonReport::Json::error_handler_t::replace);
}

} // namespace

JsonReport::JsonReport(std::string_view command, bool active, const Json& fields,
                       std::string rendered)
    : active_(active) {
    if (!active_) {
        return;
    }
    object_["command"] = command;
    object_.update(fields);
    // Copied before the command can change a field, so Print has a smaller object to fall back on.
    upFront_ = object_;
    rendered_ = std::move(rendered);
}

std::ostream& JsonReport::Lines(std::ostream& lines) {
    return active_ ? nowhere_ : lines;
}

void JsonReport::Set(std::string_view key, Json value) {
    if (active_) {
        object_[std::string(key)] = std::move(value);
    }
}

void JsonReport::Append(std::string_view key, Json entry) {
    if (active_) {
        object_[std::string(key)].push_back(std::move(entry));
    }
}

void JsonReport::Render(std::shared_ptr<const HeldOutput> object) {
    if (active_) {
        held_ = std::move(object);
    }
}

int JsonReport::Run(CommandContext& context, const std::function<int()>& command) {
    if (!active_) {
        return command();
    }
    try {
        const int code = command();
        // Inside the try on purpose: if memory runs out while the head is built, nothing is
        // written yet, and the catch records that failure and prints again.
        Print(context.streams.out);
        return code;
    } catch (...) {
        if (RecordFailure(std::current_exception(), context.doing)) {
            Print(context.streams.out);
        }
        throw;
    }
}

JsonReport::Json JsonReport::Text(std::string_view ansi, const vbrt::CodePage& page) {
    return page.ToUtf8(ansi);
}

bool JsonReport::RecordFailure(const std::exception_ptr& failure, const std::string& doing) {
    const CommandFailure classified = ClassifyFailure(failure);
    switch (classified.What) {
    case CommandFailure::Kind::Usage:
        return false;
    case CommandFailure::Kind::Refusal:
        RecordRefused(classified.Message);
        return true;
    case CommandFailure::Kind::Reported:
        break;
    }
    RecordReported(classified.Error, doing);
    return true;
}

void JsonReport::RecordReported(const vbrt::Error& error, const std::string& doing) {
    const ErrorMessage message = MessageOfError(error.Number, error.Source);
    error_ = {{"number", error.Number},
              {"source", error.Source},
              {"title", message.Title},
              {"lines", Json::array({message.FirstLine, message.SecondLine})},
              {"while", doing.empty() ? Json(nullptr) : Json(doing)}};
}

void JsonReport::RecordRefused(std::string_view message) {
    // The same keys as for a reported error, null where a refusal has no value, so readers meet
    // one shape.
    error_ = {{"number", nullptr},
              {"source", nullptr},
              {"title", nullptr},
              {"lines", Json::array({message})},
              {"while", nullptr}};
}

void JsonReport::Print(std::ostream& out) const {
    // The head is the object without its closing brace; the rendered object goes in without its
    // braces, so the text of a large one is never copied.
    const auto headOf = [](const Json& fields) {
        // The constructor always puts "command" in, so the head is never a bare brace and a comma
        // may follow it.
        std::string head = Dumped(fields);
        head.pop_back();
        return head;
    };
    std::string head;
    const HeldOutput* held = held_.get();
    try {
        head = headOf(object_);
    } catch (const std::bad_alloc&) {
        // A command that succeeded fails for want of memory; one that failed keeps its error.
        if (error_.is_null()) {
            throw;
        }
        head = headOf(upFront_);
        // Drops the held members too, so the output goes back to those given up front.
        held = nullptr;
    }
    // Built before the first write, so running out of memory here cannot leave half an object on
    // the stream.
    const std::string tail = ",\"error\":" + Dumped(error_) + "}\n";
    out << head;
    // Two bytes are just "{}": with no members to add, a comma here would double the one that
    // starts the tail.
    if (held != nullptr && held->Size() > 2) {
        out << ',';
        held->CopyTo(out, 1, held->Size() - 1);
    } else if (held == nullptr && rendered_.size() > 2) {
        // For {"a":1}, 7 characters, this takes 5 from index 1: "a":1.
        out << ',' << std::string_view(rendered_).substr(1, rendered_.size() - 2);
    }
    out << tail << std::flush;
}

} // namespace zelvo::cli
