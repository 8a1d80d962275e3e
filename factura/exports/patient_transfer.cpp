/*
 * Sends one patient of this centre to another centre and takes in such a transfer. Sending copies
 * the patient row into a staged TEMPacientes table and each ticked clinical file's row into its
 * own copy, then archives only the members actually filled. Receiving extracts the archive and
 * checks every member before any row is added. It then adds the patients, each confirmed by the
 * user, and then the clinical rows in the receiver's order, only for patients the archive brought.
 * All adds run in one unit of work that is rolled back on any failure or cancel, and the centre
 * fields are rewritten to this centre on arrival.
 */
#include "factura/exports/patient_transfer.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "factura/exports/archive_rows.h"
#include "factura/exports/staging.h"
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

fs::path dataFolder() { return std::string(rt::clip(GLO::PathArchivos)); }

std::string upper(std::string s) {
    // Member names are upper-cased so an archive listing "temlab.tps" still matches the upper-case
    // keys of transferDeclaration and the receiving table.
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One clinical file of the transfer: the live file and its copy, the member, and what the
// sender's window says when the patient has none or its copy fails.
struct Clinical {
    // A pointer to the TransferChoice flag whose tick decides whether this file is sent.
    bool TransferChoice::*ticked;
    const rt::FileDef* live;
    const rt::FileDef* temp;
    const char* table;
    const char* member;
    rt::Key byPatient;
    const char* notFound;
    const char* notCopied;
};

// In the order the sender reads them.
std::vector<Clinical> clinicalFiles() {
    // The sender's order is history, psychological, environmental, laboratory, survey, echography.
    // The archive's member list is appended in this order.
    const auto& HCL = rec::HClinicas();
    const auto& INF = rec::InfSico();
    const auto& AMB = rec::InfAmb();
    const auto& PAC1 = rec::PacLab();
    const auto& PAC2 = rec::PacRelevamientos();
    const auto& ECO = rec::Ecografia();
    return {
        {&TransferChoice::history, &HCL, &rec::TEMPHClinicas(), "TEMPHClinicas", "TEMPHC.TPS", HCL.KeyCodigo,
         "NO se halló registro de Historia Clínica, NO se transferirán datos", "Error al Cargar Temporal Historia Clínica ..."},
        {&TransferChoice::psychological, &INF, &rec::TEMPInfSico(), "TEMPInfSico", "TEMPIS.TPS", INF.KeyCodigo,
         "NO se halló registro de Informe Psicológico del Paciente...NO se transferirán datos",
         "Error al Cargar Temporal Informe Psicológico ..."},
        {&TransferChoice::environmental, &AMB, &rec::TEMPInfAmb(), "TEMPInfAmb", "TEMPIA.TPS", AMB.KeyCodigo,
         "NO se halló registro de Informe Ambiental del Paciente...NO se transferirán datos",
         "Error al Cargar Temporal Informe Ambiental ..."},
        {&TransferChoice::laboratory, &PAC1, &rec::TEMLab(), "TEMLab", "TEMLAB.TPS", PAC1.KeyAfiliadoMutual,
         "NO se halló registro de Informe del Laboratorio del Paciente...NO se transferirán datos",
         "Error al Cargar Temporal del Laboratorio ..."},
        {&TransferChoice::survey, &PAC2, &rec::TEMPReleva(), "TEMPReleva", "TEMPRL.TPS", PAC2.KeyMutualAfiliado,
         "NO se halló registro de Informe Relevamiento del Paciente...NO se transferirán datos",
         "Error al Cargar Temporal de Relevamiento ..."},
        {&TransferChoice::echography, &ECO, &rec::TEMPEcografia(), "TEMPEcografia", "TEMPECOS.TPS", ECO.KeyCod,
         "NO se halló registro de Informe Ecografía del Paciente...NO se transferirán datos",
         "Error al Cargar Temporal de Ecografía ..."},
    };
}

// How the receiver adds a clinical row: its centre field and the professional it clears
// (none for the survey), and the message of a refused add; in the receiver's order.
struct Receiving {
    const rt::FileDef* live;
    const char* member;
    rt::Fld centre;
    rt::Fld professional;
    const char* failure;
};

std::vector<Receiving> receivingOrder() {
    const auto& HCL = rec::HClinicas();
    const auto& INF = rec::InfSico();
    const auto& AMB = rec::InfAmb();
    const auto& PAC1 = rec::PacLab();
    const auto& PAC2 = rec::PacRelevamientos();
    const auto& ECO = rec::Ecografia();
    // The receiver adds laboratory first and echography last. The survey carries an empty Fld as
    // its professional, and its valid() being false skips the clearing.
    return {
        {&PAC1, "TEMLAB.TPS", PAC1.CODIGOCENTRO, PAC1.CODPRESTADOR, "Error al Actualizar Laboratorio ..."},
        {&HCL, "TEMPHC.TPS", HCL.CODCENTRO, HCL.CODPRESTADOR, "Error al actualizar H.C ..."},
        {&AMB, "TEMPIA.TPS", AMB.CODIGOCENTRO, AMB.CODPRESTADOR, "Error al Actualizar Informes Ambientales ..."},
        {&INF, "TEMPIS.TPS", INF.CODIGOCENTRO, INF.CODPRESTADOR, "Error al actualizar Informes Psicologicos ..."},
        {&PAC2, "TEMPRL.TPS", PAC2.CODIGOCENTRO, {}, "Error al actualizar Relevamientos ..."},
        {&ECO, "TEMPECOS.TPS", ECO.CODIGOCENTRO, ECO.RESPONSABLE, "Error al actualizar Ecografias ..."},
    };
}

// Coverage, affiliate and letter: the first three fields of every record of the transfer.
using Patient = std::tuple<long long, std::string, std::string>;
Patient patientOf(const rt::Record& r) {
    // Slots 0, 1 and 2 give coverage, affiliate as text, and letter; the centre is left out.
    // Clinical rows therefore match their patient whatever centre the sender wrote in them.
    return {r.getLong(rt::Fld{0, 1}), r.getDecimal(rt::Fld{1, 1}).toString(), r.getString(rt::Fld{2, 1})};
}

// The declaration of the copy a transfer member travels as.
const rt::FileDef& transferDeclaration(const std::string& member) {
    static const std::map<std::string, const rt::FileDef*> byMember = {
        {"TEMPAC.TPS", &rec::TEMPacientes()},    {"TEMLAB.TPS", &rec::TEMLab()},
        {"TEMPECOS.TPS", &rec::TEMPEcografia()}, {"TEMPHC.TPS", &rec::TEMPHClinicas()},
        {"TEMPIA.TPS", &rec::TEMPInfAmb()},      {"TEMPIS.TPS", &rec::TEMPInfSico()},
        {"TEMPRL.TPS", &rec::TEMPReleva()}};
    // .at throws std::out_of_range for a name outside these seven.
    return *byMember.at(member);
}

}  // namespace

