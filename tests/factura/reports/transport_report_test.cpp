// The inter-urban transport report: lines above the threshold, priced by the formula or
// with their billed amount; kilometres read from transport lines only; the prompt's
// refusals.
#include <gtest/gtest.h>

#include "factura/reports/transport_report.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "report_support.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

// The default period of every line that add() writes. Only OTRO MES overrides it.
const long kMar = rt::date(2024, 3, 1);

class TransportReportTest : public ReportFolder {
protected:
    void SetUp() override {
        GLO::Cuenta = 7;
        centre(7, "CENTRO DEL OESTE");
        coverage(27, "PAMI");
        // Invoice 901 holds four lines: exactly at the 50 km threshold, 51 km, 120 km, and a
        // kind-0 line whose clave is a practice code rather than kilometres.
        add(901, 7, 1001, "IGUAL AL UMBRAL", 3, "50", 3, 500);
        add(901, 7, 1002, "UN KM DE MAS", 3, "51", 3, 700.5);
        add(901, 7, 1003, "LEJOS LUCAS", 3, "120", 12, 9000);
        add(901, 7, 1004, "CODIGO DE PRACTICA", 0, "702710", 12, 100);
        // Each of these invoices is excluded for one reason only: 902 is annulled below, 903
        // belongs to centre 8, and 904 is dated April.
        add(902, 7, 1005, "FACTURA ANULADA", 3, "300", 12, 100);
        add(903, 8, 1006, "OTRO CENTRO", 3, "300", 12, 100);
        add(904, 7, 1007, "OTRO MES", 3, "300", 12, 100, rt::date(2024, 4, 1));
        // Every invoice code gets a header under coverage 27. Only 903 sits under centre 8.
        for (long code : {901, 902, 903, 904}) headerFor(code, code == 903 ? 8 : 7, 27);
        const auto& H = rec::FactCab();
        auto& h = file(H);
        h.rec().clear();
        h.rec().set(H.CODIGO, 902);
        // Header 902 is read back and given ESTADO 2. Its FACTURA ANULADA line must then stay out
        // of the report.
        ASSERT_EQ(h.get(H.KeyCodigoRelation), 0);
        h.rec().set(H.ESTADO, 2);
        ASSERT_EQ(h.put(), 0);
    }
    // The annulled invoice keeps its lines only to show that the report passes over them; a
    // folder the system leaves holds none.
    void TearDown() override {
        dropLines(902);
        ReportFolder::TearDown();
    }
    // The coverage is always 27, and clave carries the kilometres as text. After addLine, the
    // FacCue record in hand is the new line, so PERIODO is set on it and put rewrites it.
    void add(long code, long centre, long long affiliate, const std::string& name, long kind, const std::string& km,
             long sessions, double amount, long period = kMar) {
        LineSpec l;
        l.code = code;
        l.centre = centre;
        l.coverage = 27;
        l.affiliate = affiliate;
        l.name = name;
        l.kind = kind;
        l.clave = km;
        l.sessions = sessions;
        l.amount = amount;
        addLine(l);
        const auto& F = rec::FacCue();
        file(F).rec().set(F.PERIODO, period);
        ASSERT_EQ(file(F).put(), 0);
    }
    // Runs the report for centre 7 and returns the text dump of its preview pages. It returns an
    // empty dump when there is nothing to preview.
    std::string dump(TransportArgs a) {
        TransportReport report(a);
        report.setCentre(7);
        return rt::report::textDump(previewed(report, station.messages()));
    }
};

// With compute set, each line's amount comes from kmValue 10 and threshold 50, not from the billed
// amount.
TEST_F(TransportReportTest, LinesAboveTheThresholdArePricedByTheFormula) {
    TransportArgs a;
    a.period = kMar;
    a.compute = true;
    a.kmValue = rt::Decimal(10);
    a.threshold = rt::Decimal(50);
    const std::string d = dump(a);
    expectGolden("transport_report.txt", d);
    // (51 - 50) x 2 x 3 x 10 = 60; (120 - 50) x 2 x 12 x 10 = 16800.
    EXPECT_NE(d.find("\"     60.00\""), std::string::npos);
    EXPECT_NE(d.find("\" 16,800.00\""), std::string::npos);
    // The total is the sum of the two priced lines: 60 + 16800 = 16,860.00, in the wider total
    // field.
    EXPECT_NE(d.find("\"   16,860.00\""), std::string::npos);
    // 50 km equals the threshold, so only distances strictly above it are reported. The
    // practice-code line is never read as kilometres.
    for (const char* absent : {"IGUAL AL UMBRAL", "CODIGO DE PRACTICA", "FACTURA ANULADA", "OTRO CENTRO", "OTRO MES"})
        EXPECT_EQ(d.find(absent), std::string::npos) << absent;
}

// With onlyEffective and no kmValue, the report keeps the billed amounts. 700.50 and 9,000.00 sum
// to 9,700.50. The 50 km line is still left out.
TEST_F(TransportReportTest, OnlyEffectiveKeepsTheBilledAmounts) {
    TransportArgs a;
    a.period = kMar;
    a.onlyEffective = true;
    a.threshold = rt::Decimal(50);
    const std::string d = dump(a);
    EXPECT_NE(d.find("\"    700.50\""), std::string::npos);
    EXPECT_NE(d.find("\"  9,000.00\""), std::string::npos);
    EXPECT_NE(d.find("\"    9,700.50\""), std::string::npos);
    EXPECT_EQ(d.find("IGUAL AL UMBRAL"), std::string::npos);
}

// Refusals are checked in order: period, then coverage, then the kilometre value when computing,
// then the threshold when computing or when only effective amounts are kept.
TEST_F(TransportReportTest, ThePromptRefusesWhatTheRunNeeds) {
    const struct {
        long period;
        int coverage;
        bool effective, compute;
        long km, threshold;
        TransportField field;
        const char* message;
    } cases[] = {
        {0, 27, false, false, 0, 0, TransportField::Period, "Ingrese el periodo de facturación..."},
        {kMar, 0, false, false, 0, 0, TransportField::Coverage, "Ingrese la cobertura a procesar..."},
        {kMar, 27, false, true, 0, 50, TransportField::KmValue, "Debe Ingresar el Valor del Kilómetro"},
        {kMar, 27, false, true, 10, 0, TransportField::Threshold,
         "Debe Ingresar los Kms a partir de los cuales la mutual comienza a pagar distancia"},
        {kMar, 27, true, false, 0, 0, TransportField::Threshold,
         "Debe Ingresar los Kms a partir de los cuales la mutual comienza a pagar distancia"},
        {rt::date(2024, 3, 19), 27, true, false, 0, -5, TransportField::None, nullptr},
    };
    // TransportArgs is built in field order: period, coverage, onlyEffective, compute, kmValue,
    // threshold.
    for (const auto& c : cases) {
        TransportArgs a{c.period, c.coverage, c.effective, c.compute, rt::Decimal(c.km), rt::Decimal(c.threshold)};
        EXPECT_EQ(checkTransport(a), c.field) << c.period << " " << c.coverage;
        // A refused case must leave its prompt as the last message. The accepted case shows no
        // message, and its 19 March period has been moved to the first of March.
        if (c.message) EXPECT_EQ(station.messages().last().text, c.message);
        else EXPECT_EQ(a.period, kMar);
    }
}

}  // namespace
}  // namespace reports_test
