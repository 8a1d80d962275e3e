/*
 * Decides which Cumples records fall in a birthday group and counts them, keeping up to three
 * names for the window.
 */
#include "shell/greetings/birthdays.h"

#include "records/cumples.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace sh {

bool belongsTo(Greeting group, long birthDate, long today) {
    rt::YearMonthDay birth = rt::ymd(birthDate), now = rt::ymd(today);
    if (birth.month != now.month) return false;
    switch (group) {
    case Greeting::Today: return birth.day == now.day;
    // With today 14 March, a birth on 15 March of any year gives 15 - 1 == 14, so it is
    // Tomorrow's; the month test above keeps a 1 April birth out on 31 March.
    case Greeting::Tomorrow: return birth.day - 1 == now.day;
    case Greeting::Yesterday: return birth.day + 1 == now.day;
    }
    return false;
}

BirthdayGroup collectBirthdays(Greeting group, long today) {
    const auto& C = rec::Cumples();
    rt::FileCursor people(rt::fileOf(C));
    BirthdayGroup found;
    people.setOrder();
    while (people.next() == 0) {
        if (!belongsTo(group, static_cast<long>(people.rec().getLong(C.FECHA)), today)) continue;
        if (found.count < 3) found.names[found.count] = people.rec().getString(C.AGASAJADO);
        ++found.count;
    }
    return found;
}

}  // namespace sh
