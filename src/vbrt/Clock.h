#pragma once

#include <ctime>
#include <string>

namespace zelvo::vbrt {

// The current local date and time. The environment variable ZELVO_NOW pins it for reproducible
// runs: "YYYY-MM-DD", "YYYY-MM-DDThh:mm" or "YYYY-MM-DDThh:mm:ss" (a blank may stand for the
// "T"); a value that is no such date and time raises type mismatch (13).
std::tm Now();

// The date as "DD-MMM-YY", with the locale's abbreviated month name.
std::string DateText(const std::tm& time);
// The time as "hh:mm:ss" on the 24-hour clock, joined by the locale's time separator.
std::string TimeText(const std::tm& time);

// Makes dates and times follow the user's locale (LC_TIME from the environment). Numbers do not:
// the locale's numeric conventions would change how numbers in module text are read and written.
void AdoptUserTimeLocale();

} // namespace zelvo::vbrt
