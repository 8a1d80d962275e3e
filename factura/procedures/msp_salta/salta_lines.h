#pragma once
// What every invoice of the Salta Ministry of Public Health (coverage 5701) shares: the
// engine that numbers it with the coverage's own voucher counter, the walk over its active
// and discharged patients, and the routines that write a patient's lines. The month, its
// three separate invoices and the complement pick among them and their variants.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "factura/run/run_frame.h"
#include "runtime/storage/record.h"

namespace factura::msp_salta {

// An invoice of coverage 5701: a stop mark that keeps writing, the voucher, date and invoice
// type taken with the header, the option and the concept of its own.
class SaltaInvoice : public Engine {
public:
    SaltaInvoice(const char* name, bool complement);
    const EngineSpec& spec() const override { return spec_; }
    void closeHeader(RunFrame& frame) override;
    void voucher(RunFrame& frame, long number) override;

protected:
    // FAC:OPCION and FAC:CONCEPTO of the invoice.
    virtual int option(RunFrame& frame) const = 0;
    virtual std::string conceptText(RunFrame& frame) const = 0;

    EngineSpec spec_;
};

// Visits the scanned patients: an active one of the centre with `active`, then any row of
// the centre discharged in the period or later with its month billed with `discharged`.
void forEachSaltaPatient(RunFrame& frame, bool complement, const std::function<void()>& active,
                         const std::function<void()>& discharged);

// How the dialysis lines of a patient are written.
struct SessionRules {
    bool rereadEveryType = true;   // the module read again (the "MODULO" message) for every type, else haemodialysis only
    bool askModuleOrSession = false;  // sessions within the range: the user picks the module or the sessions
    bool writeZero = false;        // the haemodialysis line is written also at 0
    int covidKind = 25;            // FAC1:FACTURA of a haemodialysis patient's COVID-19 line
    bool haemodiafiltration = true;
    bool rereadForDpa = false;     // a DPA patient's module read a third time
    bool practiceCheckAlways = true;  // the missing-practice message also when sessions are not billed
    bool peritonealCovid = true;
    bool stopEndsPeritoneal = true;   // a stopped run writes no DPCA/DPA COVID-19 line
    const char* peritonealCovidFailure = "";
};

// How the transport line of a patient is written.
struct TransportRules {
    bool ownTexts = true;           // FAC1:SESIONES the patient's sessions, FAC1:OTROTEXTO1 "Traslados"
    const char* moduleMissing = nullptr;  // a missing module fails the run with this text
    bool declaredUnlessCapped = false;    // FAC1:AUX9 whenever the distance is billed uncapped
    bool askOnlyWithDistance = false;
    std::optional<long> transportSessions;  // sessions when the module sets none
    bool acuteGetsNone = false;             // an acute patient is asked, but gets no line
    std::set<int> haemodialysis = {2, 6};
    enum class Dpca { Always, WhenBilled, WhenCoverageBills } dpca = Dpca::Always;
    bool marksWithinThreshold = true;     // FAC1:OTROTEXTO2 "1"
    bool anyCoverageIsSalta = false;      // the 5701/5704 prices whatever the coverage
};

// The lines of the patient in Pacientes' buffer, on FacCue's buffer.
class SaltaLines {
public:
    explicit SaltaLines(RunFrame& frame) : f_(frame) {}

    void baseLine(int kind, const char* text);
    void checkDpca();
    bool readModule();  // false, every mark at 0, when the patient has none
    void readModuleOrFail(const char* text);
    bool positive(bool hbsagToo) const;

    // Every session of an HIV- or HBsAg-positive patient on one line of kind 30.
    void positiveLine(const char* text, bool acute, std::string_view failure = "Error al intentar actualizar Factura Cuerpo...");
    // An acute patient's sessions ("PA", with VAT when the module says so) and COVID-19 sessions.
    void acuteSessions(std::string_view failure, bool withError = true);
    void acuteCovid();
    // The acute patient's sessions and COVID-19 sessions of the separate invoice and the complement.
    void acuteLines(std::string_view sessionsFailure, bool withError = true);
    void acute(bool withAvt);
    // The transitory vascular access, with the patient's sessions or the line's.
    void avtLine(bool patientSessions = true);
    void ciLine();
    void avtAndCi(bool patientSessions = true);

    void sessions(const SessionRules& rules);
    void transport(const TransportRules& rules);

    std::string name() const;
    rt::Record& line();
    RunFrame& frame() { return f_; }
    bool marked(rt::Fld field) const;

private:
    void haemodialysis(const SessionRules& rules);
    void peritoneal(const SessionRules& rules, int dialysis);
    void covidLine(int kind, std::string_view failure);

    RunFrame& f_;
};

}  // namespace factura::msp_salta
