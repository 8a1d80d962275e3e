#pragma once
// The patient transfer between centres, apart from its widgets. The export puts one
// patient of this centre, with the clinical files chosen, into "DatosPac.V00" in the
// data folder's "EXPORT" folder (built in a folder of the run's own under "EXPV" and the
// centre, removed afterwards).
// The import reads such an archive into a private folder (only the transfer's members,
// no links, folders or oversized members), asks for each patient and adds everything in
// one transaction, tied to this centre with the professionals cleared.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "factura/exports/export_archive.h"
#include "factura/exports/patient_rows.h"
#include "shared/files/data_subfolder.h"

namespace factura::exports {

inline constexpr const char* kTransferArchive = "DatosPac.V00";

// The seven members a transfer archive may hold.
const std::vector<Member>& transferMembers();

// The clinical files the sender ticked.
struct TransferChoice {
    bool history = false;        // " Historia Clínica"
    bool psychological = false;  // " Informe Psicológico"
    bool environmental = false;  // " Informe Ambiental"
    bool laboratory = false;     // " Laboratorio"
    bool survey = false;         // " Relevamiento Condiciones Grales"
    bool echography = false;     // " Informe Ecografía"
};

std::filesystem::path transferArchivePath();
// The folders the transfer windows make sure of as they open: where the archive is left,
// the one the sender builds it in (its run's folder within), and the receiver's.
sh::DataSubfolder transferArchiveFolder();
sh::DataSubfolder transferWorkFolder();
sh::DataSubfolder importFolder();

// "Transferir" for the patient of this centre with `affiliate` under `coverage` and
// `letter` (affiliate 0: none chosen). The members written, in archive order; empty
// when no archive was made. Every outcome is told through the message service.
std::vector<std::string> exportTransfer(const Identity& patient, const TransferChoice& choice);

struct ImportOutcome {
    enum Kind { Refused, Cancelled, Failed, Done } kind = Refused;
    long patients = 0;
    long clinical = 0;
    long passedOver = 0;  // clinical rows of no patient in the archive
};

// "Importar": `file` read and added; `confirm` asks for each patient (false undoes the
// whole import). Failed and Cancelled mean the window closes; nothing was added.
ImportOutcome importTransfer(const std::filesystem::path& file, const std::function<bool(const std::string&)>& confirm);
// The question asked for each patient.
bool askTransferPatient(const std::string& name);

void TRANSPACNUEVOCTRO();
void IMPPACNUEVO();

}  // namespace factura::exports
