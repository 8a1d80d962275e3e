#pragma once
// CONTROLOPPACIENTE's judgement of a patient's authorisation orders for the billed month,
// and the months of an ambulance transfer, as pure functions over the practices read.
#include <vector>

namespace factura::type7 {

struct Practice {
    double opNumber = 0;  // 0: no OP number
    long start = 0;
    long end = 0;         // 0: open-ended
    bool kind[5] = {};    // kind flags 1 to 5
    bool ambulance = false;
    bool month[3] = {};   // month flags 1 to 3
};

struct OpVerdict {
    int valid = 0;          // practices valid for the month
    int kind = 0;           // OP kind: 0 none, 1, 2, 3 ambulance, 4, 5, 6
    int state = 0;          // the line's OP state, 0 to 3
    bool problem = false;   // the OP fails: the patient is not billed
    int expired = 0;        // practices found expired (one message each)
};

// The practices in key order and the billed period (its first day). Expiry and the
// ambulance month are judged against the billed month by year and month, and any practice
// in trouble fails the OP, whatever its place among the patient's practices.
OpVerdict checkOp(const std::vector<Practice>& practices, long period);

// The ambulance transfer applies to the billed month when its from-date lies in it (its real
// length: 29 February counts in a leap year).
bool ambulanceInMonth(long from, long period);

}  // namespace factura::type7
