#pragma once
// The record buffers the type-4 engines bill from: the line being built, the patient's
// billing module (PacModul) and the coverage (Mutuales), whose REAL amounts are money.
#include "factura/run/billing_rules.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"

namespace factura::type4 {

inline const rec::PacientesFile& PAC = rec::Pacientes();
inline const rec::PacModulFile& PAC3 = rec::PacModul();
inline const rec::FacCueFile& FAC1 = rec::FacCue();
inline const rec::MutualesFile& MUT = rec::Mutuales();

inline rt::Record& line() { return rt::fileOf(FAC1).rec(); }
inline const rt::Record& module() { return rt::fileOf(PAC3).rec(); }
inline const rt::Record& cover() { return rt::fileOf(MUT).rec(); }
inline rt::Decimal real(rt::Fld f) { return money(cover().getReal(f)); }

}  // namespace factura::type4
