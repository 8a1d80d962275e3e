/*
 * Shortcuts to the record layouts and current buffers of the invoice-line, patient, patient-module
 * and coverage files, shared by the type-2 procedures. line() and module() return writable
 * buffers, while pac() and mut() return read-only ones. Each returns whatever record was last read
 * into its file.
 */
#pragma once
// The record buffers the type-2 procedures work on.
#include <string>

#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type2 {

inline const rec::FacCueFile& FAC1 = rec::FacCue();
inline const rec::PacientesFile& PAC = rec::Pacientes();
inline const rec::PacModulFile& PAC3 = rec::PacModul();
inline const rec::MutualesFile& MUT = rec::Mutuales();

inline rt::Record& line() { return rt::fileOf(FAC1).rec(); }
inline const rt::Record& pac() { return rt::fileOf(PAC).rec(); }
inline rt::Record& module() { return rt::fileOf(PAC3).rec(); }
inline const rt::Record& mut() { return rt::fileOf(MUT).rec(); }
// A coverage amount, to the cent.
inline rt::Decimal money(rt::Fld f) { return mut().getDecimal(f).rescaled(2); }

}  // namespace factura::type2
