#pragma once
// The installation's settings, entered in one window ("Generales / 6. Utilidades / 6.16
// Configuración de la Instalación") and kept in its settings file (tarvio.ini beside the
// program), one page per use: the update server and the packages' key, the online backup's
// account, the associations' two accounts, the OP register's server, the outside programs
// of the menu and the largest archive read back. The PAMI network has its own window
// (6.15); the administrator's first password is read once and removed, so it has none.
#include "runtime/storage/decl.h"
#include "shared/browse/settings_form.h"

namespace sh {

// An FTP account with the web address that publishes what it uploads.
struct AccountFields {
    rt::Fld web, ftp, user, password, tls, ca;
};

// The window's record: the entries while it is open.
struct SettingsRecord : rt::FileDef {
    SettingsRecord() : FileDef("Configuracion", "CFG", "tarvio.ini") {}
    rt::Fld UPDATES_WEB = stringField("UPDATES_WEB", 200);
    rt::Fld UPDATES_CA = stringField("UPDATES_CA", 200);
    rt::Fld PUBLIC_KEY = stringField("PUBLIC_KEY", 100);
    AccountFields backup = account("BKONLINE");
    AccountFields associationA = account("ASOCIACIONES_A");
    AccountFields associationB = account("ASOCIACIONES_B");
    rt::Fld PAMOPS_WEB = stringField("PAMOPS_WEB", 200);
    rt::Fld PAMOPS_CA = stringField("PAMOPS_CA", 200);
    rt::Fld REMOTE_DESKTOP = stringField("ESCRITORIOREMOTO", 200);
    rt::Fld TRACEABILITY = stringField("TRAZABILIDAD", 200);
    rt::Fld BROWSER = stringField("NAVEGADOR", 200);
    rt::Fld CLINICAL_HISTORY = stringField("HISTORIACLINICA", 60);
    rt::Fld MAXIMUM_MB = stringField("MAXIMO_MB", 8);

private:
    AccountFields account(const std::string& name) {
        AccountFields a;
        a.web = stringField(name + "_WEB", 200);
        a.ftp = stringField(name + "_FTP", 200);
        a.user = stringField(name + "_USER", 100);
        a.password = stringField(name + "_PASSWORD", 128);
        a.tls = stringField(name + "_TLS", 8);
        a.ca = stringField(name + "_CA", 200);
        return a;
    }
};
const SettingsRecord& settingsRecord();

const browse::SettingsForm& installationSettingsForm();
// The window: the installation's settings as they stand, saved on "Aceptar".
void CONFIGURACION();

}  // namespace sh
