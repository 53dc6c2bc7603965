#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Toolkit.h"

namespace zelvo::headless {

// What the headless toolkit was asked to show, in the order asked. Fields a kind does not use
// stay empty: a message fills Title, Prompt and Buttons; a file dialog Title (its DialogTitle),
// Filter, FilterIndex, Flags, InitDir, DefaultExt, Default (the FileName offered) and
// CancelError; an input box Title, Prompt and Default; help HelpFile and HelpContext; a form's
// picture Title (the form's name).
struct Request {
    enum class Kind { Message, Open, Save, Input, Help, Picture };

    Kind Asked = Kind::Message;
    std::string Title;
    std::string Prompt;
    std::int32_t Buttons = 0;
    std::string Filter;
    std::int16_t FilterIndex = 0;
    std::int32_t Flags = 0;
    std::string InitDir;
    std::string DefaultExt;
    std::string Default;
    bool CancelError = false;
    std::string HelpFile;
    std::int32_t HelpContext = 0;

    bool operator==(const Request&) const = default;
};

// One scripted answer: a message box's button, a file dialog's full file name or its cancel, or
// an input box's text or its cancel.
struct Answer {
    enum class Kind { Button, FileName, Text };

    static Answer Button(std::int16_t Value) { return {Kind::Button, Value, std::nullopt}; }
    static Answer File(std::string Name) { return {Kind::FileName, 0, std::move(Name)}; }
    static Answer CancelFile() { return {Kind::FileName, 0, std::nullopt}; }
    static Answer Text(std::string Typed) { return {Kind::Text, 0, std::move(Typed)}; }
    static Answer CancelText() { return {Kind::Text, 0, std::nullopt}; }

    Kind Of = Kind::Button;
    std::int16_t ButtonValue = 0;
    std::optional<std::string> Chosen; // nothing: cancelled
};

// The toolkit without a screen, for tests and the headless commands. It shows each message as
// text on a stream (the program's standard error); nothing else is shown. Every message box,
// file dialog and input box takes the next answer of one script, in order; the open and the save
// dialog both take a file answer. When the script is empty, a message box answers OK and dialogs
// and input boxes are cancelled. When the next answer is of another kind than the one asked, the
// script does not fit the command: the toolkit raises invalid procedure call (5) and keeps the
// answer. A scripted file name is taken as the user's choice as it stands (no flag is checked).
// The mouse pointer is remembered, text is measured as every toolkit measures it without a
// screen (the desktop's font by its table, any other by the fixed metric), and help and pictures
// are only recorded.
class HeadlessToolkit final : public Toolkit {
public:
    explicit HeadlessToolkit(std::ostream& Shown);

    // Appends button answers to the script (the command line's answers).
    void QueueAnswers(std::span<const std::int16_t> Answers);
    // Appends answers of any kind to the script.
    void QueueScript(std::span<const Answer> Answers);

    // Writes the title, then each line of the prompt, each on a line of its own. Raises device
    // I/O error (57) when the stream cannot take it; the answer is then not used up.
    std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                        std::string_view Title) override;

    std::string InputBox(std::string_view Prompt, std::string_view Title,
                         std::string_view Default) override;

    void SetMousePointer(std::int16_t Pointer) override;

    void ShowHelp(std::string_view HelpFile, std::int32_t Context) override;

    void ShowFormPicture(const clsModule& Form) override;

    // Everything asked so far, the requests that failed included.
    const std::vector<Request>& Requests() const { return requests_; }
    // Every value the mouse pointer was set to, in order.
    const std::vector<std::int16_t>& PointersSet() const { return pointers_; }
    // How many scripted answers are left.
    std::size_t AnswersLeft() const { return answers_.size(); }

protected:
    std::optional<std::string> AskFileName(FileDialogKind Kind,
                                           const CommonDialog& Dialog) override;

private:
    // A new record of the request, its kind and title set; the caller fills in the rest.
    Request& Record(Request::Kind kind, std::string_view title);
    // The next answer when it is of the kind asked; nothing when the script is empty.
    std::optional<Answer> TakeAnswer(Answer::Kind Asked);

    std::ostream& shown_;
    std::deque<Answer> answers_;
    std::vector<Request> requests_;
    std::vector<std::int16_t> pointers_;
};

} // namespace zelvo::headless
