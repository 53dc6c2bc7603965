#include "headless/HeadlessToolkit.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "TestSupport.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"

namespace {

using zelvo::headless::HeadlessToolkit;

TEST(HeadlessToolkit, PrintsTheTitleThenEachLineOfThePrompt) {
    struct Case {
        const char* name;
        const char* prompt;
        const char* shown;
    };
    const Case cases[] = {
        {"lines joined by CR", "first\rsecond", "T\nfirst\nsecond\n"},
        {"one line", "only", "T\nonly\n"},
        {"CRLF and LF break too", "a\r\nb\nc", "T\na\nb\nc\n"},
        {"empty line kept", "a\r\rb", "T\na\n\nb\n"},
        {"empty prompt", "", "T\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream shown;
        HeadlessToolkit toolkit{shown};
        toolkit.MsgBox(c.prompt, zelvo::mb::Exclamation, "T");
        EXPECT_EQ(shown.str(), c.shown);
    }
}

TEST(HeadlessToolkit, AnswersFromItsScriptInOrderThenOK) {
    std::ostringstream shown;
    HeadlessToolkit toolkit{shown};
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::OK);
    const std::vector<std::int16_t> first{zelvo::mb::Yes, zelvo::mb::No};
    const std::vector<std::int16_t> more{zelvo::mb::Cancel};
    toolkit.QueueAnswers(first);
    toolkit.QueueAnswers(more);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::Yes);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::No);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNoCancel, "t"), zelvo::mb::Cancel);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::OK);
}

TEST(HeadlessToolkit, AStreamThatFailsRaisesAndKeepsTheAnswer) {
    std::ostringstream shown;
    HeadlessToolkit toolkit{shown};
    const std::vector<std::int16_t> answers{zelvo::mb::No};
    toolkit.QueueAnswers(answers);
    shown.setstate(std::ios::badbit);
    EXPECT_ZELVO_ERROR(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::vbrt::err::DeviceIOError,
                       "Zlv32");
    shown.clear();
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::No);
}

TEST(CurrentToolkit, IsTheInstalledOneAndTheScopePutsThePreviousBack) {
    const zelvo::ToolkitScope none{nullptr};
    EXPECT_ZELVO_ERROR(zelvo::CurrentToolkit(), zelvo::vbrt::err::ObjectNotSet, "Zlv32");
    std::ostringstream outerShown;
    std::ostringstream innerShown;
    const auto outer = std::make_shared<HeadlessToolkit>(outerShown);
    const auto inner = std::make_shared<HeadlessToolkit>(innerShown);
    {
        const zelvo::ToolkitScope outerScope{outer};
        {
            const zelvo::ToolkitScope innerScope{inner};
            EXPECT_EQ(&zelvo::CurrentToolkit(), inner.get());
        }
        EXPECT_EQ(&zelvo::CurrentToolkit(), outer.get());
    }
    EXPECT_ZELVO_ERROR(zelvo::CurrentToolkit(), zelvo::vbrt::err::ObjectNotSet, "Zlv32");
}

} // namespace
