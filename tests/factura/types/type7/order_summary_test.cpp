// ANALIZAOPS: the orders of a patient summed up as the lines read them.
#include <gtest/gtest.h>

#include "factura/types/type7/order_summary.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type7;

// Sets one category flag through a pointer to member. It fills the first dates slots with
// consecutive May days, from 1 May upward.
Order dated(bool Order::*category, int dates, double number) {
    Order o;
    o.*category = true;
    o.number = number;
    for (int i = 0; i < dates; ++i) o.dialysisDates[i] = rt::date(2024, 5, 1 + i);
    return o;
}

// Numbers join with a slash in the order addOrder is called. The comun order sets chronicModule
// and ambulatory; b and c carry no category flag, and after them other is set.
TEST(OrderSummary, NumbersAreJoinedInKeyOrder) {
    OrderSummary s;
    Order a, b, c;
    a.number = 1234;
    a.comun = true;
    b.number = 5678;
    c.number = 90;
    addOrder(s, a, 1, Scan::Original);
    EXPECT_EQ(s.numbers, "1234");
    addOrder(s, b, 1, Scan::Original);
    addOrder(s, c, 1, Scan::Original);
    EXPECT_EQ(s.numbers, "1234/5678/90");
    EXPECT_EQ(s.orders, 3);
    EXPECT_TRUE(s.chronicModule);
    EXPECT_TRUE(s.ambulatory);
    EXPECT_TRUE(s.other);
}

// Each scan counts only the dated categories it knows; the complement counts acute ambulatory
// dates into chronicDates. A category a scan does not know returns Category::None and sets other
// instead of counting dates.
TEST(OrderSummary, EachScanCountsTheDatedCategoriesItKnows) {
    struct Case {
        const char* name;
        Scan scan;
        bool Order::*flag;
        Category category;
        long chronic, acuteIn, critical, acuteAmb;
        bool other;
    };
    const Case cases[] = {
        {"chronic", Scan::Original, &Order::chronicInpatient, Category::ChronicInpatient, 12, 0, 0, 0, false},
        {"acute inpatient", Scan::Original, &Order::acuteInpatient, Category::AcuteInpatient, 0, 12, 0, 0, false},
        {"critical area", Scan::Original, &Order::criticalArea, Category::CriticalArea, 0, 0, 12, 0, false},
        {"acute ambulatory", Scan::Original, &Order::acuteAmbulatory, Category::AcuteAmbulatory, 0, 0, 0, 12, false},
        {"complement adds into one count", Scan::Complement, &Order::acuteAmbulatory, Category::AcuteAmbulatory, 12,
         0, 0, 0, false},
        {"complement knows no critical area", Scan::Complement, &Order::criticalArea, Category::None, 0, 0, 0, 0,
         true},
        {"discharged complement: acute ambulatory is another kind", Scan::ComplementDischarged,
         &Order::acuteAmbulatory, Category::None, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        OrderSummary s;
        EXPECT_EQ(addOrder(s, dated(c.flag, 12, 7), 1, c.scan), c.category) << c.name;
        EXPECT_EQ(s.chronicDates, c.chronic) << c.name;
        EXPECT_EQ(s.acuteInpatientDates, c.acuteIn) << c.name;
        EXPECT_EQ(s.criticalDates, c.critical) << c.name;
        EXPECT_EQ(s.acuteAmbulatoryDates, c.acuteAmb) << c.name;
        EXPECT_EQ(s.other, c.other) << c.name;
    }
}

// An order flagged both chronic and acute inpatient counts as chronic inpatient. With 2 as the
// third argument, a non-transit order sets transitMismatch. A transit order does not set it, and
// counts as ambulatory without a chronic module.
TEST(OrderSummary, ChronicInpatientComesFirstAndATransitPatientNeedsTransitOrders) {
    OrderSummary s;
    Order both = dated(&Order::chronicInpatient, 3, 1);
    both.acuteInpatient = true;
    EXPECT_EQ(addOrder(s, both, 2, Scan::Original), Category::ChronicInpatient);
    EXPECT_TRUE(s.transitMismatch);
    OrderSummary t;
    Order transit;
    transit.transit = true;
    addOrder(t, transit, 2, Scan::Original);
    EXPECT_FALSE(t.transitMismatch);
    EXPECT_TRUE(t.ambulatory);
    EXPECT_FALSE(t.chronicModule);
}

}  // namespace
