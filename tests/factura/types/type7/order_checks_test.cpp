// TIPOMODULOOP and CONTROLPRACTICASOP: the kind that prices a patient's module line, the
// arrangement mark the exchange file reads, and the questions on unusual orders.
#include <gtest/gtest.h>

#include "factura/types/type7/order_checks.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::type7;

// The billed period, May 2024.
const long kMay2024 = rt::date(2024, 5, 1);

// An order dated 1 March 2024 with the given number; number 0 makes an order without number.
Order numbered(double number) {
    Order o;
    o.number = number;
    o.date = rt::date(2024, 3, 1);
    return o;
}

// Describes one call of TIPOMODULOOP: the orders, the dialysis type, whether another kind of order
// exists, and the buttons queued as answers. It also holds the expected kind, arrangement mark,
// stop and messages. An arrangement of std::nullopt means no mark at all, as with no order.
struct KindCase {
    const char* name;
    std::vector<Order> orders;
    int dialysisType;
    bool otherKind;
    std::vector<int> answers;
    long kind;
    std::optional<int> arrangement;
    bool stops;
    std::vector<std::string> messages;  // the start of each text, in order
    std::string captions;               // of the last message, when asked
};

// The full text expected whenever an order lacks its number. The patient is passed as "ANA  " and
// appears here as ANA, so trailing spaces are trimmed before the name enters the text.
const char* const kWithoutNumber =
    "El paciente: ANA|NO SE INCLUIRÁ EN LA FACTURACIÓN, posee problemas en la configuración de la OP.. |Dirijase a:  "
    "Pacientes/Altas,Bajas y Modificaciones/Configuración OP del Paciente, muchas gracias .. ABORTANDO ";

// The transit order expires on 30 June, after the May period; the expired copy expires on 30
// April, before it. dpaLastYear differs from dpaThisYear only in its December 2023 date, which
// turns the arrangement from 3 to 1. practiceOnly keeps the 270211 practice without the DPA module
// and gives PC with arrangement 2.
std::vector<KindCase> kindCases() {
    Order comun = numbered(10), vuln = numbered(11), acuteIn = numbered(12), chronic = numbered(13);
    comun.comun = true;
    vuln.vulnerable = true;
    acuteIn.acuteInpatient = true;
    chronic.chronicInpatient = true;
    Order transit = numbered(14);
    transit.transit = true;
    transit.transitExpiry = rt::date(2024, 6, 30);
    Order expired = transit;
    expired.transitExpiry = rt::date(2024, 4, 30);
    Order noNumber = numbered(0);
    noNumber.comun = true;
    Order dpaThisYear = numbered(15);
    dpaThisYear.dpa = true;
    dpaThisYear.p270211 = true;
    dpaThisYear.date = rt::date(2024, 1, 10);
    Order dpaLastYear = dpaThisYear;
    dpaLastYear.date = rt::date(2023, 12, 10);
    Order practiceOnly = dpaThisYear;
    practiceOnly.dpa = false;
    Order critical = numbered(16);
    critical.criticalArea = true;
    // With dialysis type 6, the Cancel button picks VULNERABLE and gives PVH. With type 2, Ignore
    // picks COMÚN and gives PC. When another kind is present, the expected captions carry a space
    // before each comma. A missing number gives the same text whichever order lacks it.
    return {
        {"one common module order", {comun}, 2, false, {}, PC, 0, false, {}, ""},
        {"no order", {}, 2, false, {}, 0, std::nullopt, false, {}, ""},
        {"chronic inpatient, haemodiafiltration, VULNERABLE", {chronic}, 6, false, {rt::ButtonCancel}, PVH, 0, false,
         {"Especifique si el paciente: ANA es:"}, "&Retry,COMÚN,VULNERABLE,"},
        {"chronic inpatient, haemodialysis, COMÚN", {chronic}, 2, false, {rt::ButtonIgnore}, PC, 0, false,
         {"Especifique si el paciente"}, "&Retry,COMÚN,VULNERABLE,"},
        {"acute inpatient after a module: the retained module wins", {vuln, acuteIn}, 2, true, {rt::ButtonIgnore}, PV,
         1, false, {"Especifique si el paciente"}, "&Retry,COMÚN ,VULNERABLE ,"},
        {"acute inpatient after an order of a dated kind asks nothing", {acuteIn, acuteIn}, 2, false, {}, PAI, 1, false,
         {}, ""},
        {"a single transit order", {transit}, 2, false, {}, PT, 0, false, {}, ""},
        {"a transit order beside another gives no transit kind", {transit, comun}, 2, false, {}, PC, 1, false, {}, ""},
        {"an expired transit order", {expired}, 2, false, {}, PT, 0, true,
         {"El Paciente en tránsito: ANA posee su OP vencida"}, ""},
        {"the second order without number", {comun, noNumber}, 2, false, {}, PC, 1, true, {kWithoutNumber}, ""},
        {"only the first order without number", {noNumber, comun}, 2, false, {}, PC, 1, true, {kWithoutNumber}, ""},
        {"this year's 270211 order with a DPA module", {comun, dpaThisYear}, 2, false, {}, PV_DPA, 3, false, {}, ""},
        {"this year's 270211 order without module", {comun, practiceOnly}, 2, false, {}, PC, 2, false, {}, ""},
        {"last year's 270211 order", {comun, dpaLastYear}, 2, false, {}, PV_DPA, 1, false, {}, ""},
        {"a critical-area order alone", {critical}, 2, false, {}, PIAC, 0, false, {}, ""},
    };
}

