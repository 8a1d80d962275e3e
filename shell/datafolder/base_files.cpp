/*
 * Seeds a data folder from the base files in the program folder's Tpsneeds. seedDataFolder walks
 * baseFiles in order through one Seeder whose Storage sits on the data folder. A table that is
 * missing or empty is filled from its CSV inside one transaction, and a table holding records is
 * left alone. An INI entry is copied where rt::ini resolves its name when nothing is there yet.
 * Afterwards addMissingDoors adds the Door_.csv doors the folder lacks, with their Access_.csv
 * rights. Each problem comes back as one text line, and showSeedProblems joins them into one
 * message.
 */
#include "shell/datafolder/base_files.h"

#include <fmt/format.h>

#include <set>

#include "companions/global/logon.h"
#include "records/capacitacion.h"
#include "records/complementos.h"
#include "records/dependencias.h"
#include "records/estado_civil.h"
#include "records/etiologias.h"
#include "records/motivos_alta.h"
#include "records/motivos_egresos.h"
#include "records/motivos_reingreso.h"
#include "records/provincias.h"
#include "records/rangos_laboratorio.h"
#include "records/tipo_doc.h"
#include "records/tipo_profesional.h"
#include "records/users.h"
#include "runtime/errors.h"
#include "runtime/ini/ini.h"
#include "runtime/ini/ini_file.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "shell/datafolder/csv_table.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

// The administrator that User_.csv brings.
constexpr short kAdministrator = 1;

// False when the hash could not be written.
bool setAdministratorPassword(rt::DataFile& users, const std::string& password) {
    // Looks user 1 up by NoKey and rewrites only its PASSWORD with EncryptPassword_; since a
    // missing user 1 counts as done, false comes only from a failed put.
    const auto& U = rec::User_();
    rt::FileCursor admin(users);
    admin.rec().set(U.NO, kAdministrator);
    if (admin.get(U.NoKey) != 0) return true;  // the base users bring no administrator
    admin.rec().set(U.PASSWORD, EncryptPassword_(password));
    return admin.put() == 0;
}

// The entry adminPassword reads and forgetAdminPassword removes once the users are committed.
constexpr const char* kSettingsSection = "instalacion";
constexpr const char* kAdminPasswordEntry = "admin_password";

// Seeds the tables of one data folder through its own connection, so no file of the
// running program moves.
class Seeder {
public:
    // Built on dataFolder, so every file opened through storage_ is that folder's.
    Seeder(const fs::path& programFolder, const fs::path& dataFolder, const fs::path& settingsFile)
        : storage_(dataFolder), programFolder_(programFolder), settingsFile_(settingsFile) {}

