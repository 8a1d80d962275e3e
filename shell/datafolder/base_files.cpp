#include "shell/datafolder/base_files.h"

#include <fmt/format.h>

#include "companions/global/logon.h"
#include "records/capacitacion.h"
#include "records/dependencias.h"
#include "records/estado_civil.h"
#include "records/etiologias.h"
#include "records/motivos_alta.h"
#include "records/motivos_egresos.h"
#include "records/motivos_reingreso.h"
#include "records/provincias.h"
#include "records/tipo_doc.h"
#include "records/tipo_profesional.h"
#include "records/users.h"
#include "runtime/errors.h"
#include "runtime/ini/ini.h"
#include "runtime/ini/ini_file.h"
#include "runtime/storage/storage.h"
#include "shell/datafolder/csv_table.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

// The administrator that User_.csv brings.
constexpr short kAdministrator = 1;

void setAdministratorPassword(rt::DataFile& users, const std::string& password) {
    const auto& U = rec::User_();
    rt::FileCursor admin(users);
    admin.rec().set(U.NO, kAdministrator);
    if (admin.get(U.NoKey) != 0) return;
    admin.rec().set(U.PASSWORD, EncryptPassword_(password));
    (void)admin.put();
}

// Loads one table into the data folder when it has none; its own connection, so no
// file of the running program moves.
std::optional<std::string> seedTable(rt::Storage& storage, const BaseFile& base, const fs::path& source,
                                     const std::string& adminPassword) {
    auto& file = storage.file(*base.table);
    int rc = file.open(rt::ReadWriteDenyAll);
    if (rc == 0) {
        (void)file.close();
        return std::nullopt;  // the folder has it: never replaced
    }
    if (rc != rt::FileNotFound) return std::nullopt;  // there, though not usable now
    if (!fs::exists(source)) return fmt::format("{}: falta en {}", source.filename().string(), kBaseFolder);
    if (file.create() != 0 || file.open(rt::ReadWriteDenyAll) != 0)
        return fmt::format("{}: {}", base.table->name(), rt::currentError().text);
    std::optional<std::string> problem;
    if (storage.logout(2, {&file}) == 0) {
        problem = loadCsv(file, source);
        if (!problem && base.table == &rec::User_() && !adminPassword.empty())
            setAdministratorPassword(file, adminPassword);
        if (problem) {
            storage.rollback();
        } else {
            (void)storage.commit();
        }
    } else {
        problem = fmt::format("{}: {}", base.table->name(), rt::currentError().text);
    }
    (void)file.close();
    return problem;
}

std::optional<std::string> seedIni(const fs::path& source) {
    auto target = rt::ini::resolve(source.filename().string());
    if (!target || fs::exists(*target)) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(source)) return fmt::format("{}: falta en {}", source.filename().string(), kBaseFolder);
    fs::copy_file(source, *target, ec);
    if (ec) return fmt::format("{}: {}", target->string(), ec.message());
    return std::nullopt;
}

}  // namespace

const std::vector<BaseFile>& baseFiles() {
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
        {"Access_.csv", &rec::Access_()},
        {"User_.csv", &rec::User_()},
        {"Door_.csv", &rec::Door_()},
        {"CPCSRPTS.INI", nullptr},
    };
    return files;
}

std::vector<std::string> seedDataFolder(const fs::path& programFolder, const fs::path& dataFolder,
                                        const std::string& adminPassword) {
    std::vector<std::string> problems;
    rt::Storage storage(dataFolder);
    for (const auto& base : baseFiles()) {
        const fs::path source = programFolder / kBaseFolder / base.source;
        auto problem = base.table ? seedTable(storage, base, source, adminPassword) : seedIni(source);
        if (problem) problems.push_back(*problem);
    }
    return problems;
}

std::string adminPasswordFrom(const fs::path& settingsFile) {
    return rt::ini::IniFile::load(settingsFile).get("instalacion", "admin_password").value_or("");
}

}  // namespace sh
