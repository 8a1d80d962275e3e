#pragma once
// One run of a type-8 coverage (5704, 25, 41, 7304 and the rest by the general rules): the
// state its steps share and the steps themselves, each over the line buffer the patient's
// base line left. The original bills every kind of line; a complement only what its option
// allows (1 everything, 2 all but transport, 3 transport only).
#include <string>

#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/decl.h"
#include "runtime/values/decimal.h"

namespace factura {
class RunFrame;
}

namespace factura::type8 {

inline constexpr int kIncluirSalud = 5704;

// The files the steps read and fill.
inline const rec::FacCueFile& FAC1 = rec::FacCue();
inline const rec::PacientesFile& PAC = rec::Pacientes();
inline const rec::PacModulFile& PAC3 = rec::PacModul();
inline const rec::MutualesFile& MUT = rec::Mutuales();

class Type8Run {
public:
    Type8Run(RunFrame& frame, bool complement);

    // The steps of one patient record, in the order the run takes them.
    void activePatient();
    void dischargedPatient();

    // A coverage-5704 invoice whose transport was billed gets a second voucher.
    bool secondVoucher() const { return secondVoucher_; }

private:
    // The base line and the checks of the patient in Pacientes' buffer (CONTROLESTIPO8).
    void baseLine(bool active);
    void CONTROLESTIPO8();

    // The line steps.
    void SESIONESTIPO8();
    void TRATAMIENTOTIPO8();
    void AGUDOTIPO8();
    void ADICIONALESTIPO8();
    void TRASLADOSTIPO8();

    bool modules() const { return option_ != 3; }     // session, treatment, acute, additional
    bool transports() const { return option_ != 2; }  // transport
    int coverage() const;
    std::string name() const;
    rt::Decimal price(rt::Fld field) const;
    long sessions() const;  // FAC1:SESIONES
    bool marked(rt::Fld field) const;  // a module flag at 1
    // "With VAT": price x quantity, plus its percentage when the module bills VAT.
    rt::Decimal withVat(const rt::Decimal& amount) const;

    // Writes the line with `amount` and marks the patient billed; false when it failed.
    bool write(const rt::Decimal& amount, const char* failure);
    // The patient's original sessions when the complement repeats them.
    void originalSessions();
    void coverage41Questions();
    bool confirmed(const std::string& text);
    std::string dialysisRefused() const;
    void haemodialysisAmount();
    void peritonealAmounts(int dialysis);
    void count(bool alwaysCounted);
    void patientLines(bool active);

    RunFrame& f_;
    bool complement_;
    int option_;
    long transportSessions_ = 0;
    bool secondVoucher_ = false;
    rt::Decimal amount_;     // the session line's amount the session step leaves
    rt::Decimal items_[4];   // DPCA/DPA treatment, catheter placement, extraction, re-placement
    long sessionTotal_ = 0;  // 5704: the month's sessions with the chronic-inpatient ones
    bool billed_ = false;    // a line of the patient (the original counts by it)
    bool lineMark_ = false;  // the complement's mark: a line, or a step that stands for one
    bool lastWriteFailed_ = false;
};

}  // namespace factura::type8
