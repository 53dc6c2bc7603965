/*
 * Stands in for a user at a screen: each dialog call is logged as a request and then, where a
 * reply is needed, answered from one queue filled beforehand. Message boxes, file dialogs and
 * input boxes share that queue, so answers must be queued in the order the program will ask. Only
 * message boxes also write their text to the stream given at construction.
 */
#include "headless/HeadlessToolkit.h"

#include <ostream>
#include <utility>

#include "model/clsControl.h"
#include "model/clsModule.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace zelvo::headless {

HeadlessToolkit::HeadlessToolkit(std::ostream& Shown) : shown_(Shown) {}

// Appends behind answers already waiting, so several calls build one script.
void HeadlessToolkit::QueueAnswers(std::span<const std::int16_t> Answers) {
    for (const std::int16_t answer : Answers) {
        answers_.push_back(Answer::Button(answer));
    }
}

void HeadlessToolkit::QueueScript(std::span<const Answer> Answers) {
    answers_.insert(answers_.end(), Answers.begin(), Answers.end());
}

// An empty queue is no error: each caller falls back to its own default. An answer of another kind
// raises before the pop, so it stays at the front and the next question meets it again.
std::optional<Answer> HeadlessToolkit::TakeAnswer(Answer::Kind Asked) {
    if (answers_.empty()) {
        return std::nullopt;
    }
    if (answers_.front().Of != Asked) {
        vbrt::Raise(vbrt::err::InvalidArgument);
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

Request& HeadlessToolkit::Record(Request::Kind kind, std::string_view title) {
    Request& asked = requests_.emplace_back();
    asked.Asked = kind;
    asked.Title = title;
    return asked;
}

std::int16_t HeadlessToolkit::MsgBox(std::string_view Prompt, std::int32_t Buttons,
                                     std::string_view Title) {
    Request& asked = Record(Request::Kind::Message, Title);
    asked.Prompt = Prompt;
    asked.Buttons = Buttons;

    shown_ << Title << '\n';
    // A message box breaks lines at CR, CRLF or LF; a terminal would overwrite at a bare CR.
    vbrt::LineSource lines{std::string(Prompt)};
    // The body runs before the end test, so even an empty prompt goes through one read and prints
    // one line.
    do {
        shown_ << lines.ReadLine() << '\n';
    } while (!lines.AtEnd());
    shown_.flush();
    // Tested after the flush, since a buffered write may fail only there. Raising here leaves the
    // queued answer untaken, though the request is already logged.
    if (!shown_) {
        vbrt::Raise(vbrt::err::DeviceIOError);
    }
    const std::optional<Answer> answer = TakeAnswer(Answer::Kind::Button);
    return answer ? answer->ButtonValue : mb::OK;
}

std::optional<std::string> HeadlessToolkit::AskFileName(FileDialogKind Kind,
                                                        const CommonDialog& Dialog) {
    Request& asked =
        Record(Kind == FileDialogKind::Open ? Request::Kind::Open : Request::Kind::Save,
               Dialog.DialogTitle);
    asked.Filter = Dialog.Filter;
    asked.FilterIndex = Dialog.FilterIndex;
    asked.Flags = Dialog.Flags;
    asked.InitDir = Dialog.InitDir;
    asked.DefaultExt = Dialog.DefaultExt;
    asked.Default = Dialog.FileName;
    asked.CancelError = Dialog.CancelError;

    std::optional<Answer> answer = TakeAnswer(Answer::Kind::FileName);
    if (!answer) {
        return std::nullopt;
    }
    // An answer holding no name gives the same empty result as an exhausted queue.
    return std::move(answer->Chosen);
}

std::string HeadlessToolkit::InputBox(std::string_view Prompt, std::string_view Title,
                                      std::string_view Default) {
    Request& asked = Record(Request::Kind::Input, Title);
    asked.Prompt = Prompt;
    asked.Default = Default;

    std::optional<Answer> answer = TakeAnswer(Answer::Kind::Text);
    if (!answer || !answer->Chosen) {
        return {};
    }
    return std::move(*answer->Chosen);
}

void HeadlessToolkit::SetMousePointer(std::int16_t Pointer) {
    // Repeats are kept: setting 11, 11, 0 adds three entries.
    pointers_.push_back(Pointer);
    Toolkit::SetMousePointer(Pointer);
}

void HeadlessToolkit::ShowHelp(std::string_view HelpFile, std::int32_t Context) {
    Request& asked = Record(Request::Kind::Help, {});
    asked.HelpFile = HelpFile;
    asked.HelpContext = Context;
}

void HeadlessToolkit::ShowFormPicture(const clsModule& Form) {
    // A form without a control is logged with an empty title.
    Record(Request::Kind::Picture, Form.Control ? Form.Control->ControlName : std::string());
}

} // namespace zelvo::headless
