/*
 * Shows the two backup notices through showLargeNotice: a fixed reminder for 5 seconds, and the
 * online-backup notice for 3 seconds, which includes the user name cut to 20 characters.
 */
#include "shell/backups/backup_windows.h"

#include "records/globals.h"
#include "runtime/values/fixed_string.h"
#include "shell/updates/notice_windows.h"

namespace sh {

void WINRECORDATORIOBACKUP() { showLargeNotice("NO OLVIDE REALIZAR LAS COPIAS DE SEGURIDAD, MUCHAS GRACIAS", 5); }

void WINBACKUPONLINE() {
    showLargeNotice("A continuación se generará una copia de seguridad ....|" + std::string(rt::cut(UserName_, 20)) +
                        "|para ser resguardada en los servidores de Dravemo S.A., muchas gracias",
                    3);
}

}  // namespace sh
