#include "factura/types/type10/type10_original.h"

#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type10/transport_routine.h"
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"

namespace factura::type10 {

namespace {
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();
}  // namespace

Type10Original::Type10Original(const char* name) : spec_(EngineSpec::original(name)) {
    spec_.loginMessage = "Error al loguear tablas para facturar...";
    spec_.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
}

void Type10Original::billPatients(RunFrame& frame) {
    frame_ = &frame;
    const RunVariables& v = frame.vars();
    forEachPatient(frame, false, [&] {
        if (isActive(v.centre)) return bill(std::nullopt);
        if (!isDischarged(v.centre)) return;
        // The latest discharge, in the billed month or later, marked to be billed.
        const ExitValues e = readExitValues();
        if (e.any() && e.month >= v.period && e.mark == 1) bill(e);
    });
}

void Type10Original::closeHeader(RunFrame& frame) { capitaIntoHeader(frame); }

void Type10Original::startLine() {
    frame_->startLine();
    rt::Record& l = frame_->lines().rec();
    l.set(FAC1.SESIONES, buf(PAC).getLong(PAC.SESIONES));
    l.set(FAC1.TIPODIALISIS, dialysis());
    checkDpcaOriginal(*frame_);
}

int Type10Original::coverageCode() const { return frame_->vars().coverage; }
long Type10Original::sessions() const { return long(frame_->lines().rec().getLong(FAC1.SESIONES)); }
int Type10Original::dialysis() const { return int(buf(PAC).getLong(PAC.TIPODIALISIS)); }

}  // namespace factura::type10
