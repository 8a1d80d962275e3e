/*
 * Finds a centre's association folder and publishes a file there, then confirms the web copy.
 * findAssociationFolder reads the centre's conductor from Centros and looks it up in Conductores;
 * associationFolder turns that code into a folder name. publish loads the endpoint's servers from
 * the installation settings, uploads the file, then fetches the web copy into the work folder and
 * compares it with the local file. It writes the outcome to a probe log, and that log decides the
 * result.
 */
#include "factura/exports/association_upload.h"

#include <fstream>
#include <iterator>

#include "records/centros.h"
#include "records/conductores.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/messages/message_service.h"
#include "runtime/net/probe_log.h"
#include "runtime/net/transfer.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace factura::exports {

namespace fs = std::filesystem;

namespace {

bool sameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    // The four-iterator std::equal also returns false when the lengths differ, so only identical
    // contents pass.
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

}  // namespace


std::string associationFolder(long code) {
    static const char* folders[] = {"ASOMZA", "ASOCBA", "ASOCTE", "ASOSALTA", "ASOSJ",
                                    "ASOSTAFE", "ASOSTGO", "ASOTUC", "ASOIND"};
    // Code 2 gives the first folder and code 10 the ninth; any other code gives an empty string.
    return code >= 2 && code <= 10 ? folders[code - 2] : "";
}

std::optional<std::string> findAssociationFolder(short centre) {
    const auto& C = rec::Centros();
    const auto& A = rec::Conductores();
    sh::OpenFiles open{&rt::fileOf(C), &rt::fileOf(A)};
    rt::FileCursor c(rt::fileOf(C));
    c.rec().clear();
    c.rec().set(C.CODIGOCENTRO, centre);
    // A missing centre clears the record, so the Conductores lookup runs with the cleared
    // conductor value, and a failed match gives the abort message.
    if (c.get(C.KeyCodigo) != 0) c.rec().clear();
    rt::FileCursor a(rt::fileOf(A));
    a.rec().clear();
    a.rec().set(A.CODIGO, c.rec().getLong(C.CONDUCTOR));
    if (a.get(A.KeyCodigo) != 0) {
        rt::message("Error al localizar ASOCIACIÓN ... ABORTANDO");
        return std::nullopt;
    }
    std::string folder = associationFolder(a.rec().getLong(A.CODIGO));
    if (folder.empty()) {
        rt::message("Error al localizar asociación ... el proceso abortará");
        return std::nullopt;
    }
    return folder;
}

const char* sectionOf(Endpoint endpoint) { return endpoint == Endpoint::A ? "asociaciones_a" : "asociaciones_b"; }

const PublishTexts& preEmulationTexts() {
    static const PublishTexts texts{"Publicando archivo de PRE-EMULACIÓN", "Controlando Publicación ARCHIVO EMULACION...",
                                    "ARCHIVO PRE-EMULACIÓN PUBLICADO CORRECTAMENTE ...",
                                    "ERROR AL PUBLICAR ARCHIVO DE PRE-EMULACION !!!!! ...."};
    return texts;
}

Publication publish(Endpoint endpoint, const fs::path& local, const std::string& folder, const fs::path& work,
                    const Notice& notice, const PublishTexts& texts) {
    Publication p;
    rt::net::Endpoints servers;
    if (auto loaded = rt::net::loadEndpoints(rt::ini::installationSettings(), sectionOf(endpoint), servers); !loaded) {
        p.detail = loaded.text;
        return p;
    }
    const std::string remoteFolder = "/asociaciones/" + folder + "/";
    const std::string name = local.filename().string();
    if (notice) notice(texts.uploading);
    const auto options = rt::net::optionsFor(servers);
    const auto sent = rt::net::upload(servers, local, remoteFolder, name, options);

    const fs::path log = work / "log2.txt";
    std::error_code ec;
    // The old log must be gone before the probe writes a new one. If anything is still there, even
    // a link, publish stops with logUndeletable set, so a stale log is never read as this run's.
    fs::remove(log, ec);
    if (fs::exists(fs::symlink_status(log, ec))) {
        rt::message(texts.logError);
        p.logUndeletable = true;
        return p;
    }
    if (notice) notice(texts.checking);
    rt::net::ProbeResult answer;
    if (!sent) {
        // Whatever the server holds under this name is not what this run sent.
        answer.result = sent;
    } else {
        const fs::path copy = work / (name + ".publicado");
        fs::remove(copy, ec);
        // Fetched without resume into a copy that is removed both before and after, so an earlier
        // partial download never enters the comparison.
        answer.result = rt::net::download(servers.webUrl(remoteFolder + name), copy, options, rt::net::Resume::No);
        answer.found = answer.result.ok() && sameBytes(copy, local);
        if (answer.result.ok() && !answer.found) answer.result.text = "El archivo publicado no es el enviado";
        fs::remove(copy, ec);
    }
    rt::net::writeProbeLog(answer, log);
    // The result is read back from the written log rather than taken from answer.
    p.published = rt::net::probeLogFound(log);
    if (!p.published) p.detail = answer.result.text;
    if (p.published && notice) notice(texts.published);
    return p;
}

}  // namespace factura::exports
