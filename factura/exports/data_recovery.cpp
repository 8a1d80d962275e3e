/*
 * Restores the ticked sets of an export archive into the live files. The archive is extracted into
 * a private ExtractFolder under the target. Each ticked set whose member is present is checked and
 * opened before any write. Then one unit of work over all ticked live files adds the rows in
 * batches, set by set in the order of sets(). Any Stop rolls everything back, and added is empty
 * whenever done is false.
 */
#include "factura/exports/data_recovery.h"

#include <cctype>
#include <memory>
#include <vector>

#include "factura/exports/archive_rows.h"
#include "factura/exports/export_archive.h"
#include "factura/exports/staging.h"
#include "records/ciudad.h"
#include "records/globals.h"
#include "records/temp_copies.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace factura::exports {

namespace fs = std::filesystem;

namespace {

// One set as the process restores it: its tick, the copy and the live file, the member
// it travels as, the window's step text and the live field that names the centre (none:
// a table every centre shares).
struct Set {
    RecoveryTick tick;
    const rt::FileDef* temp;
    const rt::FileDef* live;
    const char* member;
    const char* step;
    rt::Fld centre;
};

// The invoice header set comes before its lines, because each line's header is looked up in the
// live FactCab during the same run. Both entries share TickFacturacion, so one tick restores both.
std::vector<Set> sets() {
    const auto& AMB = rec::InfAmb();
    const auto& PAC1 = rec::PacLab();
    const auto& PAC = rec::Pacientes();
    const auto& ECO = rec::Ecografia();
    const auto& EGR = rec::Egresos();
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    const auto& HCL = rec::HClinicas();
    const auto& INF = rec::InfSico();
    const auto& PAC2 = rec::PacRelevamientos();
    return {
        {TickInfAmb, &rec::TEMPInfAmb(), &AMB, "TEMPIA.TPS", "Recuperando Informes Ambientales", AMB.CODIGOCENTRO},
        {TickLaboratorios, &rec::TEMLab(), &PAC1, "TEMLAB.TPS", "Recuperando Informes de Laboratorio", PAC1.CODIGOCENTRO},
        {TickPacientes, &rec::TEMPacientes(), &PAC, "TEMPAC.TPS", "Recuperando Información de Pacientes", PAC.CODIGOCENTRO},
        {TickCiudades, &rec::TEMPCiudad(), &rec::Ciudad(), "TEMPCIUD.TPS", "Recuperando Ciudades", {}},
        {TickEcografias, &rec::TEMPEcografia(), &ECO, "TEMPECOS.TPS", "Recuperando Informes de Ecografía", ECO.CODIGOCENTRO},
        {TickEgresos, &rec::TEMPEgresos(), &EGR, "TEMPEGRE.TPS", "Recuperando Información de Egresos-ReIngresos",
         EGR.CODIGOCENTRO},
        {TickFacturacion, &rec::TEMPFactCab(), &FAC, "TFACCAB.TPS", "Recuperando Cabezal de Facturación", FAC.CENTRO},
        {TickFacturacion, &rec::TEMPFacCue(), &FAC1, "TEMPFCUE.TPS", "Recuperando Cuerpo de Facturacion", FAC1.CENTRO},
        {TickHClinicas, &rec::TEMPHClinicas(), &HCL, "TEMPHC.TPS", "Recuperando Historias Clínicas", HCL.CODCENTRO},
        {TickInfSico, &rec::TEMPInfSico(), &INF, "TEMPIS.TPS", "Recuperando Informes Psicológicos", INF.CODIGOCENTRO},
        {TickProfesionales, &rec::TEMPProfes(), &rec::Profesionales(), "TEMPPROF.TPS",
         "Recuperando Información de Profesionales", {}},
        {TickRelevamientos, &rec::TEMPReleva(), &PAC2, "TEMPRL.TPS", "Recuperando Relevamientos Generales del Pacientes",
         PAC2.CODIGOCENTRO},
    };
}

// Found member names are upper-cased so that they match the upper-case member names of sets()
// whatever case the archive used.
std::string upper(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A stop that undoes the run: its message with the runtime's code when asked for.
struct Stop {
    std::string text;
    bool closes = false;
};

}  // namespace

const char* recoveryTickCaption(RecoveryTick tick) {
    static const char* const captions[kRecoveryTicks] = {" Informe Ambiental",
                                                          "Historias Clinicas",
                                                          " Laboratorios",
                                                          " Informes Psicológicos",
                                                          " Pacientes",
                                                          " Mutuales",
                                                          " Ciudades",
                                                          " Profesionales",
                                                          "Ecografias",
                                                          "Relevamiento Condiciones Generales del Paciente",
                                                          " Egresos",
                                                          " Facturación"};
    // The tick indexes the table directly, so it must be below kRecoveryTicks.
    return captions[tick];
}

RecoveryResult recoverFromArchive(const fs::path& archive, const fs::path& target,
                                  const std::array<bool, kRecoveryTicks>& ticks, const RecoveryProgress& progress) {
    RecoveryResult result;
    std::error_code ec;
    if (archive.empty() || !fs::exists(archive, ec)) {
        rt::message("La carpeta o archivo especificado NO existe...");
        return result;
    }
    if (target.empty() || !fs::is_directory(target, ec)) {
        rt::message("La carpeta destino no existe...");
        return result;
    }
    // Read into a folder of this run only: the data folder's files are never replaced
    // by what an archive holds.
    ExtractFolder folder(target);
    std::vector<std::string> found;
    // A folder that could not be made becomes a failed read result here, so the single check below
    // reports both cases.
    const auto read = folder.made() ? readArchive(archive, folder.path(), invoiceMembers(true), found)
                                    : ArchiveResult{false, "No se pudo crear la carpeta de lectura en " + target.string()};
    if (!read) {
        rt::message("El archivo de exportación no se procesó: " + read.error);
        return result;
    }
    std::map<std::string, fs::path> members;
    for (const auto& name : found) members[upper(name)] = folder.path() / name;

    // The ticked sets' values checked and their files opened before anything is written;
    // their rows are read a batch at a time inside the unit of work.
    const std::vector<Set> all = sets();
    std::vector<std::unique_ptr<MemberRows>> rows(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (!ticks[all[i].tick]) continue;
        const auto it = members.find(all[i].member);
        if (it == members.end()) continue;  // not in this archive: nothing to restore
        const auto refusal = memberRefusal(*all[i].temp, it->second, all[i].member);
        // The reader is made even when refused, so why() exists for the message. Short-circuiting
        // means open is never tried on a refused file.
        rows[i] = std::make_unique<MemberRows>(*all[i].temp, it->second);
        if (refusal || !rows[i]->open()) {
            rt::message("El archivo de exportación no se procesó: " + archive.string() + ": " +
                        (refusal ? *refusal : std::string(all[i].member) + ": " + rows[i]->why()));
            // This return comes before the unit starts, so no live file has been touched; readers
            // opened so far close as the vector is destroyed.
            return result;
        }
    }
    // The warning the clerk has always had here; the rows still go in one transaction.
    rt::message(kRecoveryWarning);

    sh::OpenFiles open;
    std::vector<rt::DataFile*> files;
    for (size_t i = 0; i < all.size(); ++i)
        if (ticks[all[i].tick]) files.push_back(&open.take(rt::fileOf(*all[i].live)));
    rt::UnitOfWork unit;
    // With nothing ticked, no unit is started and the commit below is skipped too.
    if (!files.empty() && unit.start(1, files) != 0) {
        rt::message("Error al Loguear Tablas...." + std::to_string(rt::errorCode()));
        return result;
    }
    const short centre = GLO::Cuenta;
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    const auto& HCL = rec::HClinicas();
    // One row of a set into its live file, or passed over.
    const auto restore = [&](const Set& s, rt::FileCursor& out, const rt::Record& row) {
        const std::string name = s.live->name();
        if (progress.row) progress.row();
        // Example: with centre 4, a Pacientes row whose CODIGOCENTRO is 7 counts as skipped under
        // the live file's name and is not written.
        if (s.centre.valid() && row.getLong(s.centre) != centre) {
            ++result.skipped[name];
            return;
        }
        out.rec().clear();
        copySlots(out.rec(), row);
        // The clinical history carries its first text only.
        if (s.live == &HCL) keepFirstHistoryText(out.rec());
        // A value that does not fit its live field stops the run and undoes every set.
        if (const auto field = overflowingField(out.rec()); !field.empty())
            throw Stop{"Valor fuera de rango en " + name + ":" + field + " ... ABORTANDO"};
        // A line whose invoice code has no header in the live FactCab stops the run. The order of
        // sets() restores the headers before the lines.
        if (s.live == &FAC1) {
            rt::FileCursor header(rt::fileOf(FAC));
            header.rec().clear();
            header.rec().set(FAC.CODIGO, out.rec().getLong(FAC1.CODIGO));
            if (header.get(FAC.KeyCodigoRelation) != 0)
                throw Stop{"No se halló el cabezal de la factura " + std::to_string(out.rec().getLong(FAC1.CODIGO)) +
                           " de un renglón del archivo ... ABORTANDO"};
        }
        if (out.add() == 0) {
            ++result.added[name];
            return;
        }
        // A failed add is fatal only for invoice headers, which also ask the window to close. A
        // failed line only shows its message, and it is counted as skipped like the failures of
        // every other set.
        if (s.live == &FAC)
            throw Stop{"Error al importar cabezal de Facturación .. Error: " + std::to_string(rt::errorCode()), true};
        if (s.live == &FAC1)
            rt::message("Error al importar Cuerpo de Facturación .. Error: " + std::to_string(rt::errorCode()));
        ++result.skipped[name];
    };
    try {
        std::vector<rt::Record> batch;
        for (size_t i = 0; i < all.size(); ++i) {
            const Set& s = all[i];
            if (!ticks[s.tick]) continue;
            if (progress.step) progress.step(s.step);
            // Gives each ticked set an entry in added, zero if nothing of it is restored.
            result.added[s.live->name()] += 0;
            if (!rows[i]) continue;
            rt::FileCursor out(rt::fileOf(*s.live));
            while (rows[i]->next(batch))
                for (const rt::Record& row : batch) restore(s, out, row);
            // next returns false both at the end and on a read error; failed() tells them apart.
            if (rows[i]->failed())
                throw Stop{std::string("El archivo de exportación está dañado (") + s.member + ") ... ABORTANDO"};
        }
    } catch (const Stop& stop) {
        // The rows of all sets are undone together. added is cleared, and closes carries the
        // header failure's request to the caller.
        unit.rollback();
        rt::message(stop.text);
        result.added.clear();
        result.closes = stop.closes;
        return result;
    }
    if (!files.empty() && unit.commit() != 0) {
        rt::message("Error al Loguear Tablas...." + std::to_string(rt::errorCode()));
        result.added.clear();
        return result;
    }
    // Reached only after a successful commit, or when no set was ticked.
    result.done = true;
    rt::message("Proceso Finalizado...");
    return result;
}

}  // namespace factura::exports
