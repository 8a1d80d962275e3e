#include "factura/admin/centre_copy.h"

#include <string>
#include <vector>

#include "factura/admin/centre_purge.h"
#include "records/centros.h"
#include "records/ecografia.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace {

// A clinical file: its patient key and the identity fields, centre last.
struct Clinical {
    const rt::FileDef* file;
    rt::Key key;
    rt::Fld coverage, affiliate, letter, centre;
};

std::vector<Clinical> clinicalFiles() {
    const auto& PAC1 = rec::PacLab();
    const auto& PAC2 = rec::PacRelevamientos();
    const auto& HCL = rec::HClinicas();
    const auto& AMB = rec::InfAmb();
    const auto& INF = rec::InfSico();
    const auto& ECO = rec::Ecografia();
    return {
        {&PAC1, PAC1.KeyAfiliadoMutual, PAC1.CODIGOMUTUAL, PAC1.NROAFILIADO, PAC1.LETRA, PAC1.CODIGOCENTRO},
        {&PAC2, PAC2.KeyMutualAfiliado, PAC2.CODIGOMUTUAL, PAC2.NROAFILIADO, PAC2.LETRA, PAC2.CODIGOCENTRO},
        {&HCL, HCL.KeyCodigo, HCL.CODIGOMUTUAL, HCL.NROAFILIADO, HCL.LETRA, HCL.CODCENTRO},
        {&AMB, AMB.KeyCodigo, AMB.CODIGOMUTUAL, AMB.NROAFILIADO, AMB.LETRA, AMB.CODIGOCENTRO},
        {&INF, INF.KeyCodigo, INF.CODIGOMUTUAL, INF.NROAFILIADO, INF.LETRA, INF.CODIGOCENTRO},
        {&ECO, ECO.KeyCod, ECO.CODIGOMUTUAL, ECO.NROAFILIADO, ECO.LETRA, ECO.CODIGOCENTRO},
    };
}

std::string centreName(short code, bool& found) {
    const auto& CEN = rec::Centros();
    rt::FileCursor c(rt::fileOf(CEN));
    c.rec().clear();
    c.rec().set(CEN.CODIGOCENTRO, code);
    found = c.get(CEN.KeyCodigo) == 0;
    return found ? std::string(rt::clip(c.rec().getString(CEN.NOMBREEST))) : std::string();
}

bool failed(const std::string& text) {
    rt::message(text + std::to_string(rt::errorCode()));
    rt::beep();
    return false;
}

// The patient in `source` (a Pacientes record) written to the target centre with its
// clinical records; false after the message.
bool copyPatient(const rt::Record& source, short target) {
    const auto& PAC = rec::Pacientes();
    rt::DataFile& patients = rt::fileOf(PAC);
    rt::FileCursor t(patients);
    t.rec() = source;
    t.rec().set(PAC.CODIGOCENTRO, target);
    if (t.get(PAC.KeyMutualAfi) == 0) {
        t.rec() = source;
        t.rec().set(PAC.CODIGOCENTRO, target);
        if (t.put() != 0) return failed("Error al Sobreescribir pacientes...");
    } else {
        t.rec() = source;
        t.rec().set(PAC.CODIGOCENTRO, target);
        rt::FileCursor byCuit(patients);
        byCuit.rec() = t.rec();
        if (byCuit.get(PAC.KeyMutualCuilCentro) != 0 && t.add() != 0) return failed("Error al actualizar pacientes...");
    }
    for (const Clinical& c : clinicalFiles()) {
        rt::DataFile& f = rt::fileOf(*c.file);
        rt::FileCursor rows(f);
        rows.rec().clear();
        rows.rec().setFrom(c.coverage, source, PAC.CODIGOMUTUAL);
        rows.rec().setFrom(c.affiliate, source, PAC.NROAFILIADO);
        rows.rec().setFrom(c.letter, source, PAC.LETRA);
        rows.rec().setFrom(c.centre, source, PAC.CODIGOCENTRO);
        const rt::Record from = rows.rec();
        rows.setFromRecord(c.key);
        std::vector<rt::Record> found;
        while (rows.next() == 0 && rows.rec().sameValue(c.coverage, from, c.coverage) &&
               rows.rec().sameValue(c.affiliate, from, c.affiliate) && rows.rec().sameValue(c.letter, from, c.letter) &&
               rows.rec().sameValue(c.centre, from, c.centre))
            found.push_back(rows.rec());
        for (const rt::Record& r : found) {
            rt::FileCursor add(f);
            add.rec() = r;
            add.rec().set(c.centre, target);
            if (add.add() != 0) return failed("Error al copiar " + f.name() + "...");
        }
    }
    return true;
}

}  // namespace

long copyCentre(short source, short target, const Typed& typed, const Backup& backup,
                const std::function<void(long)>& progress) {
    if (source == 0) return rt::message("Ingrese Centro Desde..."), -1;
    if (target == 0) return rt::message("Ingrese Centro Hasta..."), -1;
    if (source == target) return rt::message(kSameCentre), -1;
    const auto& PAC = rec::Pacientes();
    sh::OpenFiles open{&rt::fileOf(rec::Centros()), &rt::fileOf(PAC)};
    std::vector<rt::DataFile*> files{&rt::fileOf(PAC)};
    for (const Clinical& c : clinicalFiles()) files.push_back(&open.take(rt::fileOf(*c.file)));
    bool found = false;
    const std::string from = centreName(source, found);
    if (!found) return rt::message("Error al localizar Centro Desde ..."), -1;
    const std::string to = centreName(target, found);
    if (!found) return rt::message("Error al localizar Centro Hasta ..."), -1;
    rt::beep();
    if (!typed || typed("A continuación se comenzará con el traslado de datos del |CENTRO:          " + from +
                        "|Hasta el CENTRO: " + to + "||Desea Continuar ?") != kConfirmWord)
        return -1;
    if (!backup || !backup()) return rt::message(kNoBackup), -1;

    rt::UnitOfWork unit;
    if (unit.start(1, files) != 0) return rt::message("Error al Loguear Tablas..."), -1;
    // The source's active patients, read before the copy adds rows to the same file.
    std::vector<rt::Record> active;
    rt::FileCursor c(rt::fileOf(PAC));
    c.rec().clear();
    c.rec().set(PAC.CODIGOCENTRO, source);
    c.setFromRecord(PAC.KeyCentro);
    while (c.next() == 0 && c.rec().getLong(PAC.CODIGOCENTRO) == source)
        if (c.rec().getLong(PAC.ESTADO) == 1) active.push_back(c.rec());
    long copied = 0;
    for (const rt::Record& p : active) {
        if (!copyPatient(p, target)) return -1;  // the unit rolls every row back
        ++copied;
        if (progress) progress(copied);
    }
    if (unit.commit() != 0) return failed("Error al Loguear Tablas..."), -1;
    return copied;
}

}  // namespace factura::admin
