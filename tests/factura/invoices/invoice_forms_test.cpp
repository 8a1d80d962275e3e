// The invoice header and line forms without a display: numbers normalised and saved,
// duplicates and dates refused, a header with lines kept from deletion, the line form's
// warning, and the total and the insurer codes written with what they depend on.
#include <gtest/gtest.h>

#include "factura/invoices/header_form.h"
#include "factura/invoices/line_form.h"
#include "factura/support/billing_folder.h"
#include "records/centros.h"
#include "records/complementos.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "shared/browse/form_logic.h"

namespace {

using namespace factura::invoices;
using sh::browse::FormLogic;

// Opens the files the header form reads and adds two coverages and two invoices; helpers write
// headers, read them into the buffer and open the forms.
class InvoiceForms : public testing_support::BillingFolder {
protected:
    const rec::FactCabFile& F = rec::FactCab();
    const rec::FacCueFile& L = rec::FacCue();

    void SetUp() override {
        GLO::Cuenta = 12;
        for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{&rec::Mutuales(), &rec::Parametros(),
                                     &rec::PacModul(), &rec::Centros(), &rec::AliasComplementos()})
            open.take(file(*d));
        // Coverage 10 gets billing type 1 and coverage 7307 gets type 2.
        coverage(10, "OSDE", 1);
        coverage(7307, "IOSFA", 2);
        // Invoice 1201 (type 1): dialysis 100 and transport 20; invoice 1202 numbered.
        ASSERT_EQ(header(1201, 12, 10, 120, " "), 0);
        ASSERT_EQ(line(1201, 100, "ARIAS"), 0);
        ASSERT_EQ(line(1201, 20, "ARIAS"), 0);
        lineKind(7);
        // 1202 is already numbered and carries voluntary-transport number 000500001234, type 1 and
        // period 09/2024; the duplicate case collides with that number.
        ASSERT_EQ(header(1202, 12, 10, 0, "000500009999"), 0);
        set(1202, [](rt::Record& r) {
            r.set(rec::FactCab().TIPOCOMPROBANTE, 1);
            r.set(rec::FactCab().NROCOMPTRASLADOSVOL, "000500001234");
            r.set(rec::FactCab().PERIODO, rt::date(2024, 9, 1));
        });
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        // Both globals are reset so a response left by one test cannot satisfy the next.
        GlobalRequest = GlobalResponse = 0;
        BillingFolder::TearDown();
    }
    void coverage(int code, const char* name, int type) {
        auto& m = file(rec::Mutuales());
        m.rec().clear();
        m.rec().set(rec::Mutuales().CODIGO, code);
        m.rec().set(rec::Mutuales().NOMBRE, name);
        m.rec().set(rec::Mutuales().TIPOFACTURACION, type);
        ASSERT_EQ(m.add(), 0);
    }
    void lineKind(int kind) {
        auto& l = file(L);
        l.rec().set(L.FACTURA, kind);
        ASSERT_EQ(l.put(), 0);
    }
    // Writes the centre-12 parameter row with a voucher type and a point of sale; the form offers
    // that voucher type and prefixes numbers with that point of sale.
    void parameters(int type, const char* pointOfSale) {
        const auto& P = rec::Parametros();
        auto& p = file(P);
        p.rec().clear();
        p.rec().set(P.CODIGO, 1);
        p.rec().set(P.CENTRO, 12);
        p.rec().set(P.TIPOFACTURA, type);
        p.rec().set(P.NROFACTURA, pointOfSale);
        ASSERT_EQ(p.add(), 0);
    }
    // Reads the header by code, changes it and writes it back; the assertions stop the test if the
    // header is missing or the write fails.
    void set(long code, const std::function<void(rt::Record&)>& change) {
        auto& h = file(F);
        h.rec().clear();
        h.rec().set(F.CODIGO, code);
        ASSERT_EQ(h.get(F.KeyCodigoRelation), 0);
        change(h.rec());
        ASSERT_EQ(h.put(), 0);
    }
    // The header read into the buffer, as the billing window hands it over.
    rt::Record stored(long code) {
        auto& h = file(F);
        h.rec().clear();
        h.rec().set(F.CODIGO, code);
        EXPECT_EQ(h.get(F.KeyCodigoRelation), 0);
        return h.rec();
    }
    // windowOpened runs only when open succeeds. With a delete request, the tests read the
    // response right after this call, without calling accept.
    std::unique_ptr<FormLogic> form(long code, long request = glo::ChangeRecord) {
        (void)stored(code);
        GlobalRequest = request;
        auto f = std::make_unique<FormLogic>(headerForm());
        if (f->open()) f->windowOpened();
        return f;
    }
    // Returns an empty string when no message was shown, so failure output stays readable.
    std::string last() { return station.messages().shown().empty() ? "" : station.messages().last().text; }
};

