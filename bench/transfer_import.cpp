// A patient transfer archive of 200,000 patients, each with a laboratory report, imported
// into an empty data folder: the time it takes and the peak memory of the importing
// process, which reads the archive's rows a batch at a time inside its one unit of work.
// The archive is made by a child process first, so that its making counts for nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "factura/exports/patient_transfer.h"
#include "records/globals.h"
#include "records/temp_copies.h"
#include "runtime/archive/zip.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"

namespace {

namespace fs = std::filesystem;

// The row count of each of the two members; both number their rows 1 to this count.
constexpr long kPatients = 200000;

// Prints the reason and exits with status 1; in the forked child this status is what the parent
// checks.
void must(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "bench_transfer_import: %s\n", what);
    std::exit(1);
}

// Answers every message with its default, as a clerk pressing Enter would.
struct Quiet : rt::MessageService {
    int message(std::string_view, std::string_view, rt::Icon, int buttons, int defaultButton) override {
        return rt::effectiveDefaultButton(buttons, defaultButton);
    }
    void beep() override {}
    void yieldOnce() override {}
};

// One member file of `rows` rows, each filled by `fill` with its number.
template <typename Fill>
void writeMember(rt::Storage& storage, const rt::FileDef& def, const fs::path& file, Fill fill) {
    rt::DataFile f(storage, def.decl());
    f.setStandalone(file);
    must(f.create() == 0 && f.open() == 0, "no se pudo crear un miembro");
    {
        rt::UnitOfWork unit(storage);
        must(unit.start(1, {&f}) == 0, "no se pudo empezar la escritura");
        for (long i = 1; i <= kPatients; ++i) {
            f.rec().clear();
            f.rec().set(rt::Fld{0, 1}, 43);
            f.rec().set(rt::Fld{1, 1}, rt::Decimal(1000000 + i));
            f.rec().set(rt::Fld{2, 1}, "A");
            fill(f.rec(), i);
            must(f.add() == 0, "no se pudo agregar una fila");
        }
        must(unit.commit() == 0, "no se pudo guardar el miembro");
    }
    must(f.close() == 0, "no se pudo cerrar un miembro");
}

// Runs in the child process, with its own storage over the staging folder made current.
void makeArchive(const fs::path& stage, const fs::path& archive) {
    rt::Storage storage(stage);
    rt::Storage::setCurrent(&storage);
    const auto& TP = rec::TEMPacientes();
    writeMember(storage, TP, stage / "TEMPAC.TPS", [&](rt::Record& r, long i) {
        r.set(TP.NOMBRE, "PACIENTE " + std::to_string(i));
        r.set(TP.NRODOC, std::to_string(20000000 + i));
        // Addresses repeat every 5000 patients.
        r.set(TP.DOMICILIO, "CALLE FALSA " + std::to_string(i % 5000));
        r.set(TP.FECHAINGRESO, rt::date(2024, 3, 1));
        r.set(TP.SESIONES, 13);
    });
    const auto& TL = rec::TEMLab();
    writeMember(storage, TL, stage / "TEMLAB.TPS",
                [&](rt::Record& r, long) { r.set(TL.CREATININA, rt::Decimal::fromUnits(812, 2)); });
    // Both members are zipped into the archive under their file names.
    must(bool(rt::archive::createZip(archive, stage, {"TEMPAC.TPS", "TEMLAB.TPS"})), "no se pudo comprimir");
}

// Reads the process's peak resident size in kilobytes from Linux's /proc status, or -1 if the line
// is absent.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "tarvio-bench-transfer-import";
    // Earlier leftovers are removed, so the import always goes into an empty data folder.
    fs::remove_all(root);
    fs::create_directories(root / "stage");
    fs::create_directories(root / "datos");
    const fs::path archive = root / "DatosPac.V00";

    const auto made = std::chrono::steady_clock::now();
    // VmHWM is per process, so the child's memory for making the archive never enters the
    // importer's peak; `_Exit` ends the child without running exit handlers.
    const pid_t child = fork();
    if (child == 0) {
        makeArchive(root / "stage", archive);
        std::_Exit(0);
    }
    int status = 0;
    // The parent fails unless the child exited normally with status 0.
    must(waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0,
         "no se pudo hacer el archivo de transferencia");
    const double makeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();

    Quiet quiet;
    rt::setMessageService(&quiet);
    rt::Storage storage(root / "datos");
    rt::Storage::setCurrent(&storage);
    GLO::PathArchivos = (root / "datos").string();
    GLO::Cuenta = 7;
    const auto started = std::chrono::steady_clock::now();
    // The callback answers true to whatever the import asks; timing covers only the import.
    const auto outcome = factura::exports::importTransfer(archive, [](const std::string&) { return true; });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    must(outcome.kind == factura::exports::ImportOutcome::Done, "la importación no terminó");

    std::printf("archivo: %ld pacientes y %ld informes de laboratorio, %.1f MB, hecho en %.1f s\n", kPatients,
                kPatients, double(fs::file_size(archive)) / (1 << 20), makeSeconds);
    std::printf("importados: %ld pacientes, %ld registros clínicos en %.1f s\n", outcome.patients, outcome.clinical,
                seconds);
    // The peak covers the whole process up to this point, storage opening included, not only the
    // import.
    std::printf("memoria máxima del proceso que importa: %.1f MB (objetivo: menos de 200 MB)\n",
                double(peakKilobytes()) / 1024);
    fs::remove_all(root);
    return 0;
}
