#pragma once
// The clerk of the month test: a new data folder seeded as the path window seeds one, the
// administrator logged on, and the forms and the billing window played through their
// logic as the clerk types and presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "factura/invoices/factura_logic.h"
#include "factura/reports/invoice_report.h"
#include "factura/run/run_windows.h"
#include "runtime/storage/storage.h"
#include "shared/browse/form_logic.h"
#include "support/station.h"
#include "support/temp_folder.h"

namespace month_test {

using Form = sh::browse::FormLogic;
using Fill = std::function<void(Form&)>;

inline constexpr int kCentre = 12;

// The entry's text stored as the window stores it, and the entry left.
void type(Form& f, rt::Fld field, const std::string& text);

// The last entry of the form over `field` (a page that names bytes others name comes last).
int lastIndex(const Form& f, rt::Fld field);

// The billing window's choice windows as the clerk answers them.
struct ClerkWindows : factura::RunWindows {
    std::vector<std::string> notices;
    std::string complementFor;  // the patient the clerk ticks in the complement marking
    void WINCOMPGENERADO() override { notices.push_back("PROCESO FINALIZADO"); }
    void CARGACOMPLEMENTOS(factura::RunVariables& vars, long period, int coverage, int number) override;
};

class ClerksMonth;

// The billing window ("Facturación"), open on `today`.
class BillingWindow {
public:
    BillingWindow(ClerksMonth& month, long today);
    factura::invoices::FacturaLogic& logic() { return *logic_; }
    // The filter set as the clerk sets it, then the button.
    void run(factura::invoices::HeaderButton button, long coverage, long period, const std::string& presentation);
    // The header of `code` highlighted.
    void highlight(long code);

    ClerkWindows windows;
    std::vector<std::string> handedOn;  // procedures the buttons handed over by name

private:
    std::unique_ptr<factura::invoices::FacturaLogic> logic_;
};

struct HeaderText {
    long code;
    std::string total;
    std::string voucher;
    long state;
    long presentation;
};

class ClerksMonth : public ::testing::Test {
protected:
    ClerksMonth();
    ~ClerksMonth() override;
    void TearDown() override;

    // A new record through `decl`'s form; "" when it was added, else the last message.
    std::string insert(const sh::browse::FormDecl& decl, const Fill& fill);
    // The record of `file` found by `key` from `values` changed through `decl`'s form.
    std::string change(const sh::browse::FormDecl& decl, const rt::FileDef& file, rt::Key key,
                       std::initializer_list<std::pair<rt::Fld, long>> values, const Fill& fill);
    // A form that changes the record its procedure left in the buffer (a window over the
    // installation's settings); "" when it was saved, else the last message.
    std::string edit(const sh::browse::FormDecl& decl, const Fill& fill);
    // "Pacientes / 1. Altas": a haemodialysis patient of Córdoba, with what `more` types.
    struct Admission {
        long coverage;
        const char* affiliate;
        const char* name;
        const char* sessions;
        const char* admitted;
        const char* code;  // "Código de alta"
    };
    std::string admit(const Admission& a, const Fill& more = {});
    // A form the patient list opens for the highlighted patient: `request` primes the
    // buffer of `file` and gives the request to open it with.
    std::string forPatient(long coverage, long affiliate, long (*request)(const rt::Record&),
                           const sh::browse::FormDecl& decl, const rt::FileDef& file, const Fill& fill);

    // The patient as the patient list hands him over.
    rt::Record patientRecord(long coverage, long affiliate);

    std::vector<HeaderText> headers();
    // "NAME|CLAVE|SESSIONS|AMOUNT" in key order.
    std::vector<std::string> linesOf(long code);
    // The report's pages previewed (the question answered Yes) and written to PDF: their
    // text, or why there is none.
    std::string previewed(factura::reports::InvoiceReport& report);
    // "Reportes de Facturación" from the procedure the billing window handed over: the
    // reports printed, in order; the last one's text in `report`.
    std::vector<std::string> printed(const std::string& first, const factura::reports::InvoiceArgs& args);
    std::string report;
    // The accounting system's sales: "CLIENT|NET".
    std::vector<std::string> sales();
    long postedMark(long invoice);  // FAC:BY2
    std::string messages();         // every message shown, one a line
    std::string lastMessage();

    testing_support::Station station;
    testing_support::TempFolder program;
    testing_support::TempFolder accounting;

private:
    // The form opened with `request`, filled, and "Aceptar" pressed.
    std::string play(long request, const sh::browse::FormDecl& decl, const Fill& fill);
    std::string finish(Form& f);
};

}  // namespace month_test
