/*
 * Helpers that the export steps share for rows keyed by patient. They set a patient's identity
 * into the first parts of a key and compare a record against it, look up history rows by period
 * and then patient, and write a row over or add it after refusing values that overflow. They also
 * resolve fields by byte offset, read the patient record and list the live files. Keys are reached
 * through their declared parts' slots rather than named fields, so one helper serves every file
 * whose key begins with the same parts.
 */
#include "factura/exports/patient_rows.h"

#include "factura/exports/staging.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/control_pos55.h"
#include "records/datos_dialisis.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/lab_mov_centros.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pac_mov.h"
#include "records/pac_relevamientos.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "records/provlab.h"
#include "records/record_layout.h"
#include "records/releva_mov_centros.h"
#include "records/svi_traditum.h"
#include "runtime/storage/storage.h"

namespace factura::exports {

using rt::Fld;

// Only the coverage numbers 27 and 2728 count as PAMI.
bool pami(long coverage) { return coverage == 27 || coverage == 2728; }

// Parts 0 to 3 of the key's declaration take coverage, affiliate, letter and centre, each as
// element 1 of its slot. The key must therefore have at least four parts in that order.
void setIdentity(rt::Record& r, rt::Key key, const Identity& id) {
    const auto& parts = r.decl().key(key).parts;
    r.set(Fld{parts[0].slot, 1}, (long long)id.coverage);
    r.set(Fld{parts[1].slot, 1}, id.affiliate);
    r.set(Fld{parts[2].slot, 1}, id.letter);
    r.set(Fld{parts[3].slot, 1}, (long long)id.centre);
}

// A history key: the period, then the patient.
bool getByPeriodAndPatient(rt::FileCursor& row, rt::Key key, long period, const Identity& id) {
    // The record is cleared first so no field from an earlier read leaks into the lookup. The
    // period goes in part 0 and the identity shifts one place to parts 1 to 4. A return of 0 from
    // get means found.
    const auto& parts = row.rec().decl().key(key).parts;
    row.rec().clear();
    row.rec().set(Fld{parts[0].slot, 1}, period);
    row.rec().set(Fld{parts[1].slot, 1}, (long long)id.coverage);
    row.rec().set(Fld{parts[2].slot, 1}, id.affiliate);
    row.rec().set(Fld{parts[3].slot, 1}, id.letter);
    row.rec().set(Fld{parts[4].slot, 1}, (long long)id.centre);
    return row.get(key) == 0;
}

bool sameIdentity(const rt::Record& r, rt::Key key, const Identity& id) {
    const auto& parts = r.decl().key(key).parts;
    // Coverage, affiliate and centre must match exactly; the letter is compared through
    // rt::compareText.
    return r.getLong(Fld{parts[0].slot, 1}) == id.coverage &&
           r.getDecimal(Fld{parts[1].slot, 1}) == id.affiliate &&
           rt::compareText(r.getString(Fld{parts[2].slot, 1}), id.letter) == 0 &&
           r.getLong(Fld{parts[3].slot, 1}) == id.centre;
}


// The last export of a period wins: a row found is written over, else added.
void writeOver(rt::FileCursor& row, bool found, const std::string& text) {
    // A missing row goes to addRow with the same message. A found one is checked for an
    // overflowing field first, and the failure names the file and field, for example "... (valor
    // fuera de rango en FILE:FIELD)".
    if (!found) return addRow(row, text);
    if (auto field = overflowingField(row.rec()); !field.empty())
        throw ExportFailure(text + " (valor fuera de rango en " + row.rec().decl().name + ":" + field + ")");
    check(row.put(), text);
}

Fld at(const rt::FileDef& def, int offset) {
    const Fld f = rec::fieldAt(def.decl(), offset);
    // An offset with no field is a std::logic_error, a layout fault, and not an ExportFailure a
    // window would show.
    if (!f.valid()) throw std::logic_error(def.name() + ": no field at " + std::to_string(offset));
    return f;
}

std::string digits(long long n) { return std::to_string(n); }

// The patient of `id`, read into `into`; false (cleared) when missing.
bool readPatient(const Identity& id, rt::Record& into) {
    const auto& P = rec::Pacientes();
    rt::FileCursor c(rt::fileOf(P));
    setIdentity(c.rec(), P.KeyMutualAfi, id);
    const bool found = c.get(P.KeyMutualAfi) == 0;
    // Values are copied only on a hit; on a miss `into` is cleared, so a caller never sees a stale
    // patient.
    if (found) into.copyValues(c.rec());
    else into.clear();
    return found;
}


std::vector<rt::DataFile*> liveFiles() {
    std::vector<rt::DataFile*> f;
    // The files in this list's order, each resolved through rt::fileOf.
    for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{
             &rec::Centros(), &rec::Ciudad(), &rec::ControlPos55(), &rec::DatosDialisis(), &rec::Ecografia(),
             &rec::Egresos(), &rec::Etiologias(), &rec::FacCue(), &rec::FactCab(), &rec::HClinicas(),
             &rec::InfAmb(), &rec::InfSico(), &rec::LabMovCentros(), &rec::Mutuales(), &rec::Numerador(),
             &rec::ProvLab(), &rec::PacLab(), &rec::PacModul(), &rec::PacMov(), &rec::PacRelevamientos(),
             &rec::PacSesiones(), &rec::PacSesionesMov(), &rec::Pacientes(), &rec::Profesionales(),
             &rec::Provincias(), &rec::RelevaMovCentros(), &rec::SviTraditum()})
        f.push_back(&rt::fileOf(*d));
    return f;
}

}  // namespace factura::exports