TEST_F(InvoiceForms, TheClerkNumbersAndDatesAnInvoice) {
    parameters(1, "5");
    auto f = form(1201);
    EXPECT_EQ(f->record().getLong(F.TIPOCOMPROBANTE), 1) << "the centre's voucher type is offered";
    EXPECT_TRUE(f->fieldVisible(f->index(F.NROCOMPTRASLADOS))) << "the invoice bills transport";
    EXPECT_FALSE(f->fieldVisible(f->index(F.NROCOMPVOLUNTARIOS)));
    EXPECT_EQ(f->prompt(f->index(F.NROCOMPTRASLADOS)), "Nro.Factura Traslados:");
    // With point of sale 5, number 1235 is saved as 000500001235, while transport number 77 is
    // saved as 000000000077.
    f->record().set(F.FECHA, rt::date(2024, 11, 5));
    f->record().set(F.NROCOMPROBANTE, "1235");
    f->record().set(F.NROCOMPTRASLADOS, "77");
    f->accept();
    EXPECT_TRUE(f->wantsClose()) << last();
    EXPECT_EQ(f->response(), glo::RequestCompleted);
    f.reset();
    const rt::Record r = stored(1201);
    EXPECT_EQ(r.getString(F.NROCOMPROBANTE), "000500001235");
    EXPECT_EQ(r.getString(F.NROCOMPTRASLADOS), "000000000077");
    EXPECT_EQ(r.getLong(F.FECHA), rt::date(2024, 11, 5));
}

