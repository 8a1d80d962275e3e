#pragma once
// The generic billing test folder: a data folder any engine runs on, built by the test from
// the fields the engines read (coverages, module prices, patients with their billing
// modules, discharges, session sheets, complement ticks); a run of any engine by its name,
// as the billing window's logic starts it, with scripted answers; and what the run left
// (headers, lines, messages in order) as comparable rows or as one text, which a test
// compares with an expected text kept beside it:
//
//   class MyEngine : public testing_support::EngineFolder {
//   public:
//       MyEngine() : EngineFolder(/*billing type*/ 4) {}
//   };
//   TEST_F(MyEngine, BillsTheMonth) {
//       period = rt::date(2024, 3, 1);
//       coverage(43, 5000);
//       price(43, "A", "1500.50", 270101);
//       patient(43, 101, "ALVAREZ, ANA");
//       ASSERT_TRUE(run("FACTURATIPO4", 43, period));
//       expectText("types/type4/expected/month.txt");  // beside the test, under tests/factura
//   }
//
// UPDATE_GOLDEN=1 in the environment writes the texts instead of comparing them; read the
// diff before committing one.
#include <functional>
#include <string>
#include <vector>

#include "factura/run/run_frame.h"
#include "factura/run/run_windows.h"
#include "factura/support/billing_folder.h"

namespace testing_support {

inline constexpr int kCentre = 12;

// The billing window's dialogs as a test scripts them.
struct ScriptedWindows : factura::RunWindows {
    long correctedDate = 0;
    std::vector<std::string> asked;  // captions CAMBIAFECHAS was called with
    // What another station does while the clerk types the date, when set.
    std::function<void()> whileAsked;
    void CAMBIAFECHAS(factura::RunVariables& vars, long, long, const std::string& caption) override {
        asked.push_back(caption);
        if (whileAsked) whileAsked();
        vars.nuevaFecha = correctedDate;
    }
    // The progress notices in order, each with the invoice lines on disk when it showed.
    std::vector<std::pair<std::string, long long>> notices;
    void WINFACTURANDO(const std::string& text) override;
    void WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) override;
    // The patients are ticked by the test; the choice is accepted for the number asked.
    void CARGACOMPLEMENTOS(factura::RunVariables& vars, long, int, int number) override {
        vars.complementoElegido = 1;
        vars.presentacionComplemento = number + 1;
    }
};

struct Line {
    std::string name;
    int kind;  // FAC1:FACTURA
    std::string clave;
    int sessions;
    std::string amount;
    std::string text1;  // FAC1:OTROTEXTO1
    int dialysis;       // FAC1:TIPODIALISIS
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l);

struct Header {
    long code;
    long number;
    int presentation;
    std::string total;
    std::string capitas;
    std::string text;  // FAC:CONCEPTO
    std::string capita;
    bool operator==(const Header&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Header& h);

using Tweak = std::function<void(rt::Record& patient, rt::Record& module)>;

class EngineFolder : public BillingFolder {
public:
    // `billingType`: MUT:TIPOFACTURACION of the coverages the test adds.
    explicit EngineFolder(int billingType = 3);

    void coverage(int code, double capita = 0, const std::function<void(rt::Record&)>& tweak = {});
    void price(int coverage, const char* module, const char* amount, long code, const char* perKm = "0", int type = 1);
    // An active patient of the centre with a module "A" of type 1, 12 sessions of kind 2 and
    // a first dialysis on the 4th of the billed month, unless `tweak` says otherwise.
    void patient(int coverage, long affiliate, const char* name, const Tweak& tweak = {});
    void discharge(int coverage, long affiliate, long date, int billedInMonth);
    // A module's trip: its distance and the cap on it (0: none); as a patient tweak too.
    static void km(rt::Record& module, int distance, int cap = 0);
    static Tweak km(int distance, int cap = 0);
    // A module that bills the km only.
    static void onlyKm(rt::Record& patient, rt::Record& module);
    // Changes the row of a coverage added before.
    void changeCoverage(int code, const std::function<void(rt::Record&)>& tweak);
    // The coverage's own voucher counter ("Numerador Cobertura: N") at `value`.
    void coverageCounter(int coverage, long value);
    // That counter's row, its description and number; `none` when there is no row.
    std::string coverageCounterRow(int coverage, const std::string& none);
    void tick(int coverage, long affiliate, long period, int centre = kCentre);
    // The patient's session sheet: the dialysis weekdays (Sunday first) and the sworn transport.
    void sheet(int coverage, long affiliate, const char* weekdays = "0101010", int transport = 0);

    // Runs the engine for the coverage and period; false when the run ended the window.
    bool run(const char* engine, int coverage, long period, int presentation = 0);

    std::vector<Line> lines(long code) const;
    std::vector<Header> headers() const;
    std::vector<std::string> texts() const;
    // The messages shown since `from` messages had been.
    std::vector<std::string> textsSince(size_t from) const;
    // The lines of the newest invoice; none when the run added no header.
    std::vector<Line> lastLines() const;
    // Every header of the folder in code order with its lines in key order, then the
    // messages shown, one per line: what an expected text holds.
    std::string invoiceText() const;
    // Compares invoiceText() with the text in `expected` (a path under tests/factura).
    void expectText(const std::string& expected) const;
    long counter() const;
    // The affiliates the run recorded in PacUnicos, in key order (counted or not).
    std::vector<long> recordedPatients() const;
    // Gives every header a voucher number, as the header form does before the next run.
    void numberInvoices();
    // Every row of the invoice files and the counter, to compare before and after a run.
    std::vector<std::string> snapshot() const;

    // A write failure forced on the nth write of a file, and the message the run ends with.
    struct ForcedFailure {
        const char* file;
        int nth;
        std::string message;
    };
    // Runs `failingRun` once per forced failure: each must fail with its message and leave
    // the invoice files and the counter as they were.
    void expectEachFailureLeavesTheFolder(const std::vector<ForcedFailure>& failures,
                                          const std::function<bool(const ForcedFailure&)>& failingRun);

    factura::RunVariables vars;
    ScriptedWindows windows;
    long period = 0;

private:
    int billingType_;
};

std::string money(const char* text);

// The dialysis price list the coverage tests share, each figure its own so that an amount
// shows where it comes from: module range 8..13, session 400, acute 100, special 600 and
// 700, AVT 2000, VAT 21 %, DPCA 3000, DPA 3500, catheter 800 / 500 / 900, 10 km free,
// 5 a km, 100 a session within the radius, transport billed.
void dialysisPrices(rt::Record& coverage);

}  // namespace testing_support