TEST(OrderKind, EachSetOfOrdersGivesItsKindAndArrangement) {
    for (const KindCase& c : kindCases()) {
        // The scripted service stands in for the message boxes only for this scope. Answers are
        // queued before the call, in the order the questions come.
        rt::ScriptedMessages messages;
        rt::ScopedMessageService use(messages);
        for (int a : c.answers) messages.answer(a);
        bool stopped = false;
        // stopped is passed by reference and comes back true when the run must abort.
        const ModuleKind k = TIPOMODULOOP(c.orders, {"ANA  ", 1, c.dialysisType, kMay2024}, c.otherKind, stopped,
                                          Copy::Original);
        EXPECT_EQ(k.kind, c.kind) << c.name;
        EXPECT_EQ(k.arrangement, c.arrangement) << c.name;
        EXPECT_EQ(stopped, c.stops) << c.name;
        ASSERT_EQ(messages.shown().size(), c.messages.size()) << c.name;
        // rfind with position 0 can only match at the start, so this is a starts-with check.
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(messages.shown()[i].text.rfind(c.messages[i], 0), 0u) << c.name << ": " << messages.shown()[i].text;
        // An empty captions string marks a case that asks nothing, so no caption is checked.
        if (!c.captions.empty()) {
            EXPECT_NE(messages.last().captions.find(c.captions), std::string::npos)
                << c.name << ": " << messages.last().captions;
        }
    }
}

// A run already stopped on entry returns kind 0, no arrangement and no message, even for a
// chronic-inpatient order that otherwise asks.
TEST(OrderKind, AStoppedRunAsksNothingAndCountsNoOrder) {
    rt::ScriptedMessages messages;
    rt::ScopedMessageService use(messages);
    Order chronic = numbered(1);
    chronic.chronicInpatient = true;
    bool stopped = true;
    const ModuleKind k = TIPOMODULOOP({chronic}, {"ANA", 1, 2, kMay2024}, false, stopped, Copy::Original);
    EXPECT_EQ(k.kind, 0);
    EXPECT_FALSE(k.arrangement);
    EXPECT_TRUE(messages.shown().empty());
    // The complement asks the chronic inpatient's condition even after a stop.
    stopped = false;
    messages.answer(rt::ButtonOk);  // the expired transit order
    messages.answer(rt::ButtonIgnore);
    // No transitExpiry is set, so the date stays 0. The expiry notice takes the first queued
    // answer, and the condition question takes the second, Ignore, which gives PC.
    Order expired = numbered(2);
    expired.transit = true;
    const ModuleKind c = TIPOMODULOOP({chronic, expired}, {"ANA", 1, 2, kMay2024}, false, stopped, Copy::Complement);
    // The expired order stops the run, yet the kind is still set and conditionAsked records that
    // the question was put.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(c.kind, PC);
    EXPECT_TRUE(c.conditionAsked);
}

