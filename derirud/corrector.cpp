/*
 * Applies the coverage update once per data folder. It locates the recorded data folder and
 * returns early when the Actual log already holds the update. It then makes the backup folders,
 * takes the folder for itself, and ensures a readable backup for the day. Inside a unit of work
 * over the six files it applies every correction routine's rows, then the history rows, then logs
 * the update. It commits only if all of that succeeded; any failure returns Failed before the
 * commit. It checks the log again after the lock is taken, so a run that waited behind another
 * station does not apply the update twice.
 */
#include "derirud/corrector.h"

#include <set>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "derirud/corrections.h"
#include "derirud/tables/routines.h"
#include "records/actual.h"
#include "records/fact_cab.h"
#include "records/mut_historicos.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/path_archivos.h"
#include "runtime/archive/zip.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"
#include "shared/files/data_folder_record.h"
#include "shared/files/folder_backup.h"
#include "shared/files/station_mark.h"

namespace dr {

namespace fs = std::filesystem;

namespace {

// The volume size handed to backUpFolder for the archive.
constexpr std::uint64_t kBackupVolume = 10'000'000;
// How long tx.start waits for the files.
constexpr double kTransactionWait = 1;
constexpr const char* kNotApplied = "||ATENCION !!!! ... EL SISTEMA NO SE ACTUALIZARÁ ... ";

// The update log holds every row of this update, or a later update: nothing to do.
bool updateLogged() {
    const auto& A = rec::Actual();
    sh::OpenFiles open{&rt::fileOf(A)};
    rt::FileCursor log(rt::fileOf(A));
    std::set<long> numbers;
    log.setOrder();
    while (log.next() == 0) numbers.insert(long(log.rec().getLong(A.NRO)));
    const auto& rows = updateLogRows();
    // rows.back() must exist, and rows must be in ascending order. For example, with rows 5 to 7,
    // a log holding 1 to 7 or holding 8 means done, while 1 to 6 means not done.
    if (!numbers.empty() && *numbers.rbegin() > rows.back().number) return true;
    for (const LogRow& row : rows)
        if (!numbers.contains(row.number)) return false;
    return true;
}

// Also true when the folder already existed.
bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

// An archive that lists whole and holds the data files' database.
bool backupReadable(const fs::path& archive) {
    std::vector<rt::archive::Entry> entries;
    if (!rt::archive::listZip(archive, entries)) return false;
    for (const auto& e : entries)
        if (e.name == rt::Storage::folderDatabaseName()) return true;
    return false;
}

// The day's backup, made unless a sound one is there already; the reason when it is not.
std::optional<std::string> backUp(const fs::path& data, long today) {
    // An existing archive for the day is reused only if it reads back. Otherwise a new one is made
    // and checked again after writing.
    const fs::path archive = dayBackup(data, today);
    std::error_code ec;
    if (fs::exists(archive, ec) && backupReadable(archive)) return std::nullopt;
    const auto made = sh::backUpFolder(data, data / ".copia-actualizacion", {"*.Tps", "*.xls", "*.txt"}, true, archive,
                                       kBackupVolume);
    if (!made) return made.error;
    if (!backupReadable(archive)) return "La copia " + archive.string() + " no se puede leer.";
    return std::nullopt;
}

// Files left by earlier runs of the billing and its reports.
void removeLeftovers(const fs::path& data) {
    for (const char* name : {"RepPreFa.TPS", "PacUni.tps", "Osegnut.tps", "Optes.tps", "ODiagana.tps"}) {
        std::error_code ec;
        // Removal errors are ignored, so absent files are fine.
        fs::remove(data / name, ec);
    }
}

// Adds the rows of this update that the log lacks, in ascending order.
void logUpdate(long today) {
    const auto& A = rec::Actual();
    auto& actual = rt::fileOf(A);
    for (const LogRow& row : updateLogRows()) {
        actual.rec().clear();
        actual.rec().set(A.NRO, row.number);
        // Numbers already logged are skipped, so a partly logged update only gains its missing
        // rows.
        if (actual.get(A.KeyActualizacion) == 0) continue;
        actual.rec().clear();
        actual.rec().set(A.FECHA, today);
        actual.rec().set(A.DESCRIPCION, row.description);
        actual.rec().set(A.NRO, row.number);
        if (actual.add() != 0) {
            const std::string text =
                fmt::format("Error al registrar la actualización Nro. {} ... ABORTANDO ", row.number);
            rt::message(text);
            // Thrown inside CORRECTOR's try block, so the run returns Failed without committing.
            throw CorrectionFailed{text};
        }
    }
}

CorrectorEnd failed() {
    rt::beep();
    return CorrectorEnd::Failed;
}

}  // namespace

// The archive is named day, month and four-digit year, zero-padded. For example, day 5 of month 3
// gives "0503" followed by the year and ".rar", passed through archiveName.
fs::path dayBackup(const fs::path& dataFolder, long today) {
    const auto d = rt::ymd(today);
    return dataFolder / "BACKSYS" /
           rt::archive::archiveName(fmt::format("{:02}{:02}{:04}.rar", d.day, d.month, d.year));
}

// Only Applied and AlreadyApplied exit with 0.
int exitCode(CorrectorEnd end) { return end == CorrectorEnd::Applied || end == CorrectorEnd::AlreadyApplied ? 0 : 1; }

CorrectorEnd CORRECTOR(const CorrectorSetup& setup, CorrectorWindow& window) {
    const std::string recorded(rt::clip(sh::recordedDataFolder(setup.startFolder)));
    rt::fileOf(rec::PathArchivos()).setName({});  // the data folder's own copy from now on
    std::error_code ec;
    // A blank recorded folder or one that is not a directory refuses the run before anything is
    // written.
    if (recorded.empty() || !fs::is_directory(recorded, ec)) {
        rt::message("Error al localizar path");
        return CorrectorEnd::Refused;
    }
    const fs::path data = recorded;
    rt::Storage::current().setDataFolder(data);
    // This first check avoids backups and locking when the update is already in the log.
    if (updateLogged()) return CorrectorEnd::AlreadyApplied;

    if (!makeFolder(data / "BACKUPS")) {
        rt::message("Error al crear carpeta para realizar copias de seguridad: BACKUPS ...");
        return CorrectorEnd::Refused;
    }
    if (!makeFolder(data / "BACKSYS")) {
        rt::message("Error al crear carpeta para realizar copias de seguridad: BACKSYS...");
        return CorrectorEnd::Refused;
    }
    rt::message(
        "EL SISTEMA REALIZARÁ EN PRIMERA INSTANCIA|UNA COPIA DE SEGURIDAD, LUEGO |INTENTARÁ ACTUALIZARSE|SI SE "
        "PRODUCE ALGÚN ERROR |COMUNIQUESE CON DRAVEMO S.A.||MUCHAS GRACIAS");

    // The data folder stays this program's alone until the run ends.
    const auto alone = sh::takeDataFolderAlone(data);
    if (!alone) {
        // The message depends on whether today's backup already exists.
        rt::message(fs::exists(dayBackup(data, setup.today), ec)
                        ? std::string("Se ha detectado que el sistema se encuentra abierto|en alguna terminal de "
                                      "trabajo...") +
                              kNotApplied
                        : std::string("No se pudo efectuar la copia de seguridad debido a que el sistema |se "
                                      "encuentra abierto en alguna terminal de trabajo...") +
                              kNotApplied);
        return CorrectorEnd::Refused;
    }
    if (auto why = backUp(data, setup.today)) {
        rt::message("No se pudo efectuar la copia de seguridad.|" + *why + kNotApplied);
        return CorrectorEnd::Refused;
    }
    // Leftovers are removed only after the backup succeeded.
    removeLeftovers(data);

    auto& mutuales = rt::fileOf(rec::Mutuales());
    auto& actual = rt::fileOf(rec::Actual());
    auto& notes = rt::fileOf(rec::MutualesDatos());
    auto& history = rt::fileOf(rec::MutHistoricos());
    auto& oldHeaders = rt::fileOf(rec::FactCabOLD());
    auto& headers = rt::fileOf(rec::FactCab());
    sh::OpenFiles open{&actual, &headers, &oldHeaders, &history, &mutuales, &notes};
    window.open();

    rt::UnitOfWork tx;
    // A non-zero result means the files could not be taken within kTransactionWait, and nothing
    // has been changed.
    if (tx.start(kTransactionWait, {&mutuales, &actual, &notes, &history, &oldHeaders, &headers}) != 0) {
        rt::message(
            "Error al loguear tablas para efectivizar la actualización|Puede ser que el sistema se encuentre operando "
            "en otra terminal ... ABORTANDO");
        return failed();
    }
    if (updateLogged()) return CorrectorEnd::AlreadyApplied;  // another station's run got there first
    try {
        // The order is every coverage row, then the history rows, then the log. The log is written
        // last, so it records the update only after every row was applied.
        for (const Routine& routine : correctionRoutines())
            for (const CoverageRow& row : routine.rows) applyRow(row);
        for (const HistoryRow& row : HISTORICOS()) applyHistory(row);
        logUpdate(setup.today);
    } catch (const CorrectionFailed&) {
        return failed();
    } catch (const std::exception& e) {
        rt::message(std::string("Error en los datos de la actualización: ") + e.what() + " ... ABORTANDO ");
        return failed();
    }
    // On a failed commit the message says the data stayed as it was, and the run ends Failed.
    if (tx.commit() != 0) {
        const auto& error = rt::currentError();
        rt::message(fmt::format("Error al confirmar la actualización: {} ({}).|Los datos quedaron como estaban.{}",
                                error.text, error.code, kNotApplied));
        return failed();
    }
    window.refresh();
    rt::message("PROCESO DE ACTUALIZACIÓN FINALIZADO");
    return CorrectorEnd::Applied;
}

}  // namespace dr
