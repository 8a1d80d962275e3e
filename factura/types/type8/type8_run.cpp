#include "factura/types/type8/type8_run.h"

#include "factura/run/billing_rules.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/run/run_frame.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type8 {

namespace {
const rec::FacCueFile& AFC = rec::AliasFacCue();
}  // namespace

Type8Run::Type8Run(RunFrame& frame, bool complement)
    : f_(frame), complement_(complement), option_(complement ? frame.vars().opcion : 0) {}

int Type8Run::coverage() const { return f_.vars().coverage; }
std::string Type8Run::name() const { return std::string(rt::clip(buf(FAC1).getString(FAC1.NOMBRE))); }
rt::Decimal Type8Run::price(rt::Fld field) const { return money(buf(MUT).getReal(field)); }
long Type8Run::sessions() const { return long(buf(FAC1).getLong(FAC1.SESIONES)); }
bool Type8Run::marked(rt::Fld field) const { return buf(PAC3).getLong(field) == 1; }

rt::Decimal Type8Run::withVat(const rt::Decimal& amount) const {
    return marked(PAC3.CONIVA) ? withPercent(amount, price(MUT.IMPORTE3)) : amount;
}

bool Type8Run::write(const rt::Decimal& amount, const char* failure) {
    const int before = f_.linesWritten();
    f_.writeLine(amount, failure);
    lastWriteFailed_ = f_.linesWritten() == before;
    if (!lastWriteFailed_) billed_ = lineMark_ = true;
    return !lastWriteFailed_;
}

void Type8Run::activePatient() {
    billed_ = lineMark_ = lastWriteFailed_ = false;
    sessionTotal_ = 0;
    baseLine(true);
    CONTROLESTIPO8();
    transportSessions_ = sessions();
    if (complement_) originalSessions();
    patientLines(true);
}

void Type8Run::dischargedPatient() {
    const RunVariables& v = f_.vars();
    if (!isDischarged(v.centre)) return;
    const Discharge d = lastDischarge();
    const bool billable = complement_ ? d.month > v.period || (d.month == v.period && d.billedInMonth != 0)
                                      : d.month != 0 && d.month >= v.period && d.billedInMonth == 1;
    if (!billable) return;
    billed_ = lineMark_ = lastWriteFailed_ = false;
    sessionTotal_ = 0;
    baseLine(false);
    CONTROLESTIPO8();
    if (!complement_) f_.LOCALIZACOBERTURA();
    transportSessions_ = sessions();
    if (complement_) originalSessions();
    patientLines(false);
}

void Type8Run::patientLines(bool active) {
    if (buf(FAC1).getLong(FAC1.TIPOPACIENTE) == 3) {
        AGUDOTIPO8();
    } else {
        SESIONESTIPO8();
        TRATAMIENTOTIPO8();
    }
    // Coverage 41 bills its active patients' transport whatever its lines did before.
    const bool coverage41 = active && coverage() == 41;
    if (coverage41 || !lastWriteFailed_) {
        TRASLADOSTIPO8();
    } else if (complement_) {
        return;  // the failed write failed the run: nothing more of this patient
    }
    if (!complement_ || (!coverage41 && (option_ == 1 || option_ == 2))) ADICIONALESTIPO8();
    count(!complement_ && !coverage41);
}

// The original counts every patient it reaches here but coverage 41's, which it counts by
// their lines; the complement counts the patients its steps marked.
void Type8Run::count(bool alwaysCounted) {
    if (alwaysCounted || (complement_ ? lineMark_ : billed_))
        f_.AGREGAPACUNICO();
    else if (!complement_)
        f_.AGREGAPACUNICO2();
}

// The original presentation's sessions: its session lines give the dialysis sessions, its
// transport lines the transport sessions; the last of each kind wins.
void Type8Run::originalSessions() {
    const RunVariables& v = f_.vars();
    if (v.mismasSesionesOriginal != 1) return;
    forEachOriginalLine(v.coverage, v.centre, v.period, [&](const rt::Record& l) {
        const long kind = long(l.getLong(AFC.FACTURA));
        if (kind == 0 || kind == 6) buf(FAC1).setFrom(FAC1.SESIONES, l, AFC.SESIONES);
        if (kind == 3 || kind == 4) transportSessions_ = long(l.getLong(AFC.SESIONES));
        return true;
    });
    rt::clearError();
}

}  // namespace factura::type8