// The complement counts every filled date of an acute ambulatory order, 2 here, and checks each
// against May. The June date is in the second slot, so the one message names it and the run stops.
TEST(OrderKind, TheComplementCountsAndChecksItsAcuteDates) {
    rt::ScriptedMessages messages;
    rt::ScopedMessageService use(messages);
    Order acute = numbered(3);
    acute.acuteAmbulatory = true;
    acute.dialysisDates[0] = rt::date(2024, 5, 3);
    acute.dialysisDates[1] = rt::date(2024, 6, 3);
    bool stopped = false;
    const ModuleKind k = TIPOMODULOOP({acute}, {"ANA", 3, 2, kMay2024}, false, stopped, Copy::Complement);
    EXPECT_EQ(k.kind, PA);
    EXPECT_EQ(k.acuteAmbulatoryDates, 2);
    EXPECT_TRUE(stopped);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("La Segunda fecha Ingresada: 03/06/2024", 0), 0u);
}

// Describes one call of CONTROLPRACTICASOP: the summary, patient kind, sessions and declared
// sessions going in, and the answers queued. It also holds the expected sessions, declared count,
// transport flag, stop and number of messages.
struct PracticeCase {
    const char* name;
    OrderSummary summary;
    int patientKind;
    long sessions, declared;
    std::vector<int> answers;
    long expectSessions, expectDeclared;
    bool noTransport, stops;
    int messages;
};

// Worked: a chronic-inpatient order beside another adds its 5 dates, 12 + 5 = 17, and asks
// nothing. Acute inpatient beside a module adds 3 dates to the 12 declared, giving 15, and past 13
// it asks.
TEST(PracticeChecks, SessionsAndQuestionsFollowTheOrders) {
    OrderSummary onlyChronic;
    onlyChronic.orders = 1;
    onlyChronic.chronic = true;
    onlyChronic.chronicDates = 5;
    OrderSummary chronicBeside = onlyChronic;
    chronicBeside.orders = 2;
    OrderSummary onlyAcuteAmb;
    onlyAcuteAmb.orders = 1;
    onlyAcuteAmb.acuteAmbulatory = true;
    onlyAcuteAmb.acuteAmbulatoryDates = 4;
    OrderSummary acuteInBesideOther;
    acuteInBesideOther.orders = 2;
    acuteInBesideOther.other = true;
    acuteInBesideOther.acuteInpatient = true;
    acuteInBesideOther.acuteInpatientDates = 3;
    OrderSummary transitMismatch;
    transitMismatch.orders = 1;
    transitMismatch.transitMismatch = true;
    // A chronic-inpatient order alone replaces the sessions with its 5 dates and clears declared.
    // Yes marks no transport; No stops with a second message. The acute patient, kind 3, with only
    // an acute ambulatory order, is not asked.
    const PracticeCase cases[] = {
        {"only a chronic-inpatient order, SI", onlyChronic, 1, 12, 12, {rt::ButtonYes}, 5, 0, true, false, 1},
        {"only a chronic-inpatient order, NO", onlyChronic, 1, 12, 12, {rt::ButtonNo}, 5, 0, false, true, 2},
        {"chronic inpatient beside another order adds the dates", chronicBeside, 1, 12, 12, {}, 17, 12, false, false, 0},
        {"an acute patient with only an acute ambulatory order is not asked", onlyAcuteAmb, 3, 6, 6, {}, 4, 0, false,
         false, 0},
        {"acute inpatient beside a module: declared plus dates over 13, SI", acuteInBesideOther, 1, 12, 12,
         {rt::ButtonYes}, 15, 12, false, false, 1},
        {"transit mismatch, Continuar", transitMismatch, 2, 12, 12, {rt::ButtonIgnore}, 12, 12, false, false, 1},
        {"transit mismatch, Abortar", transitMismatch, 2, 12, 12, {rt::ButtonAbort}, 12, 12, false, true, 2},
    };
    for (const PracticeCase& c : cases) {
        rt::ScriptedMessages messages;
        rt::ScopedMessageService use(messages);
        for (int a : c.answers) messages.answer(a);
        bool stopped = false;
        const PracticeCheck r = CONTROLPRACTICASOP(c.summary, {"ANA", c.patientKind, 2, kMay2024}, c.sessions,
                                                   c.declared, stopped, Copy::Original);
        EXPECT_EQ(r.sessions, c.expectSessions) << c.name;
        EXPECT_EQ(r.declared, c.expectDeclared) << c.name;
        EXPECT_EQ(r.noTransport(), c.noTransport) << c.name;
        EXPECT_EQ(stopped, c.stops) << c.name;
        EXPECT_EQ(int(messages.shown().size()), c.messages) << c.name;
        // Every stop ends with kProcessAborts as the last message shown.
        if (c.stops) {
            EXPECT_EQ(messages.last().text, kProcessAborts) << c.name;
        }
    }
}

}  // namespace
