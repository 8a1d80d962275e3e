#pragma once
// A station with session sheets and session days, for the calendar and printout tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/globals.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/storage/storage.h"
#include "support/station.h"

namespace sessions_test {

struct Sheet {
    long code;
    std::string name;
    short centre = 1;
    short coverage = 0;
    long long affiliate = 0;
    int transport = 0;
    std::string signature{};
    std::vector<int> weekdays{};  // the ticked weekdays (0 Sunday .. 6 Saturday)
};

struct Day {
    long sheet;
    long period;
    long date;
    int item = 0;
    int kind = 0;
    int transport = 0;
    std::string name{};  // blank: the sheet's
    std::string notes{};
    int filter = 0;
};

class SessionsStation : public ::testing::Test {
protected:
    SessionsStation();
    ~SessionsStation() override;

    void addSheets(const std::vector<Sheet>& sheets);
    void addDays(const std::vector<Day>& days);
    // Every session day, in (sheet, period, date) order, as "sheet period date item/kind"
    // with the dates as dd/mm/yyyy, plus anything else `extra` reads from the row.
    std::vector<std::string> days(const std::function<std::string(const rt::Record&)>& extra = {});

    testing_support::Station st;

private:
    short savedCentre_;
};

}  // namespace sessions_test
