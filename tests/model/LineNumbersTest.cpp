// The line a part begins on, counted as the reader splits lines, for every line of texts with
// each kind of line end and more lines than are listed one by one.
#include "model/LineNumbers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(LineNumbersTest, EachLineStartIsOnItsLine) {
    std::string mixed;
    for (int n = 0; n < 100; ++n) {
        mixed += "line " + std::to_string(n) + (n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\r" : "\n");
    }
    const std::vector<std::string> texts = {"one line without an end", "a\r\nb\r\n",
                                            std::string(70, '\r'), std::string(40, '\n'),
                                            mixed + "last without an end"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        const zelvo::LineNumbers numbers(std::make_shared<const std::string>(text));
        std::int64_t line = 1;
        for (std::size_t at = 0; at < text.size(); ++at) {
            EXPECT_EQ(numbers.Of(zelvo::TextSpan::Of(at, at + 1)), line) << at;
            const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
            if ((text[at] == '\r' && !crlf) || text[at] == '\n') {
                ++line;
            }
        }
        EXPECT_EQ(numbers.Of({}), 0);
    }
    EXPECT_EQ(zelvo::LineNumbers(nullptr).Of(zelvo::TextSpan::Of(0, 1)), 0);
}

} // namespace
