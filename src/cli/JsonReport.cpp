#include "cli/JsonReport.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"
#include "windows/modError.h"

namespace zelvo::cli {

namespace {

// Takes the reporter's message box instead of showing it, so that the object carries exactly
// the title and lines the reporter shows, without a second table of them.
class CapturedMessage final : public Toolkit {
public:
    std::int16_t MsgBox(std::string_view Prompt, std::int32_t, std::string_view Title) override {
        prompt.assign(Prompt);
        title.assign(Title);
        return mb::OK;
    }

    std::string prompt;
    std::string title;
};

// The message's lines, broken where the message box breaks them.
JsonReport::Json LinesOf(std::string prompt) {
    auto lines = JsonReport::Json::array();
    vbrt::LineSource source{std::move(prompt)};
    do {
        lines.push_back(std::string(source.ReadLine()));
    } while (!source.AtEnd());
    return lines;
}

} // namespace

JsonReport::JsonReport(std::string_view command, bool active, const Json& fields)
    : active_(active) {
    if (!active_) {
        return;
    }
    object_["command"] = command;
    object_.update(fields);
    object_["error"] = nullptr;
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

int JsonReport::Run(CommandContext& context, const std::function<int()>& command) {
    if (!active_) {
        return command();
    }
    try {
        const int code = command();
        Print(context.streams.out);
        return code;
    } catch (...) {
        if (RecordFailure(std::current_exception(), context.doing)) {
            Print(context.streams.out);
        }
        throw;
    }
}

JsonReport::Json JsonReport::Text(std::string_view ansi) {
    return vbrt::AnsiToUtf8(ansi);
}

bool JsonReport::RecordFailure(const std::exception_ptr& failure, const std::string& doing) {
    // The same cases, in the same order, as the command line's edge shows them.
    try {
        std::rethrow_exception(failure);
    } catch (const UsageError&) {
        return false;
    } catch (const Refusal& refusal) {
        RecordRefused(refusal.what());
    } catch (const vbrt::Error& error) {
        RecordReported(error, doing);
    } catch (const std::bad_alloc&) {
        RecordReported(vbrt::Error(vbrt::err::OutOfMemory), doing);
    } catch (const std::exception&) {
        RecordReported(vbrt::Error(vbrt::err::InternalError), doing);
    }
    return true;
}

void JsonReport::RecordReported(const vbrt::Error& error, const std::string& doing) {
    auto captured = std::make_shared<CapturedMessage>();
    {
        const ToolkitScope capturing{captured};
        ReportError(error.Number, error.Source);
    }
    object_["error"] = {{"number", error.Number},
                        {"source", error.Source},
                        {"title", captured->title},
                        {"lines", LinesOf(std::move(captured->prompt))},
                        {"while", doing.empty() ? Json(nullptr) : Json(doing)}};
}

void JsonReport::RecordRefused(std::string_view message) {
    object_["error"] = {{"number", nullptr},
                        {"source", nullptr},
                        {"title", nullptr},
                        {"lines", Json::array({message})},
                        {"while", nullptr}};
}

void JsonReport::Print(std::ostream& out) const {
    // Paths and command-line texts are the file system's bytes: any that are no UTF-8 are
    // replaced rather than failing the report.
    out << object_.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

} // namespace zelvo::cli
