/*
 * Before the logon, checks whether the current data folder's users table holds any record. When it
 * holds none, it asks the person whether to re-create the administrator. On yes, it seeds the
 * users and access tables from the base files, shows any seeding problems together, and reports
 * whether a user exists now.
 */
#include "shell/datafolder/missing_users.h"

#include "records/users.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/base_files.h"

namespace sh {

namespace {

bool hasUsers() {
    auto& users = rt::fileOf(rec::User_());
    OpenFiles open{&users};
    // The open guard lives until the return, so the record count is read while the table is held
    // open.
    return users.records() > 0;
}

}  // namespace

bool offerAdministrator(const DataFolderSetup& setup, const std::filesystem::path& dataFolder) {
    if (hasUsers()) return true;
    const int answer = rt::message("La carpeta de datos " + dataFolder.string() +
                                       " no tiene usuarios: nadie puede ingresar al sistema.|"
                                       "¿Crear nuevamente el usuario ADMINISTRADOR?",
                                   "ATENCIÓN !!", rt::Icon::Question, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    if (answer != rt::ButtonYes) return false;
    // Its rights come back too when they went with it; rights still there are kept.
    std::vector<std::string> problems;
    for (const rt::FileDef* table :
         {static_cast<const rt::FileDef*>(&rec::User_()), static_cast<const rt::FileDef*>(&rec::Access_())})
        if (auto problem = seedBaseTable(setup.programFolder, dataFolder, *table, setup.settingsFile))
            problems.push_back(*problem);
    showSeedProblems(problems);
    // The table is counted again rather than trusting the seeding: only a user actually present
    // now lets the logon go on.
    return hasUsers();
}

}  // namespace sh
