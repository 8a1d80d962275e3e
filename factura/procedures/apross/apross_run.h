#pragma once
// The APROSS runs (coverages 52, 54 and 7305) on the one run frame: a failed step shows its
// message and the run goes on to its last patient, then is rolled back. This base holds
// what the six runs share: the walk, the building blocks that price each line, and the
// header's capita; each run writes its own lines in `active` and `discharged`. The blocks
// are built once and switched by the run's `Differences`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "factura/procedures/apross/apross_prices.h"
#include "factura/run/exit_values.h"
#include "factura/run/run_frame.h"

namespace rt {
class Record;
}

namespace factura::apross {

class AprossRun : public Engine {
public:
    AprossRun(Procedure run, const char* name, bool complement, bool purgesFindings);
    const EngineSpec& spec() const override { return spec_; }
    void billPatients(RunFrame& frame) override;
    void closeHeader(RunFrame& frame) override;

protected:
    virtual void active() = 0;
    virtual void discharged(const ExitValues& exit) = 0;
    // The original modules-and-transport run bills a discharged patient only when his
    // discharge row still bills the month he left.
    virtual bool needsMonthMark() const { return false; }
    // The run's message for a coverage missing at the end; empty: silent.
    virtual std::string finalCoverageMessage() const = 0;

    RunFrame& frame() { return *frame_; }
    Procedure run() const { return run_; }
    bool complement() const { return spec_.complement; }
    int coverage() const;
    bool apross() const { return coverage() == 52 || coverage() == 54; }
    long period() const;
    // The complement repeats the original's sessions (7305 only reaches a plain complement so).
    bool sameAsOriginal() const;

    rt::Record& line();
    std::string name() const;  // the line's name, clipped
    long sessions() const;     // FAC1:SESIONES
    int dialysis() const;      // FAC1:TIPODIALISIS
    int patientType() const;   // PAC:TIPOPACIENTE
    // The patient's module marks: no module or session line, no transport line.
    bool noModuleLine() const;
    bool noTransportLine() const;

    // A patient's line: cleared, with his identity and the line kind.
    void startPatient(int kind);
    // The DPCA limit: the question of the active patients, the plain refusal otherwise.
    void dpcaQuestion();
    void dpcaRefusal();
    // The module or session question; none when closed without either.
    std::optional<Form> formQuestion();
    // The centre bills with the coverage's second capita.
    bool secondCapita() const;

    // ---- building blocks: each leaves the line's amount in amount_ ------------------------
    void MODULOPACIENTE();
    void IMPORTEPORSESION();
    void IMPORTEPORMODULO();
    void IMPORTEEGRESADO(long sessionsOnLeaving);
    void CAPITAEGRESADO(const ExitValues& exit);
    rt::Decimal CAPITAYTRASLADO();
    rt::Decimal IMPORTETRASLADO();
    rt::Decimal TRASLADOCAPITAPACIENTE();
    // The module step of an active patient: DPCA by module, acute by session, others asked;
    // `beforeName` goes before the name in the message of a question left unanswered.
    void moduleStep(const char* beforeName = nullptr);
    // The amount step of a discharged patient.
    void dischargedAmount(const ExitValues& exit, long sessionsOnLeaving);
    // The extra practice-270320 line of 52 and 54, when the patient has one for the period.
    void extraLine();
    // Transport line fields once an amount is due; `withPractice` its practice code.
    void transportFields(const rt::Decimal& amount, bool withPractice);
    // PAC3:SESIONESTRASLADO read as a number, when above 0.
    std::optional<long> countedTransports() const;

    // The original presentation's lines of the patient, read back for a complement that
    // repeats them: only lines of the period and presentation 1 whose invoice is in force.
    struct OriginalLine {
        std::string clave;
        long sessions = 0;
        std::string text1;
        std::string text2;
        bool transport = false;  // practice 270310 to 270319
        int kind = 0;            // FAC1:OTRONUMAUX1's low byte
        int moduleType = 0;      // FAC1:FACTURA
        std::string module() const { return text1.substr(0, 2); }
    };
    std::vector<OriginalLine> originalLines();

    rt::Decimal amount_;
    bool priced_ = false;  // amount_ holds the line's amount
    long sesionesOriginal_ = 0;
    long sesionesFacturables_ = 0;
    long sesionesTraslado_ = 0;
    std::string moduloOriginal_;
    std::string claveOriginal_;

    int readCoverage();
    bool readPatientModule();
    int readPrice(const std::string& code);
    // The price row of a coverage, code and type; a missing one leaves a cleared record.
    int readPriceOf(int coverage, const std::string& code, int type);
    void stamp(const std::string& text1);
    // The coverage's amounts and the price row in the buffers, for the pure routines.
    AcutePrices currentPrices() const;
    rt::Decimal coverageAmount(rt::Fld field) const;

private:
    std::string moduleCode() const;
    bool lookup52(Pricing pricing);
    ModuleLine moduleLine() const;
    void apply(const LinePrice& price);
    void capita7305();
    std::optional<rt::Decimal> capitaPrice();
    // The authorisation date against the period: messages, the question, the run's mark.
    void authorise(const Authorisation& a, bool transportWording, std::string_view questionEnd);
    void missingModuleQuestion();
    rt::Decimal IMPORTETRASLADOCAPITA();

    EngineSpec spec_;
    Procedure run_;
    bool purges_;
    RunFrame* frame_ = nullptr;
};

}  // namespace factura::apross
