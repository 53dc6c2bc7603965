/*
 * Supplies the current local time, or the one pinned by ZELVO_NOW, and turns it into date and time
 * text. A pinned value is parsed strictly and completed with its weekday and day of the year, so
 * both sources can be formatted alike. Month names and the time separator follow the LC_TIME
 * locale in force at the call.
 */
#include "vbrt/Clock.h"

#include "vbrt/Error.h"
#include "vbrt/Text.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <string_view>

namespace zelvo::vbrt {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    // Indexed by month - 1, so the caller must have checked that month is 1 to 12.
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : Days[month - 1];
}

std::tm Pinned(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char separator = 'T';
    int consumed = 0;
    const std::string value(text);
    // Each %n records how far the scan got: "2024-03-05" gives 3 fields and 10 characters, adding
    // "T09:30" gives 6 and 16, adding ":15" gives 7 and 19. Comparing that with the length rejects
    // trailing text, such as a final colon.
    const int fields =
        std::sscanf(value.c_str(), "%4d-%2d-%2d%n%c%2d:%2d%n:%2d%n", &year, &month, &day, &consumed,
                    &separator, &hour, &minute, &consumed, &second, &consumed);
    const bool shapeOk = (fields == 3 || fields == 6 || fields == 7) &&
                         static_cast<std::size_t>(consumed) == value.size() &&
                         (fields == 3 || separator == 'T' || separator == ' ');
    // The month tests come before DaysIn, so short-circuiting keeps a bad month out of its table.
    if (!shapeOk || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month) || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) {
        Raise(err::TypeMismatch);
    }
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_isdst = -1;
    // Fills in the day of the week and of the year for formatting.
    std::tm normalised = time;
    // Works on a copy, since mktime may shift an hour that daylight saving skips; the pinned hour
    // must stay as given.
    std::mktime(&normalised);
    time.tm_wday = normalised.tm_wday;
    time.tm_yday = normalised.tm_yday;
    return time;
}

std::string Formatted(const std::tm& time, const char* format) {
    std::array<char, 64> buffer{};
    // strftime returns 0 when the text does not fit the buffer, which yields an empty string.
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &time);
    return std::string(buffer.data(), length);
}

// The locale's separator between hours and minutes, read from its time format.
char TimeSeparator() {
    const std::string_view format = nl_langinfo(T_FMT);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%') {
            ++i; // the conversion letter
            if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) {
                ++i;
            }
            // These conversions contain their colons themselves, so no literal separator would
            // follow. A format such as "%H.%M.%S" instead skips "%H" and returns the dot.
            if (i < format.size() && (format[i] == 'T' || format[i] == 'R')) {
                return ':';
            }
        } else if (format[i] != Blank) {
            return format[i];
        }
    }
    return ':';
}

} // namespace

std::string DateText(const std::tm& time) {
    return Formatted(time, "%d-%b-%y");
}

std::string TimeText(const std::tm& time) {
    const std::string separator(1, TimeSeparator());
    return Formatted(time, "%H") + separator + Formatted(time, "%M") + separator +
           Formatted(time, "%S");
}

std::tm Now() {
    if (const char* pinned = std::getenv("ZELVO_NOW"); pinned != nullptr && *pinned != '\0') {
        return Pinned(pinned);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void AdoptUserTimeLocale() {
    // A program starts in the "C" locale, so until this runs dates use its month names and times
    // its colon.
    std::setlocale(LC_TIME, "");
}

} // namespace zelvo::vbrt
