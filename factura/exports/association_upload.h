#pragma once
// The tail every web export shares: the folder of the centre's association on the maker's
// server, the upload of the archive by FTP (TLS with the server's certificate checked, the
// account from the settings alone) and the check that the web server now publishes this
// very file. The check fetches the published file and compares it byte for byte with what
// was sent, so a file of the same name left by an earlier upload never passes for this one.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/net/endpoints.h"

namespace factura::exports {

// The folder of association `code` ("ASOMZA" ... "ASOIND"); empty outside 2 to 10.
std::string associationFolder(long code);

// The folder of the centre's association; nullopt after the message when the centre has no
// association in Conductores or one outside the table.
std::optional<std::string> findAssociationFolder(short centre);

// Two FTP accounts: A (acute and consultation archives, pre-emulation files) and B
// (invoice archives); each with the web address the publication is checked at.
enum class Endpoint { A, B };
const char* sectionOf(Endpoint endpoint);

// What the notices of the upload show.
using Notice = std::function<void(const std::string& text)>;

struct PublishTexts {
    std::string uploading = "Subiendo archivo a la web";
    std::string checking = "Controlando Publicación ...";
    std::string published = "SE HA PUBLICADO CORRECTAMENTE EL ARCHIVO DE FACTURACIÓN";
    std::string logError = "ERROR AL PUBLICAR ARCHIVO DE EXPORTACIÓN DE FACTURACIÓN ....";
};
const PublishTexts& preEmulationTexts();

struct Publication {
    bool published = false;
    bool logUndeletable = false;  // the old log could not be removed: the window closes
    std::string detail;           // why not, for the log; never a password
};

// Uploads `local` into "/asociaciones/<folder>/" of `endpoint` and checks its publication.
// `work` is the run's own folder: the fetched copy and the probe log "log2.txt" go there.
Publication publish(Endpoint endpoint, const std::filesystem::path& local, const std::string& folder,
                    const std::filesystem::path& work, const Notice& notice, const PublishTexts& texts = {});

}  // namespace factura::exports
