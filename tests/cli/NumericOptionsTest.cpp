// Every numeric option takes the numbers of its range and says in words which they are when it
// is given anything else; exit 2, nothing done.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::DataPath;
using testing_support::RunInProcess;

namespace {

TEST(NumericOptions, AValueOutOfRangeIsAUsageErrorSayingTheRange) {
    const std::string module = DataPath("Account.cls");
    const std::string jobs = "--jobs: a whole number from 1 up\n";
    const std::string answers = "--answers: a whole number from 1 to 7\n";
    const struct {
        std::vector<std::string> args;
        std::string message; // the first line on standard error
    } cases[] = {
        {{"check", module, "--jobs", "0"}, jobs},
        {{"check", module, "--jobs", "-1"}, jobs},
        {{"check", module, "--jobs", "1.5"}, jobs},
        {{"check", module, "--jobs", "nan"}, jobs},
        {{"check", module, "--jobs", "many"}, jobs},
        {{"check", module, "--jobs", "99999999999999999999999"}, jobs},
        {{"--answers", "0", "roundtrip", module, "-o", "-"}, answers},
        {{"--answers", "8", "roundtrip", module, "-o", "-"}, answers},
        {{"--answers", "6,x", "roundtrip", module, "-o", "-"}, answers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message);
    }
}

} // namespace
