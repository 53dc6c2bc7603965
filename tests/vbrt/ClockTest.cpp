/*
 * Tests the current time, its date and time texts, and the adoption of the user's locale for
 * times. ZELVO_NOW pins the clock to a fixed moment, which makes exact results testable; without
 * it Now() is compared with the system clock. The locale belongs to the whole process, so the test
 * that changes it also puts it back.
 */
#include "vbrt/Clock.h"

#include "TestSupport.h"

#include <clocale>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using testing_support::VariablesScope;

TEST(Clock, APinnedValueGivesThatDateAndTime) {
    struct Case {
        const char* value;
        int year, month, day, hour, minute, second, weekday;
    };
    // The date and time may be joined by T or a space. Missing seconds count as 0, and a date
    // alone means midnight.
    for (const auto& c : {Case{"2024-03-05T14:07:09", 2024, 3, 5, 14, 7, 9, 2},
                          Case{"2000-02-29 23:59", 2000, 2, 29, 23, 59, 0, 2},
                          Case{"1995-08-24", 1995, 8, 24, 0, 0, 0, 4}}) {
        SCOPED_TRACE(c.value);
        const VariablesScope pinned("ZELVO_NOW", c.value);
        const std::tm now = zelvo::vbrt::Now();
        // std::tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2.
        EXPECT_EQ(now.tm_year + 1900, c.year);
        EXPECT_EQ(now.tm_mon + 1, c.month);
        EXPECT_EQ(now.tm_mday, c.day);
        EXPECT_EQ(now.tm_hour, c.hour);
        EXPECT_EQ(now.tm_min, c.minute);
        EXPECT_EQ(now.tm_sec, c.second);
        // The weekday is not in the pinned text and has to be worked out from the date. Sunday is
        // 0, so 5 March 2024, a Tuesday, gives 2.
        EXPECT_EQ(now.tm_wday, c.weekday);
    }
}

TEST(Clock, APinnedValueThatIsNoDateIsATypeMismatch) {
    // The day is checked against its month and year, as 2023 has no 29 February, and the trailing
    // Z shows that leftover text is refused.
    for (const char* value : {"now", "2023-02-29", "2024-13-01", "2024-03-05T24:00",
                              "2024-03-05T12:60", "2024-03-05X12:00", "2024-03-05T12:00:00Z"}) {
        SCOPED_TRACE(value);
        const VariablesScope pinned("ZELVO_NOW", value);
        EXPECT_ZELVO_ERROR(zelvo::vbrt::Now(), zelvo::vbrt::err::TypeMismatch, "Zlv32");
    }
}

TEST(Clock, WithoutAPinTheClockRuns) {
    const VariablesScope unpinned("ZELVO_NOW", std::nullopt);
    const std::time_t before = std::time(nullptr);
    std::tm now = zelvo::vbrt::Now();
    // mktime reads the fields as local time, so Now() must give local time. It may also adjust
    // them, which is why now is not const.
    const std::time_t read = std::mktime(&now);
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, std::time(nullptr) + 1);
}

TEST(Clock, DateAndTimeTextsInTheCLocale) {
    const VariablesScope pinned("ZELVO_NOW", "2024-03-05T04:07:09");
    EXPECT_EQ(zelvo::vbrt::DateText(zelvo::vbrt::Now()), "05-Mar-24");
    EXPECT_EQ(zelvo::vbrt::TimeText(zelvo::vbrt::Now()), "04:07:09");
}

// The user's locale reaches dates and times, never the reading of numbers.
TEST(Clock, TheUsersLocaleIsAdoptedForTimesOnly) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string timeBefore = std::setlocale(LC_TIME, nullptr);
    {
        // The scope ends before the checks, so they show that the adopted locale stays in force
        // after the variable is gone.
        const VariablesScope userLocale("LC_ALL", "C.UTF-8");
        zelvo::vbrt::AdoptUserTimeLocale();
    }
    EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)), "C.UTF-8");
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    // Without this, date texts in later tests could come out in the adopted locale.
    std::setlocale(LC_TIME, timeBefore.c_str());
}

} // namespace
