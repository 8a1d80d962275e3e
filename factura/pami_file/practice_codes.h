#pragma once
// The practice codes the outpatient blocks carry: the dialysis practice by dialysis type,
// the quality-incentive practice by access, the laboratory indicators of the incentive
// report and the transport practices.
#include <optional>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"

namespace factura::pami_file {

// 1 -> 270205, 2 -> 270204, 5 -> 270206, 6 -> 270207, 7 -> 270213, 8 -> 270214; others: none.
std::optional<long> dialysisPracticeCode(long dialysisType);
// 270208 for types 2 and 6 with a fistula (access 1 or 2); 270209 for types 1, 5, 7 and 8
// with a peritoneal access (5); 0: no incentive line.
long incentivePracticeCode(long dialysisType, long access);

// The incentive report's results that become laboratory lines.
struct LabResults {
    rt::Decimal haemoglobin;  // 0: not entered
    rt::Decimal phosphate;
    rt::Decimal albumin;
    double ktv = 0;
    std::string hiv;  // "+", "-", blank: not entered
    std::string hbsag;
    std::string hcv;
    double waitingList = 0;  // 7: registration on the waiting list started
};

enum class LabVerdict {
    Line,        // a line with `code`
    NotEntered,  // the result is missing: the run fails with the indicator's message
    OutOfTable,  // a result no code stands for: the run fails, no line
    NoLine,      // nothing to report (the waiting list in any state but 7)
};

struct LabIndicator {
    const char* name;            // as the messages name it: "HEMOGLOBINA" ...
    const char* notEnteredText;  // the text before the patient's name
    const char* addFailure;      // when the line cannot be written
    LabVerdict verdict;
    long code = 0;
};

// The eight indicators in the order they are written.
std::vector<LabIndicator> labIndicators(const LabResults& results, long dialysisType);

// The transport practice of an invoice line of kind 3 or 4 (transport) or 11 (ambulance)
// of coverage 27 or 2728; 0 for anything else.
long transportPracticeCode(long lineKind, long coverage);
// The transport quantity: the one-way distance (the line's text, as the runtime reads a
// number) there and back, times the sessions, to the nearest whole number; 0 when there is
// no distance or the coverage is not 27 or 2728.
long long transportQuantity(const std::string& distanceText, const rt::Decimal& sessions, long coverage);

}  // namespace factura::pami_file
