// Mass printing of patient documentation: who is listed for a period, what "Imprimir"
// prints and tells, that another station's marked list is left alone and that no write
// transaction is open while the documents print.
#include <gtest/gtest.h>

#include "factura/reports/mass_printing.h"
#include "records/egresos.h"
#include "records/hclinicas.h"
#include "records/pac_complementos.h"
#include "records/pacientes.h"
#include "report_support.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace reports_test {
namespace {

using namespace factura::reports;

const long kPeriod = rt::date(2026, 11, 1);

TEST(MassPrintingRules, WhoIsListedForAPeriod) {
    struct Case {
        long state;
        bool code;
        long billable, exitMonth, exitBilled;
        bool listed;
    };
    const long before = rt::date(2026, 10, 1), later = rt::date(2026, 12, 1);
    const Case cases[] = {
        {1, true, 1, 0, 0, true},       {1, false, 1, 0, 0, false},   {1, true, 0, 0, 0, false},
        {2, true, 0, kPeriod, 1, true}, {2, true, 0, later, 1, true}, {2, true, 0, before, 1, false},
        {2, true, 0, kPeriod, 0, false}, {2, true, 0, 0, 0, false},   {2, false, 0, kPeriod, 1, false},
        {3, true, 1, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedForPeriod(c.state, c.code, c.billable, c.exitMonth, c.exitBilled, kPeriod), c.listed)
            << c.state << " " << c.code << " " << c.billable << " " << c.exitMonth << " " << c.exitBilled;
}

class MassPrintingTest : public ReportFolder {
protected:
    void SetUp() override {
        open.take(file(rec::Egresos()));
        open.take(file(rec::HClinicas()));
        open.take(file(rec::PacComplementos()));
        person(801, "ACTIVO UNO", 1, "A-1", 1);
        person(802, "ACTIVO SIN CODIGO", 1, "", 1);
        person(803, "ACTIVO NO FACTURABLE", 1, "A-3", 0);
        person(804, "EGRESADO EN EL PERIODO", 2, "A-4", 0);
        exit(804, rt::date(2026, 11, 20), 1, 1);
        person(805, "EGRESADO ANTES", 2, "A-5", 0);
        exit(805, rt::date(2026, 10, 3), 1, 1);
        person(806, "EGRESADO OTRO TIPO", 2, "A-6", 0);
        exit(806, rt::date(2026, 11, 3), 2, 1);
        person(807, "OTRO CENTRO", 1, "A-7", 1, 8);
        history(801);
    }
    void person(long affiliate, const std::string& name, long state, const std::string& code, long billable,
                long centre = 7) {
        const auto& P = rec::Pacientes();
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGOMUTUAL, 27);
        f.rec().set(P.NROAFILIADO, affiliate);
        f.rec().set(P.CODIGOCENTRO, centre);
        f.rec().set(P.NOMBRE, name);
        f.rec().set(P.ESTADO, state);
        f.rec().set(P.CODIGOALTA, code);
        f.rec().set(P.FACTURABLE, billable);
        ASSERT_EQ(f.add(), 0);
    }
    void exit(long affiliate, long date, long kind, long billed) {
        const auto& E = rec::Egresos();
        auto& f = file(E);
        f.rec().clear();
        f.rec().set(E.CODIGOMUTUAL, 27);
        f.rec().set(E.NROAFILIADO, affiliate);
        f.rec().set(E.CODIGOCENTRO, 7);
        f.rec().set(E.FECHA, date);
        f.rec().set(E.TIPOEGRESO, kind);
        f.rec().set(E.FACTURAR, billed);
        ASSERT_EQ(f.add(), 0);
    }
    void history(long affiliate) {
        const auto& H = rec::HClinicas();
        auto& f = file(H);
        f.rec().clear();
        f.rec().set(H.CODIGOMUTUAL, 27);
        f.rec().set(H.NROAFILIADO, affiliate);
        f.rec().set(H.CODCENTRO, 7);
        ASSERT_EQ(f.add(), 0);
    }
    static std::string names(const MassPrinting& m) {
        std::string out;
        for (const auto& r : m.rows()) out += r.name + ";";
        return out;
    }
    std::vector<std::string> calls;
    DocumentPrinter printer() {
        return [this](const std::string& procedure, long coverage, double affiliate, const std::string&, long centre,
                      int preview) {
            EXPECT_FALSE(station.storage().inTransaction()) << "no write transaction while printing";
            EXPECT_EQ(coverage, 27);
            EXPECT_EQ(centre, 7);
            calls.push_back(procedure + " " + std::to_string(long(affiliate)) + " " + std::to_string(preview));
        };
    }
};

TEST_F(MassPrintingTest, TheCentresBillablePatientsOfThePeriodInNameOrder) {
    MassPrinting m(kPeriod, 7);
    EXPECT_EQ(names(m), "ACTIVO UNO;EGRESADO EN EL PERIODO;");
}

TEST_F(MassPrintingTest, ImprimirChecksThenPrintsWhatEachPatientHas) {
    MassPrinting m(kPeriod, 7);
    m.choose(Document::Dri, false);
    m.setPreview(true);
    EXPECT_EQ(m.imprimir(printer()), 0);
    EXPECT_EQ(station.messages().last().text, kNoDocument) << "the preview check is no document";

    m.choose(Document::HistoriaClinica, true);
    EXPECT_EQ(m.imprimir(printer()), 0);
    EXPECT_EQ(station.messages().last().text, kNoPatient);

    m.markAll(true);
    station.messages().answer(rt::ButtonCancel);
    EXPECT_EQ(m.imprimir(printer()), 0) << "Cancelar at the reminder";
    EXPECT_TRUE(calls.empty());

    const auto shownBefore = station.messages().shown().size();
    m.choose(Document::Dri, true);
    EXPECT_EQ(m.imprimir(printer()), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"HC 801 1", "DRI 801 1", "DRI 804 1"}));
    ASSERT_EQ(station.messages().shown().size(), shownBefore + 1) << "only the reminder";
    EXPECT_EQ(station.messages().last().title, "ATENCIÓN !!");

    calls.clear();
    m.toggle(0);  // ACTIVO UNO, the one with a clinical history
    m.choose(Document::Dri, false);
    EXPECT_EQ(m.imprimir(printer()), 0);
    EXPECT_EQ(station.messages().last().text, "NO se hallaron registros de Historias Clínicas");
}

TEST_F(MassPrintingTest, AnotherStationsMarkedListIsLeftAlone) {
    const auto& C = rec::PacComplementos();
    auto& f = file(C);
    f.rec().clear();
    f.rec().set(C.CODIGOMUTUAL, 40);
    f.rec().set(C.NROAFILIADO, 999);
    f.rec().set(C.CODIGOCENTRO, 7);
    f.rec().set(C.NOMBRE, "MARCADO EN OTRA ESTACION");
    f.rec().set(C.TILDE, 1);
    ASSERT_EQ(f.add(), 0);
    MassPrinting m(kPeriod, 7);
    m.markAll(true);
    m.choose(Document::Dri, true);
    m.imprimir(printer());
    m.markAll(false);
    EXPECT_EQ(f.records(), 1);
    rt::FileCursor c(f);
    c.setOrder();
    ASSERT_EQ(c.next(), 0);
    EXPECT_EQ(c.rec().getLong(C.TILDE), 1);
    EXPECT_EQ(c.rec().getString(C.NOMBRE), "MARCADO EN OTRA ESTACION");
}

}  // namespace
}  // namespace reports_test