    // The source is programFolder/Tpsneeds/source; an entry with no table is an INI file.
    std::optional<std::string> seed(const BaseFile& base) {
        const fs::path source = programFolder_ / kBaseFolder / base.source;
        return base.table ? seedTable(*base.table, source) : seedIni(source);
    }

private:
    std::optional<std::string> seedTable(const rt::FileDef& def, const fs::path& source) {
        auto& file = storage_.file(def);
        // Opened deny-all while deciding; any code other than success or FileNotFound leaves the
        // table for a later seeding, with no problem reported.
        const int rc = file.open(rt::ReadWriteDenyAll);
        if (rc != 0 && rc != rt::FileNotFound) return std::nullopt;  // there, though not usable now
        const bool exists = rc == 0;
        if (exists && file.records() > 0) {
            (void)file.close();
            return std::nullopt;  // the folder has it: never replaced
        }
        if (!fs::exists(source)) {
            if (exists) (void)file.close();
            return fmt::format("{}: falta en {}", source.filename().string(), kBaseFolder);
        }
        // A table found empty is filled; a missing one is made inside the transaction
        // that fills it, once its folder's database is reached.
        if (!exists && file.locate(true) != 0) return failure(def);
        rt::UnitOfWork unit(storage_);
        // An existing file joins the transaction at its start; a missing one is created after the
        // start, so the list passed is empty.
        if (unit.start(2, exists ? std::vector<rt::DataFile*>{&file} : std::vector<rt::DataFile*>()) != 0) {
            if (file.isOpen()) (void)file.close();
            return failure(def);
        }
        std::optional<std::string> problem;
        if (!exists && (file.create() != 0 || file.open(rt::ReadWriteDenyAll) != 0)) problem = failure(def);
        if (!problem) problem = loadCsv(file, source);
        // Only the User_ declaration itself, compared by address, gets the first administrator
        // password.
        const std::string password = &def == &rec::User_() ? adminPassword() : std::string();
        if (!problem && !password.empty() && !setAdministratorPassword(file, password)) problem = failure(def);
        if (problem) {
            unit.rollback();
        } else if (unit.commit() != 0) {
            problem = failure(def);
        }
        if (file.isOpen()) (void)file.close();
        // The plain password leaves the settings only after the commit; after a rollback it stays,
        // and a later seeding that finds User_ missing again uses it again.
        if (!problem && !password.empty()) problem = forgetAdminPassword();
        return problem;
    }

public:
    // The doors of Door_.csv a seeded folder lacks, added with the rights Access_.csv gives
    // on them, in one transaction. A door the folder holds is never touched: a right taken
    // from a user there stays taken.
    std::optional<std::string> addMissingDoors() {
        const auto& D = rec::Door_();
        const auto& A = rec::Access_();
        const fs::path doorsSource = programFolder_ / kBaseFolder / "Door_.csv";
        const fs::path accessSource = programFolder_ / kBaseFolder / "Access_.csv";
        // Without both sources there is nothing to add, and that is not a problem.
        if (!fs::exists(doorsSource) || !fs::exists(accessSource)) return std::nullopt;
        auto& doors = storage_.file(D);
        auto& access = storage_.file(A);
        if (doors.open(rt::ReadWriteDenyAll) != 0) return std::nullopt;  // seeding makes it
        std::set<long> held;
        {
            rt::FileCursor c(doors);
            // Every door number the folder already holds.
            for (c.setOrder(); c.next() == 0;) held.insert(long(c.rec().getLong(D.NO)));
        }
        // An empty Door_ gets nothing here, and neither does a folder whose Access_ cannot be
        // opened.
        if (held.empty() || access.open(rt::ReadWriteDenyAll) != 0) {
            (void)doors.close();
            return std::nullopt;
        }
        std::optional<std::string> problem;
        std::set<long> added;
        rt::UnitOfWork unit(storage_);
        if (unit.start(2, {&doors, &access}) != 0) {
            problem = failure(D);
        } else {
            // Example: the folder holds doors 1 to 40 and Door_.csv lists 1 to 42, so 41 and 42
            // are added, then only the Access_.csv lines naming 41 or 42.
            problem = loadCsv(doors, doorsSource, [&](const rt::Record& r) {
                const long door = long(r.getLong(D.NO));
                // A door number repeated in the CSV is kept only once, since a repeat makes
                // insert's second false.
                return !held.count(door) && added.insert(door).second;
            });
            if (!problem && !added.empty())
                problem = loadCsv(access, accessSource, [&](const rt::Record& r) {
                    // A right is added only for a door added just now and only when the user-door
                    // pair is not found in Access_ by U_D_Key.
                    if (!added.count(long(r.getLong(A.DOORNO)))) return false;
                    rt::FileCursor there(access);
                    there.rec().set(A.USERNO, r.getLong(A.USERNO));
                    there.rec().set(A.DOORNO, r.getLong(A.DOORNO));
                    return there.get(A.U_D_Key) != 0;
                });
            if (problem) {
                unit.rollback();
            } else if (unit.commit() != 0) {
                problem = failure(D);
            }
        }
        (void)access.close();
        (void)doors.close();
        return problem;
    }

private:
    static std::string failure(const rt::FileDef& def) {
        // The table's name with the runtime's current error text.
        return fmt::format("{}: {}", def.name(), rt::currentError().text);
    }

