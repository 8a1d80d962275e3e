/*
 * Folds a patient's orders, one at a time, into an OrderSummary. Each order is counted, raises its
 * kind flags, adds its entered dialysis dates to the count of its dated category, and appends its
 * number to the line's number text. The scan decides which categories exist and whether their
 * dates are kept apart.
 */
#include "factura/types/type7/order_summary.h"

#include "runtime/values/number_text.h"

namespace factura::type7 {

namespace {
constexpr std::size_t kNumbersWidth = 100;  // FAC1:OTROTEXTO2
}

std::string orderNumberText(double number) { return rt::numberText(number); }

Category addOrder(OrderSummary& s, const Order& o, int patientKind, Scan scan) {
    if (o.chronicModule() && scan == Scan::Original) s.chronicModule = true;
    ++s.orders;
    if (o.chronicModule() || o.transit) s.ambulatory = true;

    Category c = Category::None;
    // Categories are tried in this order, so an order marked both chronic and acute counts only as
    // chronic inpatient.
    if (o.chronicInpatient)
        c = Category::ChronicInpatient;
    else if (o.acuteInpatient)
        c = Category::AcuteInpatient;
    else if (o.criticalArea && scan == Scan::Original)
        c = Category::CriticalArea;
    else if (o.acuteAmbulatory && scan != Scan::ComplementDischarged)
        c = Category::AcuteAmbulatory;

    const long dates = o.datesEntered();
    const bool combined = scan != Scan::Original;
    switch (c) {
    case Category::ChronicInpatient:
        s.chronic = true;
        s.chronicDates += dates;
        break;
    case Category::AcuteInpatient:
        s.acuteInpatient = true;
        (combined ? s.chronicDates : s.acuteInpatientDates) += dates;
        break;
    case Category::CriticalArea:
        s.critical = true;
        s.criticalDates += dates;
        break;
    case Category::AcuteAmbulatory:
        s.acuteAmbulatory = true;
        (combined ? s.chronicDates : s.acuteAmbulatoryDates) += dates;
        break;
    case Category::None: s.other = true; break;
    }

    // Example: numbers whose text is 1234 and 5678 give "1234/5678". The text is cut to 100
    // characters, so later numbers can be lost.
    std::string joined = s.orders == 1 ? orderNumberText(o.number) : s.numbers + "/" + orderNumberText(o.number);
    if (joined.size() > kNumbersWidth) joined.resize(kNumbersWidth);
    s.numbers = joined;
    // A single non-transit order of a kind-2 patient is enough to set the mismatch.
    if (patientKind == 2 && !o.transit && scan == Scan::Original) s.transitMismatch = true;
    return c;
}

}  // namespace factura::type7
