#pragma once
// The birthdays announced at start-up: three groups (today, tomorrow, yesterday), each
// counted over the whole Cumples file with its first three names kept for its window.
// A group never crosses a month: only the month and day of the birth date count, and the
// month must be today's.
#include <array>
#include <string>

namespace sh {

enum class Greeting { Today, Tomorrow, Yesterday };

struct BirthdayGroup {
    int count = 0;
    std::array<std::string, 3> names;  // the first three found, in file order; blank when fewer
};

bool belongsTo(Greeting group, long birthDate, long today);

// Reads every Cumples record in file order.
BirthdayGroup collectBirthdays(Greeting group, long today);

}  // namespace sh
