#pragma once
// A data folder with session sheets and session days, for the sheet logic's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/pacientes.h"
#include "runtime/values/date.h"
#include "sessions_fixture.h"

namespace sessions_test {

// One session day as the tests compare it.
struct DayRow {
    long sheet;
    long fecha;
    int item;
    int kind;
    friend bool operator==(const DayRow&, const DayRow&) = default;
};
void PrintTo(const DayRow& d, std::ostream* os);

class Sheets : public SessionsStation {
protected:
    Sheets();

    static long day(int y, int m, int d) { return rt::date(y, m, d); }
    // A sheet; `days` lists the ticked weekdays (0 Sunday .. 6 Saturday).
    void addSheet(long codigo, const std::string& name, short centre, short coverage, std::vector<int> days = {},
                  int traslado = 0);
    // A session day; its period is the first of its month.
    void addDay(long sheet, long fecha, int item = 0, int kind = 0);
    // A patient of the patient file; state 1 active, 2 discharged.
    void addPatient(short coverage, long affiliate, const std::string& letter, short centre, int state,
                    const std::string& authorisation, const std::string& name);
    // Every session day in key order (sheet, period, day).
    std::vector<DayRow> days();
    std::vector<long> sheetNumbers();
};

}  // namespace sessions_test
