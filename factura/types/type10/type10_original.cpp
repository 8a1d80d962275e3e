/*
 * The base of the type-10 engines. billPatients walks the patients and hands each active one to
 * the subclass's bill without exit values, and each qualifying discharged one with them. The
 * helpers read the current PAC, PAC3 and MUT buffers and the line. frame_ is set only in
 * billPatients, so every helper that goes through it must run inside that walk. startLine must
 * come first in each bill, since sessions(), dialysisFollowedBy and rules7301 read or write the
 * line it starts.
 */
#include "factura/types/type10/type10_original.h"

#include <cctype>

#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type10/transport_routine.h"
#include "factura/run/billing_rules.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type10 {

namespace {
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacModulFile& PAC3 = rec::PacModul();
}  // namespace

rt::Record& line() { return rt::fileOf(FAC1).rec(); }
const rt::Record& module() { return rt::fileOf(PAC3).rec(); }
const rt::Record& price() { return rt::fileOf(rec::Modulos()).rec(); }

// A complement keeps complementOf's messages; an original replaces the login and header messages.
Type10Original::Type10Original(const char* name, bool complement)
    : spec_(complement ? EngineSpec::complementOf(name) : EngineSpec::original(name)) {
    if (complement) return;
    spec_.loginMessage = "Error al loguear tablas para facturar...";
    spec_.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
}

void Type10Original::billPatients(RunFrame& frame) {
    frame_ = &frame;
    const RunVariables& v = frame.vars();
    forEachPatient(frame, complement(), [&] {
        // Active is tested first, so a patient who is both is billed as active; one who is neither
        // is skipped.
        if (isActive(v.centre)) return bill(std::nullopt);
        if (!isDischarged(v.centre)) return;
        // The latest discharge, in the billed month or later; an original bills it only when marked.
        const ExitValues e = readExitValues();
        if (e.any() && e.month >= v.period && (complement() || e.mark == 1)) bill(e);
    });
}

void Type10Original::closeHeader(RunFrame& frame) { capitaIntoHeader(frame); }

void Type10Original::startLine() {
    frame_->startLine();
    rt::Record& l = frame_->lines().rec();
    // Sessions and dialysis type come from the patient before any check. A complement repeating
    // the original then overwrites them from the patient's first original line.
    l.set(FAC1.SESIONES, buf(PAC).getLong(PAC.SESIONES));
    l.set(FAC1.TIPODIALISIS, dialysis());
    if (!complement()) return checkDpcaOriginal(*frame_);
    checkDpca(*frame_, sessions(), 1, "La cantidad de sesiones declaradas es de: ",
              "|Solo se autoriza a declarar 1 (una) sesión...muchas gracias", l.getString(FAC1.NOMBRE));
    if (frame_->vars().mismasSesionesOriginal == 1)
        sessionsOfOriginal(coverageCode(), frame_->vars().centre, frame_->vars().period, OriginalLine::First, true);
}

std::string Type10Original::moduleCodeOf() const {
    const std::string code(rt::clip(module().getString(PAC3.MODULO)));
    // Only a complement normalises, and only codes made of digits and spaces. "01" becomes "1",
    // while "1A" and an original's "01" stay as they are.
    if (!complement() || code.empty()) return code;
    for (char ch : code)
        if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != ' ') return code;
    return std::to_string(std::stol(code));
}

int Type10Original::coverageCode() const { return frame_->vars().coverage; }
// Read from the line, so it reflects startLine and any later change to FAC1.SESIONES.
long Type10Original::sessions() const { return long(frame_->lines().rec().getLong(FAC1.SESIONES)); }
int Type10Original::dialysis() const { return int(buf(PAC).getLong(PAC.TIPODIALISIS)); }

rt::Decimal Type10Original::capita() const { return money(buf(MUT).getReal(MUT.IMPORTECAPITA)); }

rt::Decimal Type10Original::perSession(const rt::Decimal& amount) const {
    // Only a per-session mark of exactly 1 counts: 20 sessions at a session value of 150 gives
    // 3000, and the amount passed in is ignored.
    if (buf(PAC3).getDecimal(PAC3.PORSESION) != rt::Decimal(1)) return amount;
    return money(buf(MUT).getReal(MUT.VALORSESIONH)) * rt::Decimal(sessions());
}

rt::Decimal Type10Original::rules7301(rt::Decimal amount) {
    if (coverageCode() != 7301) return amount;
    // The VAT price is applied after the HIV price, so a patient with both marks ends at sessions
    // × VALORSESIONHT with the VAT mark set.
    if (buf(PAC).getLong(PAC.HIV) == 1) amount = rt::Decimal(sessions()) * money(buf(MUT).getReal(MUT.ADICIONALPROFE));
    if (buf(PAC3).getLong(PAC3.CONIVA) == 1) {
        amount = rt::Decimal(sessions()) * money(buf(MUT).getReal(MUT.VALORSESIONHT));
        frame_->lines().rec().set(FAC1.CRONICOINTERNADO, 1);  // the line's VAT mark
    }
    return amount;
}

void Type10Original::dialysisFollowedBy(int digit) {
    // Dialysis type 1 with digit 4 gives 14.
    frame_->lines().rec().set(FAC1.TIPODIALISIS, dialysis() * 10 + digit);
}

bool Type10Original::withTransport() const { return module().getLong(PAC3.SINTRASLADO) == 0; }

bool Type10Original::hiv7301() const { return coverageCode() == 7301 && buf(PAC).getLong(PAC.HIV) == 1; }

}  // namespace factura::type10
