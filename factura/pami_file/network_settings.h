#pragma once
// The chamber's dialysis network as the exchange file names it. It is the installation's
// configuration, not any centre's data: it is kept in the installation's settings file
// (section [RedPami]: cuit, sigla, nombre, domicilio, telefono) and entered in the window
// "Generales / 6. Utilidades / 6.15 Red de Diálisis PAMI".
#include <filesystem>
#include <string>

#include "runtime/storage/decl.h"
#include "shared/browse/form_declaration.h"

namespace factura::pami_file {

struct Network {
    std::string cuit;  // "##-########-#"
    std::string sigla;
    std::string nombre;  // upper case
    std::string domicilio;
    std::string telefono;  // "###-########"
    bool complete() const {
        return !cuit.empty() && !sigla.empty() && !nombre.empty() && !domicilio.empty() && !telefono.empty();
    }
};

// The menu place of the window, as messages name it.
inline constexpr const char* kNetworkPlace = "Generales / 6. Utilidades / 6.15 Red de Diálisis PAMI";

Network networkFrom(const std::filesystem::path& settingsFile);
// The network of this installation.
Network installedNetwork();
// The message of a run without the network: which values are missing and where they are entered.
std::string networkMissing(const Network& network);

// The window's record: the five values while it is open. The CUIT and the telephone hold
// their digits; their pictures give them the file's form.
struct NetworkRecord : rt::FileDef {
    NetworkRecord() : FileDef("RedPami", "RED", "tarvio.ini") {}
    rt::Fld CUIT = stringField("CUIT", 11);
    rt::Fld SIGLA = stringField("SIGLA", 5);
    rt::Fld NOMBRE = stringField("NOMBRE", 58);
    rt::Fld DOMICILIO = stringField("DOMICILIO", 13);
    rt::Fld TELEFONO = stringField("TELEFONO", 11);
};
const NetworkRecord& networkRecord();

inline constexpr const char* kCuitForm = "@p##-########-#pb";
inline constexpr const char* kPhoneForm = "@p###-########pb";

// The record as the window shows a network, and the network a record saves.
void networkIntoRecord(const Network& network, rt::Record& record);
Network networkOfRecord(const rt::Record& record);

const sh::browse::FormDecl& networkForm();
// The window: the installation's network as it stands, saved on "Aceptar".
void REDPAMI();

}  // namespace factura::pami_file
