#include "headless/HeadlessToolkit.h"

#include <ostream>

#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace zelvo::headless {

HeadlessToolkit::HeadlessToolkit(std::ostream& Shown) : shown_(Shown) {}

void HeadlessToolkit::QueueAnswers(std::span<const std::int16_t> Answers) {
    answers_.insert(answers_.end(), Answers.begin(), Answers.end());
}

std::int16_t HeadlessToolkit::MsgBox(std::string_view Prompt, std::int32_t /*Buttons*/,
                                     std::string_view Title) {
    shown_ << Title << '\n';
    // A message box breaks lines at CR, CRLF or LF; a terminal would overwrite at a bare CR.
    vbrt::LineSource lines{std::string(Prompt)};
    do {
        shown_ << lines.ReadLine() << '\n';
    } while (!lines.AtEnd());
    shown_.flush();
    if (!shown_) {
        vbrt::Raise(vbrt::err::DeviceIOError);
    }
    if (answers_.empty()) {
        return mb::OK;
    }
    const std::int16_t answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace zelvo::headless
