/*
 * Sums up a patient's practices for one billed period into an OpVerdict. checkOp makes two passes.
 * The first counts the practices valid in the period, which decides whether there is a single OP.
 * The second marks expired and faulty practices, takes the kind from the last practice that sets
 * one and, when there are several OPs, sets the state from the practices starting in the month.
 */
#include "factura/types/type7/op_check.h"

#include "factura/run/billing_rules.h"

namespace factura::type7 {

namespace {

// A practice is valid when it starts in the period, or when it started earlier and has no end or
// ends in the period.
bool validFor(const Practice& p, long period) {
    if (sameMonth(p.start, period)) return true;
    if (compareMonths(p.start, period) < 0) return p.end == 0 || sameMonth(p.end, period);
    return false;
}

// The OP kind a practice sets, or 0 when it sets none; kind flag 5 counts only for a single OP.
int kindOf(const Practice& p, bool single) {
    if (p.ambulance) return 3;
    static const int kinds[5] = {1, 2, 4, 5, 6};
    for (int i = 0; i < (single ? 5 : 4); ++i)
        if (p.kind[i]) return kinds[i];
    return 0;
}

}  // namespace

OpVerdict checkOp(const std::vector<Practice>& practices, long period) {
    OpVerdict v;
    for (const Practice& p : practices)
        if (validFor(p, period)) ++v.valid;
    const bool single = v.valid == 1;
    v.state = single ? 0 : 1;
    for (const Practice& p : practices) {
        bool bad = p.opNumber == 0;
        if (single && p.end != 0 && compareMonths(p.end, period) < 0) {
            bad = true;
            ++v.expired;
        }
        if (p.ambulance && !sameMonth(p.start, period)) bad = true;
        if (const int k = kindOf(p, single)) v.kind = k;
        if (!single && sameMonth(p.start, period) && (p.month[0] || p.month[1] || p.month[2]))
            v.state = (p.kind[0] || p.kind[1]) ? 3 : 2;
        v.problem = v.problem || bad;
    }
    return v;
}

bool ambulanceInMonth(long from, long period) { return withinMonth(from, period); }

}  // namespace factura::type7
