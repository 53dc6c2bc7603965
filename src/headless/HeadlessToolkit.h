#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <span>
#include <string_view>

#include "platform/Toolkit.h"

namespace zelvo::headless {

// The toolkit without a screen: shows each message as text on a stream (the program's standard
// error) and answers from a script of button values, for tests and the headless commands.
class HeadlessToolkit final : public Toolkit {
public:
    explicit HeadlessToolkit(std::ostream& Shown);

    // Appends answers to the script; each message takes the next one. An empty script answers OK.
    void QueueAnswers(std::span<const std::int16_t> Answers);

    // Writes the title, then each line of the prompt, each on a line of its own. Raises device
    // I/O error (57) when the stream cannot take it; the answer is then not used up.
    std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                        std::string_view Title) override;

private:
    std::ostream& shown_;
    std::deque<std::int16_t> answers_;
};

} // namespace zelvo::headless