const std::vector<Member>& transferMembers() {
    // The patients member comes first; exportTransfer starts its archive list from element 0.
    static const std::vector<Member> seven = {
        {"TEMPacientes", "TEMPAC.TPS"}, {"TEMLab", "TEMLAB.TPS"},       {"TEMPEcografia", "TEMPECOS.TPS"},
        {"TEMPHClinicas", "TEMPHC.TPS"}, {"TEMPInfAmb", "TEMPIA.TPS"}, {"TEMPInfSico", "TEMPIS.TPS"},
        {"TEMPReleva", "TEMPRL.TPS"}};
    return seven;
}

fs::path transferArchivePath() { return dataFolder() / "EXPORT" / kTransferArchive; }

sh::DataSubfolder transferArchiveFolder() { return {"EXPORT", "Error al crear carpeta EXPORT ..."}; }
sh::DataSubfolder transferWorkFolder() {
    // The work folder is EXPV followed by this centre's number, for example centre 12 gives
    // "EXPV12".
    return {"EXPV" + std::to_string(GLO::Cuenta), "Error al crear carpeta EXPV ..."};
}
sh::DataSubfolder importFolder() { return {"IMP_DAT", "Error al crear carpeta IMPORT ..."}; }

std::vector<std::string> exportTransfer(const Identity& chosen, const TransferChoice& choice) {
    // A zero affiliate means no patient was picked; the window moves focus back to the number on
    // its own.
    if (chosen.affiliate.isZero()) {
        rt::message("Especifique sobre que paciente desea generar archivo de transferencia...");
        return {};
    }
    rt::beep();
    if (rt::relabelledMessage(",Si,,,,,,",
                              "A continuación se generará un archivo|con los datos del Paciente especificado|que deberá "
                              "remitir al Centro solicitante|bajo su total conformidad...||Está Ud. de acuerdo ?",
                              "ATENCIÓN !!", rt::Icon::Information, rt::ButtonYes + rt::ButtonNo,
                              rt::ButtonYes) != rt::ButtonYes)
        return {};
    std::error_code ec;
    // The create error is ignored; only is_directory decides whether to go on.
    fs::create_directories(transferArchivePath().parent_path(), ec);
    if (!fs::is_directory(transferArchivePath().parent_path(), ec)) {
        rt::message(transferArchiveFolder().failure);
        return {};
    }
    // Only a patient of this centre leaves it.
    Identity id = chosen;
    // The centre is forced to this one, whatever the caller passed.
    id.centre = GLO::Cuenta;
    const auto& PAC = rec::Pacientes();
    std::vector<const char*> tables = {"TEMPacientes"};
    // Clinical members join this list only when a row was actually copied. Unticked or missing
    // files are therefore absent from the archive, not sent empty.
    std::vector<Member> copied = {transferMembers()[0]};
    try {
        Staging staging(dataFolder() / transferWorkFolder().name);
        StagedTables staged(staging, transferMembers());
        sh::OpenFiles open;
        rt::FileCursor patient(open.take(rt::fileOf(PAC)));
        patient.rec().clear();
        setIdentity(patient.rec(), PAC.KeyMutualAfi, id);
        // This throw is caught below, its text is shown and nothing is archived.
        if (patient.get(PAC.KeyMutualAfi) != 0) throw ExportFailure("Error al localizar Paciente...El Proceso abortará");
        {
            rt::FileCursor out(staged["TEMPacientes"]);
            out.rec().clear();
            copySlots(out.rec(), patient.rec());
            out.rec().set(PAC.CODIGOAUTORIZACION, "");  // the sender's admission is not the receiver's
            addRow(out, "Error al Cargar Temporal Pacientes ...");
        }
        for (const Clinical& c : clinicalFiles()) {
            if (!(choice.*c.ticked)) continue;
            rt::FileCursor live(open.take(rt::fileOf(*c.live)));
            live.rec().clear();
            setIdentity(live.rec(), c.byPatient, id);
            // A ticked file with no row for the patient is reported and skipped; the rest of the
            // export goes on.
            if (live.get(c.byPatient) != 0) {
                rt::message(c.notFound);
                continue;
            }
            rt::FileCursor out(staged[c.table]);
            out.rec().clear();
            copySlots(out.rec(), live.rec());
            if (c.live == &rec::HClinicas()) keepFirstHistoryText(out.rec());
            addRow(out, c.notCopied);
            copied.push_back(Member{c.table, c.member});
        }
        // Only the members in `copied` are written, and the tables are closed before makeArchive
        // reads the staging folder.
        staged.writeMembers(copied);
        staged.close();
        // The Archive step is marked with empty text so the catch shows its fixed message instead.
        if (!makeArchive(transferArchivePath(), staging.path(), copied)) throw ExportFailure("", ExportFailure::Archive);
    } catch (const ExportFailure& failure) {
        rt::message(failure.step == ExportFailure::Archive ? "ERROR AL CREAR ARCHIVO DE EXPORTACIÓN DE DATOS DE PACIENTES"
                                                           : failure.text);
        return {};
    }
    rt::message("Se ha creado un archivo para ser remitido|al Centro solicitante en: |" +
                transferArchivePath().parent_path().string() + "| de nombre: " + kTransferArchive);
    std::vector<std::string> names;
    // The file names of the members sent, patients first; every failure path returns an empty
    // list.
    for (const auto& m : copied) names.push_back(m.file);
    return names;
}