// Each case first fills in valid numbers and then breaks one field, so only that field's refusal
// can appear.
TEST_F(InvoiceForms, RefusalsLeaveTheFormOpenWithTheirMessage) {
    parameters(1, "5");
    struct Case {
        const char* what;
        std::function<void(rt::Record&)> typed;
        std::string message;
    };
    const Case cases[] = {
        {"a date after today", [](rt::Record& r) { r.set(rec::FactCab().FECHA, rt::today() + 1); }, kDateAfterToday},
        {"no number", [](rt::Record& r) { r.set(rec::FactCab().NROCOMPROBANTE, "0"); }, kNumberMissing},
        {"transport without its number",
         [](rt::Record& r) { r.set(rec::FactCab().NROCOMPTRASLADOS, ""); },
         "La factura contiene registros de |Traslados y NO ha ingresado el Nro.|de Factura correspondiente...."},
        {"another invoice's number 4",
         [](rt::Record& r) { r.set(rec::FactCab().NROCOMPROBANTE, "1234"); },
         "Ud. yá posee una factura |con el mismo nro. que la presente|correspondiente al periodo: 09/2024|"
         "Cobertura: 10 - OSDE|Presentación: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = form(1201);
        f->record().set(F.NROCOMPROBANTE, "4321");
        f->record().set(F.NROCOMPTRASLADOS, "77");
        c.typed(f->record());
        f->accept();
        EXPECT_FALSE(f->wantsClose());
        EXPECT_EQ(last(), c.message);
        // Cancelling throws away the typed values, so the next case starts from the stored header.
        f->cancel();
    }
    EXPECT_EQ(stored(1201).getString(F.NROCOMPROBANTE), "") << "nothing was saved";
    // Another voucher type: the same number is no duplicate.
    set(1202, [](rt::Record& r) { r.set(rec::FactCab().TIPOCOMPROBANTE, 2); });
    auto f = form(1201);
    f->record().set(F.NROCOMPROBANTE, "1234");
    f->record().set(F.NROCOMPTRASLADOS, "77");
    f->accept();
    EXPECT_TRUE(f->wantsClose()) << last();
}

// Coverage 43: once number 2 has passed, the panel shows the totals of each side, also when
// a transport number refuses the acceptance after it.
TEST_F(InvoiceForms, TheAcceptanceOf43ShowsTheTotalsOfEachSide) {
    coverage(43, "IOSFA - EX PROFE", 3);
    ASSERT_EQ(header(4301, 12, 43, 200, "000100004301"), 0);
    set(4301, [](rt::Record& r) { r.set(rec::FactCab().TIPOCOMPROBANTE, 1); });
    struct Row {
        double amount;
        int kind;  // 1 obligatory, 2 voluntary
        const char* code;
    };
    // Obligatory lines are 100 normal, 30 extra and 20 transport; the voluntary line is 50. The
    // panel sums them to 130 obligatory and 50 voluntary.
    for (const Row& r : {Row{100, 1, "270102"}, Row{30, 1, "2701021"}, Row{50, 2, "270102"}, Row{20, 1, "270315"}}) {
        ASSERT_EQ(line(4301, r.amount), 0);
        file(L).rec().set(L.FACTURA, r.kind);
        file(L).rec().set(L.CLAVE, r.code);
        ASSERT_EQ(file(L).put(), 0);
    }
    // The panel as the form opens shows zero sums as blanks; after number 2 passes, it is
    // rewritten in the shorter form with 0 in place of blanks.
    const std::vector<std::string> opened = {
        "Total diálisis normales y SD (Obl.): ......           100,00",
        "Total diálisis extras   (Obligatorios): ...            30,00",
        "Total Obligatorios: .......................           130,00",
        "Total diálisis normales (Voluntarios): ....            50,00",
        "Total diálisis extras   (Voluntarios): ....                 ",
        "Total Voluntarios: ........................            50,00",
        "Total Traslados Ptes. Obligatorios: .......            20,00",
        "Total Traslados Ptes. Voluntarios: ........                 ",
    };
    const std::vector<std::string> sides = {
        "Total diálisis normales y SD (Obligatorios): 100", "Total diálisis extras   (Obligatorios): 30",
        "Total Obligatorios ...................: 130",       "Total diálisis normales (Voluntarios) : 50",
        "Total diálisis extras   (Voluntarios) : 0",         "Total Voluntarios  ...................: 50",
        "Total Traslados Ptes. Obligatorios..: 20",          "Total Traslados Ptes. Voluntarios..: 0",
    };
    struct Case {
        const char* what;
        const char* second;
        std::string message;
        const std::vector<std::string>& panel;
    };
    const Case cases[] = {
        {"number 2 missing", "",
         "La factura contiene registros de Pacientes|Voluntarios y NO ha cargado el Nro. de|Factura "
         "correspondiente....",
         opened},
        {"number 3 missing", "2",
         "La factura contiene registros de |Traslados de Ptes.Obligatorios y NO ha |ingresado el Nro. de Factura "
         "correspondiente....",
         sides},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = form(4301);
        // The panel starts at the field right after the ambulance number.
        const int first = f->index(F.NROCOMPAMBULANCIA) + 1;
        f->record().set(F.NROCOMPROBANTE, "1");
        // An empty second number is refused at number 2, leaving the panel as it opened. With "2",
        // the form passes number 2, refuses at the obligatory-transport number, and has already
        // rewritten the panel.
        f->record().set(F.NROCOMPVOLUNTARIOS, c.second);
        f->accept();
        EXPECT_FALSE(f->wantsClose());
        EXPECT_EQ(last(), c.message);
        std::vector<std::string> shown;
        for (int i = 0; i < 8; ++i) shown.push_back(f->shownText(first + i));
        EXPECT_EQ(shown, c.panel);
        EXPECT_EQ(f->shownText(first + 8), "Total diálisis agudas (Obligatorios): .....                 ")
            << "the lines after the eighth stay";
        f->cancel();
    }
}

TEST_F(InvoiceForms, AnAnnulledInvoiceKeepsItsDateNumberAndType) {
    set(1202, [](rt::Record& r) { r.set(rec::FactCab().ESTADO, 2); });
    auto f = form(1202);
    EXPECT_FALSE(f->fieldEnabled(f->index(F.FECHA)));
    EXPECT_FALSE(f->fieldEnabled(f->index(F.NROCOMPROBANTE)));
    EXPECT_FALSE(f->fieldEnabled(f->index(F.TIPOCOMPROBANTE)));
    EXPECT_TRUE(f->fieldVisible(1)) << "the ANULADO notice";
    EXPECT_EQ(f->shownText(1), "ANULADO");
}

TEST_F(InvoiceForms, AHeaderWithLinesIsNotDeleted) {
    // The three answers are queued before the form opens because the delete runs during open.
    station.messages().answer(rt::ButtonOk);  // "Confirmar borrado"
    station.messages().answer(rt::ButtonOk);  // warning 13
    station.messages().answer(rt::ButtonNo);  // no second try
    auto f = form(1201, glo::DeleteRecord);
    EXPECT_EQ(f->response(), glo::RequestCancelled);
    bool named = false;
    for (const auto& m : station.messages().shown())
        named = named || m.text.find("referenciado desde el archivo FacCue") != std::string::npos;
    EXPECT_TRUE(named) << "warning 13 names the lines' file";
    f.reset();
    (void)stored(1201);

    // 1202 has no lines, so one confirmation deletes it, and the lookup below must fail.
    station.messages().answer(rt::ButtonOk);
    f = form(1202, glo::DeleteRecord);
    EXPECT_EQ(f->response(), glo::RequestCompleted) << last();
    f.reset();
    auto& h = file(F);
    h.rec().set(F.CODIGO, 1202);
    EXPECT_NE(h.get(F.KeyCodigoRelation), 0);
}

TEST_F(InvoiceForms, AnInsertIsRefused) {
    // Both the header handler and the line handler refuse an insert request and set GlobalResponse
    // to cancelled.
    GlobalRequest = glo::InsertRecord;
    UPDATEFACTURA();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(station.messages().last().title.empty(), false);
    GlobalRequest = glo::InsertRecord;
    UDDATEFACCUE();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

class InsurerCodes : public InvoiceForms {
protected:
    // 1203 has a line for affiliate 555 at centre 12, and the patient-module row of that affiliate
    // holds insurer code AUT-9. Saving the header is what clears that code.
    void SetUp() override {
        InvoiceForms::SetUp();
        ASSERT_EQ(header(1203, 12, 7307, 100, "00"), 0);
        ASSERT_EQ(line(1203, 100, "ARIAS"), 0);
        auto& l = file(L);
        l.rec().set(L.CODIGOMUTUAL, 7307);
        l.rec().set(L.CODIGOAFILIADO, rt::Decimal(555));
        l.rec().set(L.CENTRO, 12);
        ASSERT_EQ(l.put(), 0);
        const auto& P3 = rec::PacModul();
        auto& m = file(P3);
        m.rec().clear();
        m.rec().set(P3.CODIGOMUTUAL, 7307);
        m.rec().set(P3.NROAFILIADO, rt::Decimal(555));
        m.rec().set(P3.CODIGOCENTRO, 12);
        m.rec().set(P3.CODIGOFACTURACIONOS, "AUT-9");
        ASSERT_EQ(m.add(), 0);
    }
    std::string code() {
        const auto& P3 = rec::PacModul();
        rt::FileCursor m(file(P3));
        m.rec().clear();
        m.rec().set(P3.CODIGOMUTUAL, 7307);
        m.rec().set(P3.NROAFILIADO, rt::Decimal(555));
        m.rec().set(P3.CODIGOCENTRO, 12);
        EXPECT_EQ(m.get(P3.KeyMutualAfiCentro), 0);
        return std::string(m.rec().getString(P3.CODIGOFACTURACIONOS));
    }
    // Number 55 with voucher type 2 is saved as 000000000055.
    void typeNumber(FormLogic& f) {
        f.record().set(F.NROCOMPROBANTE, "55");
        f.record().set(F.TIPOCOMPROBANTE, 2);
    }
};

TEST_F(InsurerCodes, AFailedSaveLeavesThePatientsCodes) {
    // The header write fails with code 90; the queued answers close the warning and refuse a
    // second try.
    station.storage().failWrite("FactCab", 1, 90);
    station.messages().answer(rt::ButtonOk);  // the rule's warning 15
    station.messages().answer(rt::ButtonNo);  // warning 16: no second try
    auto f = form(1203);
    typeNumber(*f);
    f->accept();
    EXPECT_EQ(f->response(), glo::RequestCancelled);
    f.reset();
    // Neither the code nor the number "00" may change when the header is not saved.
    EXPECT_EQ(code(), "AUT-9") << "the header was not saved, so the codes stay";
    EXPECT_EQ(stored(1203).getString(F.NROCOMPROBANTE), "00");
}

TEST_F(InsurerCodes, ASavedHeaderClearsThem) {
    auto f = form(1203);
    typeNumber(*f);
    f->accept();
    EXPECT_EQ(f->response(), glo::RequestCompleted) << last();
    f.reset();
    EXPECT_EQ(code(), "");
    EXPECT_EQ(stored(1203).getString(F.NROCOMPROBANTE), "000000000055");
}

class LineForm : public InvoiceForms {
protected:
    // Positions the buffer on 1201's first line, the 100 line, resets LINEAMODIFICADA and opens
    // the line form over that line.
    std::unique_ptr<FormLogic> lineForm(long request = glo::ChangeRecord) {
        auto& l = file(L);
        l.rec().clear();
        l.rec().set(L.CODIGO, 1201);
        l.setFromRecord(L.KeyCodigoRelacion);
        l.watch();  // as the line list hands the line over
        EXPECT_EQ(l.next(), 0);
        GlobalRequest = request;
        LINEAMODIFICADA = 0;
        auto f = std::make_unique<FormLogic>(factura::invoices::lineForm());
        if (f->open()) f->windowOpened();
        return f;
    }
};

TEST_F(LineForm, AChangedAmountIsWarnedAndTheTotalFollowsIt) {
    auto f = lineForm();
    // A change of name alone asks nothing and leaves LINEAMODIFICADA at 0.
    f->record().set(L.NOMBRE, "ARIAS, JUAN");
    f->accept();
    EXPECT_EQ(f->response(), glo::RequestCompleted);
    EXPECT_EQ(station.messages().shown().size(), 0u) << "a name alone is no amount";
    EXPECT_EQ(LINEAMODIFICADA, 0);
    f.reset();

    f = lineForm();
    f->record().set(L.IMPORTE, 120.0);
    // Abort to the amount question keeps the form open; Ignore on the next accept saves. The total
    // then goes from 120 to 140, and BY1 is set.
    station.messages().answer(rt::ButtonAbort);
    f->accept();
    EXPECT_FALSE(f->wantsClose());
    EXPECT_EQ(last(), kAskAmountChange);
    station.messages().answer(rt::ButtonIgnore);  // "Continuar"
    f->accept();
    EXPECT_EQ(f->response(), glo::RequestCompleted);
    EXPECT_EQ(LINEAMODIFICADA, 1);
    f.reset();
    EXPECT_DOUBLE_EQ(stored(1201).getReal(F.TOTAL), 140.0);
    EXPECT_EQ(stored(1201).getLong(F.BY1), 1);
}

// Like the other forms: a line another station changed meanwhile is not written over; the
// form shows that station's line, and a save after it goes through with the total.
TEST_F(LineForm, ALineChangedByAnotherStationIsReloadedNotOverwritten) {
    auto f = lineForm();
    {
        // A second storage on the same folder stands for another station: it rewrites the line as
        // 150 without touching the header, whose total stays 120.
        rt::Storage other(station.folder());
        auto& theirs = other.file(L);
        ASSERT_EQ(theirs.open(), 0);
        theirs.rec().set(L.CODIGO, 1201);
        theirs.setFromRecord(L.KeyCodigoRelacion);
        ASSERT_EQ(theirs.next(), 0);
        theirs.rec().set(L.NOMBRE, "ARIAS, J. (OTRA ESTACION)");
        theirs.rec().set(L.IMPORTE, 150.0);
        ASSERT_EQ(theirs.put(), 0);
        ASSERT_EQ(theirs.close(), 0);
    }
    f->record().set(L.NOMBRE, "ARIAS, JUAN");
    f->accept();
    EXPECT_FALSE(f->wantsClose());
    // Exactly one message appears, titled "Registro no actualizado", and the form now holds the
    // other station's line.
    ASSERT_EQ(station.messages().shown().size(), 1u);
    EXPECT_EQ(station.messages().last().title, "Registro no actualizado") << "warning 38, not a retry that fails again";
    EXPECT_EQ(f->record().getString(L.NOMBRE), "ARIAS, J. (OTRA ESTACION)");
    EXPECT_DOUBLE_EQ(stored(1201).getReal(F.TOTAL), 120.0) << "nothing of this station was written";

    // The save then applies the difference from the amount first opened: 120 + (150 - 100) = 170.
    station.messages().answer(rt::ButtonIgnore);  // the amount differs from the one opened: "Continuar"
    f->record().set(L.NOMBRE, "ARIAS, JUAN");
    f->accept();
    EXPECT_EQ(f->response(), glo::RequestCompleted) << last();
    f.reset();
    EXPECT_DOUBLE_EQ(stored(1201).getReal(F.TOTAL), 170.0);
}

TEST_F(LineForm, AnAmountWithMorePlacesIsNoChangeUntilItShowsAsOne) {
    auto& l = file(L);
    l.rec().clear();
    l.rec().set(L.CODIGO, 1201);
    l.setFromRecord(L.KeyCodigoRelacion);
    ASSERT_EQ(l.next(), 0);
    // The stored amount has a third decimal, 100.004, and the total matches it.
    l.rec().set(L.IMPORTE, 100.004);
    ASSERT_EQ(l.put(), 0);
    set(1201, [](rt::Record& r) { r.set(rec::FactCab().TOTAL, 120.004); });
    auto f = lineForm();
    // 100.0 matches 100.004 at the places shown, so no question is asked and the save completes.
    f->record().set(L.IMPORTE, 100.0);  // what the entry shows and gives back
    f->accept();
    EXPECT_EQ(station.messages().shown().size(), 0u);
    EXPECT_EQ(f->response(), glo::RequestCompleted);
}

TEST_F(LineForm, ADeletionIsConfirmedTwiceAndTakesItsShareOfTheTotal) {
    // Abort to the first delete question cancels the request. Ignore and then Ok go through both
    // confirmations.
    station.messages().answer(rt::ButtonAbort);
    GlobalRequest = glo::DeleteRecord;
    auto& l = file(L);
    l.rec().clear();
    l.rec().set(L.CODIGO, 1201);
    l.setFromRecord(L.KeyCodigoRelacion);
    ASSERT_EQ(l.next(), 0);
    UDDATEFACCUE();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(last(), kAskLineDelete);

    station.messages().answer(rt::ButtonIgnore);
    station.messages().answer(rt::ButtonOk);
    GlobalRequest = glo::DeleteRecord;
    UDDATEFACCUE();
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted) << last();
    EXPECT_EQ(LINEAMODIFICADA, 1);
    // Removing the 100 line leaves 20 of the 120 total.
    EXPECT_DOUBLE_EQ(stored(1201).getReal(F.TOTAL), 20.0);
}

}  // namespace
