#include "shell/backups/backup_windows.h"

#include "companions/global/globals.h"
#include "runtime/values/fixed_string.h"
#include "shell/updates/timed_notice.h"

namespace sh {

void WINRECORDATORIOBACKUP() {
    showTimedNotice({QStringLiteral("NO OLVIDE REALIZAR LAS COPIAS DE SEGURIDAD, MUCHAS GRACIAS")}, 5);
}

void WINBACKUPONLINE() {
    const std::string user(rt::cut(UserName_, 20));
    showTimedNotice({QStringLiteral("A continuación se generará una copia de seguridad ...."), QString::fromStdString(user),
                     QStringLiteral("para ser resguardada en los servidores de Dravemo S.A., muchas gracias")},
                    3);
}

}  // namespace sh