bool askTransferPatient(const std::string& name) {
    rt::beep();
    return rt::relabelledMessage(",Si,,,,,,",
                                 "A continuación se transferirán los datos|del paciente: " + name + "||Está Ud. de acuerdo ?",
                                 "ATENCION !!", rt::Icon::Information, rt::ButtonYes + rt::ButtonNo,
                                 rt::ButtonYes) == rt::ButtonYes;
}

ImportOutcome importTransfer(const fs::path& file, const std::function<bool(const std::string&)>& confirm) {
    ImportOutcome outcome;
    std::error_code ec;
    // A blank path or one that is not a regular file returns the default outcome, which the window
    // reads as a refusal.
    if (file.empty() || !fs::is_regular_file(file, ec)) {
        rt::message("No se ha hallado el archivo de importación en la ubicación indicada");
        return outcome;
    }
    ExtractFolder folder(dataFolder() / importFolder().name);
    if (!folder.made()) {
        rt::message(importFolder().failure);
        return outcome;
    }
    // A refusal only shows its reason and returns the outcome as it stands; nothing has been
    // written yet.
    const auto refuse = [&](const std::string& why) {
        rt::message("El archivo de transferencia no se importó: " + why);
        return outcome;
    };
    std::vector<std::string> found;
    if (const auto read = readArchive(file, folder.path(), transferMembers(), found); !read) return refuse(read.error);
    // Every member's values are checked before any row is read for adding; then each is
    // read a batch at a time inside the one unit of work.
    std::map<std::string, std::unique_ptr<MemberRows>> rows;
    for (const auto& name : found) {
        const std::string member = upper(name);
        const rt::FileDef& def = transferDeclaration(member);
        // A member whose values fail memberRefusal stops the import before any reader is opened or
        // any row added.
        if (const auto refusal = memberRefusal(def, folder.path() / name, member))
            return refuse(file.string() + ": " + *refusal);
        auto reader = std::make_unique<MemberRows>(def, folder.path() / name);
        if (!reader->open()) return refuse(file.string() + ": " + member + ": " + reader->why());
        rows[member] = std::move(reader);
    }
    // The patients are what the archive is about: without them it is not a transfer.
    if (!rows.contains("TEMPAC.TPS")) {
        rt::message("El archivo indicado no contiene datos de pacientes (TEMPAC.TPS) ... ABORTANDO");
        return outcome;
    }

    const auto& PAC = rec::Pacientes();
    const std::vector<Receiving> clinical = receivingOrder();
    sh::OpenFiles open;
    // Patients plus the six clinical files, all opened here and all logged in the one unit of
    // work.
    std::vector<rt::DataFile*> files = {&open.take(rt::fileOf(PAC))};
    for (const auto& c : clinical) files.push_back(&open.take(rt::fileOf(*c.live)));
    rt::UnitOfWork unit;
    // Every failure after the unit starts goes through here. It rolls back, reports Failed, and
    // zeroes the patient and clinical counts; passedOver keeps its value.
    const auto stop = [&](const std::string& text) {
        unit.rollback();
        rt::message(text);
        rt::beep();
        outcome.kind = ImportOutcome::Failed;
        outcome.patients = outcome.clinical = 0;
        return outcome;
    };
    if (unit.start(1, files) != 0) return stop("Error al Loguear Tablas...." + std::to_string(rt::errorCode()));
    // GLO::Cuenta is read into a short, and each added row gets it as its centre.
    const short centre = GLO::Cuenta;
    std::set<Patient> patients;
    std::vector<rt::Record> batch;
    MemberRows& patientRows = *rows["TEMPAC.TPS"];
    while (patientRows.next(batch)) {
        for (const rt::Record& row : batch) {
            rt::FileCursor out(rt::fileOf(PAC));
            rt::Record& r = out.rec();
            r.clear();
            copySlots(r, row);
            // These fields are always overwritten on arrival, whatever the sender wrote in them.
            r.set(PAC.CODIGOCENTRO, centre);
            r.set(PAC.ESTADO, 1);
            r.set(PAC.CAMPO10, 4);
            r.set(PAC.CAMPO141, 0);
            r.set(PAC.MEDICODECLARA, 0);
            // The overflow check comes before the confirmation, so the user is never asked about a
            // patient that could not be stored.
            if (const auto field = overflowingField(r); !field.empty())
                return stop("Valor fuera de rango en Pacientes:" + field + " ... ABORTANDO");
            // Declining any patient rolls back every patient already added in this run and returns
            // Cancelled.
            if (!confirm(std::string(rt::clip(r.getString(PAC.NOMBRE))))) {
                unit.rollback();
                outcome.kind = ImportOutcome::Cancelled;
                outcome.patients = 0;
                return outcome;
            }
            if (out.add() != 0)
                return stop("Error al Actualizar Paciente Pacientes ..." + std::to_string(rt::errorCode()));
            // A patient's key enters the set only after its add succeeded, so clinical rows follow
            // only stored patients.
            patients.insert(patientOf(r));
            ++outcome.patients;
        }
    }
    // next() returning false is also how a damaged member ends, so failed() must be asked after
    // the loop.
    if (patientRows.failed()) return stop("El archivo de transferencia está dañado (TEMPAC.TPS) ... ABORTANDO");
    for (const Receiving& c : clinical) {
        const auto member = rows.find(c.member);
        // A clinical member the archive lacks is simply skipped.
        if (member == rows.end()) continue;
        while (member->second->next(batch)) {
            for (const rt::Record& row : batch) {
                // A clinical row goes only with a patient this archive brought.
                if (!patients.contains(patientOf(row))) {
                    ++outcome.passedOver;
                    continue;
                }
                rt::FileCursor out(rt::fileOf(*c.live));
                rt::Record& r = out.rec();
                r.clear();
                copySlots(r, row);
                r.set(c.centre, centre);
                // The sender's professional code is zeroed, since it names someone of the other
                // centre.
                if (c.professional.valid()) r.set(c.professional, 0);
                if (c.live == &rec::HClinicas()) keepFirstHistoryText(r);
                if (const auto field = overflowingField(r); !field.empty())
                    return stop("Valor fuera de rango en " + c.live->name() + ":" + field + " ... ABORTANDO");
                if (out.add() != 0) return stop(c.failure + std::to_string(rt::errorCode()));
                ++outcome.clinical;
            }
        }
        if (member->second->failed())
            return stop(std::string("El archivo de transferencia está dañado (") + c.member + ") ... ABORTANDO");
    }
    // A failed commit goes through stop too, so the counts reported are zero.
    if (unit.commit() != 0) return stop("Error al Loguear Tablas...." + std::to_string(rt::errorCode()));
    outcome.kind = ImportOutcome::Done;
    std::string summary = "PROCESO DE ACTUALIZACIÓN FINALIZADO";
    // Rows the archive sent without their patient were left out: said, never silent.
    if (outcome.passedOver > 0)
        summary += "|Registros clínicos sin paciente en el archivo (no incorporados): " + std::to_string(outcome.passedOver);
    rt::message(summary);
    rt::beep();
    rt::relabelledMessage("Salir,,,,,,,",
                          "Recuerde que los datos provienen de otro|Centro que Ud. NO administra, por ende, |los "
                          "profesionales intervinientes NO corresponden|al grupo reconocido por su institución...|Por "
                          "favor se solicita cambie manualmente los|mismos.||MUCHAS GRACIAS !",
                          "ATENCIÓN !!", rt::Icon::Information, rt::ButtonOk, rt::ButtonOk);
    return outcome;
}

}  // namespace factura::exports