    std::string adminPassword() const {
        // No settings file, as in addMissingDoors or a default argument, means no password.
        if (settingsFile_.empty()) return {};
        return rt::ini::IniFile::load(settingsFile_).get(kSettingsSection, kAdminPasswordEntry).value_or("");
    }

    // The first password has served: only its hash stays, in the users.
    std::optional<std::string> forgetAdminPassword() const {
        auto settings = rt::ini::IniFile::load(settingsFile_);
        // A missing entry is no problem; only a failed save after removing it is reported.
        if (settings.remove(kSettingsSection, kAdminPasswordEntry) && !settings.save(settingsFile_))
            return fmt::format("{}: no se pudo quitar {} de [{}]", settingsFile_.string(), kAdminPasswordEntry,
                               kSettingsSection);
        return std::nullopt;
    }

    std::optional<std::string> seedIni(const fs::path& source) {
        auto target = rt::ini::resolve(source.filename().string());
        // Nothing is done when rt::ini resolves no place for the name or a file is already there,
        // which is never overwritten.
        if (!target || fs::exists(*target)) return std::nullopt;
        std::error_code ec;
        if (!fs::exists(source)) return fmt::format("{}: falta en {}", source.filename().string(), kBaseFolder);
        fs::copy_file(source, *target, ec);
        if (ec) return fmt::format("{}: {}", target->string(), ec.message());
        return std::nullopt;
    }

    rt::Storage storage_;
    fs::path programFolder_;
    fs::path settingsFile_;
};

}  // namespace

const std::vector<BaseFile>& baseFiles() {
    // Built once, on the first call; the last entry, with no table, is copied as an INI file.
    static const std::vector<BaseFile> files = {
        {"Pcias.csv", &rec::Provincias()},
        {"CapLab.csv", &rec::Capacitacion()},
        {"Depende.csv", &rec::Dependencias()},
        {"EstCivil.csv", &rec::EstadoCivil()},
        {"Eti.csv", &rec::Etiologias()},
        {"MotAlta.csv", &rec::MotivosAlta()},
        {"MotEgre.csv", &rec::MotivosEgresos()},
        {"MotReIng.csv", &rec::MotivosReIngreso()},
        {"TipDoc.csv", &rec::TipoDoc()},
        {"TProfes.csv", &rec::TipoProfesional()},
        {"RangosLaboratorio.csv", &rec::RangosLaboratorio()},
        {"Complementos.csv", &rec::Complementos()},
        {"Access_.csv", &rec::Access_()},
        {"User_.csv", &rec::User_()},
        {"Door_.csv", &rec::Door_()},
        {"CPCSRPTS.INI", nullptr},
    };
    return files;
}

std::vector<std::string> seedDataFolder(const fs::path& programFolder, const fs::path& dataFolder,
                                        const fs::path& settingsFile) {
    std::vector<std::string> problems;
    Seeder seeder(programFolder, dataFolder, settingsFile);
    // A problem with one base file does not stop the others.
    for (const auto& base : baseFiles())
        if (auto problem = seeder.seed(base)) problems.push_back(*problem);
    // Runs after every table is seeded, so on a folder just filled it finds every door held and
    // adds nothing.
    if (auto problem = seeder.addMissingDoors()) problems.push_back(*problem);
    return problems;
}

std::optional<std::string> addMissingDoors(const fs::path& programFolder, const fs::path& dataFolder) {
    return Seeder(programFolder, dataFolder, {}).addMissingDoors();
}

void showSeedProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string text = "Algunas tablas del sistema no se pudieron instalar:";
    // Each problem follows the heading after a '|'.
    for (const auto& p : problems) text += "|" + p;
    rt::message(text, "Path de Archivos", rt::Icon::Exclamation);
}

std::optional<std::string> seedBaseTable(const fs::path& programFolder, const fs::path& dataFolder,
                                         const rt::FileDef& table, const fs::path& settingsFile) {
    // A table not among the base files seeds nothing and reports no problem.
    for (const auto& base : baseFiles())
        if (base.table == &table) return Seeder(programFolder, dataFolder, settingsFile).seed(base);
    return std::nullopt;
}

}  // namespace sh
