// The help's messages topic explains every message the error reporter can show, so that the
// help and the messages do not drift apart.
#include "windows/modError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "headless/HeadlessToolkit.h"
#include "platform/HelpTopics.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"

namespace {

namespace err = zelvo::vbrt::err;

// The topic's lines, without the blanks that indent them.
std::set<std::string, std::less<>> TopicLines(std::string_view name) {
    const zelvo::HelpTopic* topic = zelvo::FindHelpTopic(name);
    EXPECT_NE(topic, nullptr);
    std::istringstream text(testing_support::ReadBytes(
        zelvo::HelpTopicFile(testing_support::DataPath("../../share/zelvo/help"), *topic)));
    std::set<std::string, std::less<>> lines;
    for (std::string line; std::getline(text, line);) {
        lines.emplace(zelvo::vbrt::TrimBlanks(line));
    }
    return lines;
}

// Every number of the system's own block, whether the reporter has a message of its own for it
// or not, and the platform's errors that the system raises.
std::vector<std::int32_t> ReportedNumbers() {
    std::vector<std::int32_t> numbers;
    for (std::int32_t offset = 1000; offset < 2000; ++offset) {
        numbers.push_back(zelvo::vbrt::SystemError(offset));
    }
    numbers.insert(numbers.end(),
                   {err::InvalidArgument, err::Overflow, err::OutOfMemory, err::SubscriptOutOfRange,
                    err::TypeMismatch, err::OutOfStackSpace, err::InternalError, err::FileNotFound,
                    err::DeviceIOError, err::DiskFull, err::PermissionDenied, err::PathFileAccess,
                    err::PathNotFound, err::ObjectNotSet, err::CannotCreateObject,
                    err::DuplicateKey, err::DialogCancelled, err::CannotAddFile});
    return numbers;
}

// A message line as the topic writes it: the line itself; a run-time error's description on a
// line of its own under "Run-time Error :DESCRIPTION"; the source as "Source :" with an example.
bool Explains(const std::set<std::string, std::less<>>& topic, std::string_view line) {
    constexpr std::string_view RunTime = "Run-time Error :";
    constexpr std::string_view Source = "Source :";
    if (line.starts_with(RunTime)) {
        return topic.contains("Run-time Error :DESCRIPTION") &&
               topic.contains(line.substr(RunTime.size()));
    }
    if (line.starts_with(Source)) {
        return std::ranges::any_of(
            topic, [Source](const std::string& shown) { return shown.starts_with(Source); });
    }
    return topic.contains(line);
}

TEST(MessagesTopicTest, ExplainsEveryMessageOfTheErrorReporter) {
    const auto topic = TopicLines("messages");
    std::ostringstream shown;
    const auto toolkit = std::make_shared<zelvo::headless::HeadlessToolkit>(shown);
    const zelvo::ToolkitScope scope{toolkit};
    for (const std::int32_t number : ReportedNumbers()) {
        zelvo::ReportError(number, "Zelvo.frmCopy.aniSave_Click");
    }
    ASSERT_EQ(toolkit->Requests().size(), ReportedNumbers().size());
    for (const auto& message : toolkit->Requests()) {
        SCOPED_TRACE(message.Prompt);
        EXPECT_TRUE(Explains(topic, message.Title)) << message.Title;
        std::istringstream prompt(message.Prompt);
        int lines = 0;
        for (std::string line; std::getline(prompt, line, '\r'); ++lines) {
            EXPECT_TRUE(Explains(topic, line)) << line;
        }
        EXPECT_EQ(lines, 2);
    }
}

} // namespace
