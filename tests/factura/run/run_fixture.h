#pragma once
// A billing folder with what a run reads (coverages, update log, patients) and a tiny
// engine that bills the lines it is given.
#include <optional>
#include <string>
#include <vector>

#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_windows.h"
#include "factura/support/billing_folder.h"
#include "records/actual.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace testing_support {

// One line the test engine writes: the patient's affiliate number and the amount.
struct TestLine {
    long affiliate;
    const char* amount;
};

class LinesEngine : public factura::Engine {
public:
    explicit LinesEngine(std::vector<TestLine> lines,
                         factura::EngineSpec spec = factura::EngineSpec::original("TESTENGINE"))
        : spec_(std::move(spec)), lines_(std::move(lines)) {}
    const factura::EngineSpec& spec() const override { return spec_; }
    void billPatients(factura::RunFrame& frame) override;

private:
    factura::EngineSpec spec_;
    std::vector<TestLine> lines_;
};

// The billing window as the drivers see it: every call is logged by name, and the choice
// windows answer what the test set.
class RecordingWindows : public factura::RunWindows {
public:
    std::vector<std::string> calls;
    int complementChosen = 1;  // CARGACOMPLEMENTOS: accepted, with complement number + 1 below
    int complementPresentation = 0;
    // CARGACOMPLEMENTOS ticks a patient (affiliate 1) of the run's coverage, centre and
    // period, as a clerk would before billing a complement.
    bool ticksAPatient = false;
    int fundConfirmed = 0;  // WINFAMB
    int opcionFacturar = 1;
    long svi = 0;

    void WINCOMPGENERADO() override { calls.push_back("WINCOMPGENERADO"); }
    void WINPACIENTESBAJA() override { calls.push_back("WINPACIENTESBAJA"); }
    void INFOBAJA() override { calls.push_back("INFOBAJA"); }
    void MUESTRAMENSAJEDIRECCION() override { calls.push_back("MUESTRAMENSAJEDIRECCION"); }
    void WINAVISO5254() override { calls.push_back("WINAVISO5254"); }
    void WINTRASLADOSPROFE() override { calls.push_back("WINTRASLADOSPROFE"); }
    void WINNOOLVIDAR() override { calls.push_back("WINNOOLVIDAR"); }
    void WINFACTURAGENERADO() override { calls.push_back("WINFACTURAGENERADO"); }
    void INFORMESSVI() override { calls.push_back("INFORMESSVI"); }
    void WINSINOBSERVACIONES() override { calls.push_back("WINSINOBSERVACIONES"); }
    void WINFACTURANDO(const std::string& text) override { calls.push_back("WINFACTURANDO " + text); }
    long sviFindings() override { return svi; }
    void CARGACOMPLEMENTOS(factura::RunVariables& vars, long, int, int number) override;
    void WINFAMB(factura::RunVariables& vars) override;
    void WINDECIDEFACTURAR(factura::RunVariables& vars) override;
    void WINDECIDEFACTURARP(factura::RunVariables& vars) override;
    void refresh() override { calls.push_back("refresh"); }
    void releeSeleccion() override { calls.push_back("releeSeleccion"); }
    void focusPeriod() override { calls.push_back("focusPeriod"); }
    void focusPresentation() override { calls.push_back("focusPresentation"); }
    void presentationsReset() override { calls.push_back("presentationsReset"); }
    void filterUnnumbered() override { calls.push_back("filterUnnumbered"); }
    void startComplement() override { calls.push_back("startComplement"); }
};

// A header already in the folder; its voucher is its code unless given.
struct Invoice {
    int code;
    int centre = 12;
    int coverage = 27;
    long period = rt::date(2024, 11, 1);
    int presentation = 1;
    int state = 1;
    std::optional<std::string> voucher = std::nullopt;
    int type = 0;
};

class RunFolder : public BillingFolder {
public:
    RunFolder();

    void invoice(const Invoice& i);
    void coverage(int code, int billingType, const std::string& text = {});  // added or replaced
    std::optional<long long> counterValue();
    void update(long number);  // an Actual row
    long long headers();
    long long linesOnDisk();
    long long scratchRows();
    // The header of an invoice code into FactCab's buffer; false when missing.
    bool readHeader(long code);
    std::vector<std::string> texts();  // the messages shown, in order

    factura::RunVariables vars;
    RecordingWindows windows;
    factura::EngineRegistry engines;
    // Today for the drivers: the 20th of the period's month.
    factura::RunContext context{vars, windows, engines, rt::date(2024, 11, 20)};
    // Registers each name as a routine that logs itself among the window's calls.
    void loggedEngines(std::initializer_list<const char*> names);
};

}  // namespace testing_support
