#pragma once
// The backups' notice windows on screen.
#include "shell/backups/backups.h"

namespace sh {

// "NO OLVIDE REALIZAR LAS COPIAS DE SEGURIDAD, MUCHAS GRACIAS" for 5 seconds or a click.
void WINRECORDATORIOBACKUP();
// The online-backup notice with the user's name, for 3 seconds or a click.
void WINBACKUPONLINE();

class QtBackupViews : public BackupViews {
public:
    void onlineBackupNotice() override { WINBACKUPONLINE(); }
};

}  // namespace sh
