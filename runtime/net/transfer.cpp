/*
 * Downloads over HTTP(S), probes whether a web file exists, and uploads over FTP(S), all through
 * libcurl, which is loaded at the first transfer. Each operation gets a handle from newHandle,
 * which sets the shared limits and allowed protocols. It then adds its own options, performs, and
 * turns libcurl's code and the server's reply into a NetResult through classify and failure.
 * Message texts pass through displayUrl and, for uploads, scrub, so neither an account in the URL
 * nor the FTP password appears. download retries once without resuming when the server refuses a
 * range.
 */
#include "runtime/net/transfer.h"

#include "runtime/ini/installation_settings.h"
#include "runtime/process/loaded_library.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

namespace rt::net {

namespace fs = std::filesystem;

namespace {

// libcurl, and the thirty-odd libraries it needs, are loaded at the first transfer: every
// program would otherwise load them at its start, most of them never to transfer anything.
struct CurlApi {
    CURLcode (*globalInit)(long);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
};

// Null when the library cannot be loaded: every transfer then fails as libcurl's.
const CurlApi* loadedCurl() {
    // Loaded once per process through a function-local static; a failed load is not retried, and
    // every later call gets null.
    static const CurlApi* const api = []() -> const CurlApi* {
        static CurlApi a;
        LoadedLibrary lib("libcurl.so.4");
        if (!lib || !lib.bind(a.globalInit, "curl_global_init") || !lib.bind(a.easyInit, "curl_easy_init") ||
            !lib.bind(a.easyCleanup, "curl_easy_cleanup") || !lib.bind(a.easySetopt, "curl_easy_setopt") ||
            !lib.bind(a.easyPerform, "curl_easy_perform") || !lib.bind(a.easyGetinfo, "curl_easy_getinfo"))
            return nullptr;
        // Global init runs once, before any handle is made.
        a.globalInit(CURL_GLOBAL_DEFAULT);
        return &a;
    }();
    return api;
}

// Only asked once a handle was made, so the library is there.
const CurlApi& curl() { return *loadedCurl(); }

using CurlPtr = std::unique_ptr<CURL, void (*)(CURL*)>;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A URL as it may appear in a message: without any user or password in it.
std::string displayUrl(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    auto hostStart = scheme + 3;
    auto pathStart = url.find('/', hostStart);
    auto at = url.rfind('@', pathStart);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

void scrub(std::string& text, std::string_view secret) {
    if (secret.empty()) return;
    // Each occurrence, even inside a longer word, becomes "***".
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "***");
}

NetError classify(CURLcode code, long response) {
    switch (code) {
    case CURLE_OK: return NetError::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return NetError::BadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NetError::CannotResolve;
    case CURLE_COULDNT_CONNECT: return NetError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return NetError::Timeout;
    case CURLE_REMOTE_FILE_NOT_FOUND: return NetError::NotFound;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED: return NetError::AccessDenied;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM: return NetError::Tls;
    case CURLE_READ_ERROR:
    case CURLE_WRITE_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE: return NetError::LocalFile;
    // With failing on errors set, an HTTP status of 400 or more arrives as this code, and the
    // reply decides the result. 404 and 410 are NotFound, 401 and 403 are AccessDenied, and any
    // other status is Server.
    case CURLE_HTTP_RETURNED_ERROR:
        if (response == 404 || response == 410) return NetError::NotFound;
        if (response == 401 || response == 403) return NetError::AccessDenied;
        return NetError::Server;
    // Codes not listed here, a refused range among them, count as Transfer.
    default: return NetError::Transfer;
    }
}

const char* summary(NetError e) {
    switch (e) {
    case NetError::None: return "";
    case NetError::Settings: return "Configuración de servidores incorrecta";
    case NetError::BadUrl: return "Dirección no válida";
    case NetError::CannotResolve: return "No se encontró el servidor";
    case NetError::CannotConnect: return "No se pudo conectar con el servidor";
    case NetError::Timeout: return "El servidor no respondió a tiempo";
    case NetError::NotFound: return "El archivo no existe en el servidor";
    case NetError::AccessDenied: return "El servidor rechazó el usuario, la contraseña o el acceso";
    case NetError::Tls: return "No se pudo establecer la conexión segura";
    case NetError::LocalFile: return "No se pudo leer o escribir el archivo local";
    case NetError::Server: return "El servidor respondió con un error";
    case NetError::Transfer: return "Falló la transferencia";
    }
    return "";
}

NetResult failure(NetError error, const std::string& url, std::string detail, int curlCode = 0, long response = 0,
                  std::string_view secret = {}) {
    NetResult r;
    r.error = error;
    r.curlCode = curlCode;
    r.responseCode = response;
    r.text = std::string(summary(error)) + " (" + displayUrl(url) + ")";
    if (response) r.text += " [" + std::to_string(response) + "]";
    if (!detail.empty()) r.text += ": " + detail;
    // Scrubbed last, so the secret is removed from both the URL and the detail.
    scrub(r.text, secret);
    return r;
}

// Settings every transfer shares; `errorBuffer` must outlive the handle's use.
CurlPtr newHandle(const std::string& url, const TransferOptions& o, char* errorBuffer, const char* protocols) {
    const CurlApi* api = loadedCurl();
    // Returns an empty handle with a no-op deleter, which callers test the same way as a failed
    // easy_init.
    if (!api) return CurlPtr(nullptr, [](CURL*) {});
    CurlPtr h(api->easyInit(), api->easyCleanup);
    if (!h) return h;
    CURL* c = h.get();
    // Emptied first, so a failure that writes no text gives an empty detail.
    errorBuffer[0] = '\0';
    curl().easySetopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl().easySetopt(c, CURLOPT_URL, url.c_str());
    // Redirects are held to the same protocols, so a web transfer cannot be sent on to FTP or a
    // local file.
    curl().easySetopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curl().easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Keeps libcurl from using signals, for its timeouts as well.
    curl().easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    curl().easySetopt(c, CURLOPT_USERAGENT, "Tarvio");
    curl().easySetopt(c, CURLOPT_CONNECTTIMEOUT, long(o.connectTimeout.count()));
    // A transfer that moves less than 1 byte a second for stallTimeout seconds is aborted as a
    // timeout.
    curl().easySetopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl().easySetopt(c, CURLOPT_LOW_SPEED_TIME, long(o.stallTimeout.count()));
    curl().easySetopt(c, CURLOPT_TIMEOUT, long(o.totalTimeout.count()));
    // A CA file replaces the system's trusted certificates for this handle.
    if (!o.caFile.empty()) curl().easySetopt(c, CURLOPT_CAINFO, o.caFile.c_str());
    return h;
}

long responseOf(CURL* c) {
    long code = 0;
    curl().easyGetinfo(c, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// The download's sink: the target is opened only once the server sends the file, so
// that a refused download leaves it alone.
struct DownloadSink {
    CURL* curl = nullptr;
    fs::path target;
    FilePtr file;
    bool failed = false;

    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* s = static_cast<DownloadSink*>(self);
        if (!s->file) {
            // 206: the rest of a resumed file; anything else is the whole file.
            const char* mode = responseOf(s->curl) == 206 ? "ab" : "wb";
            s->file.reset(std::fopen(s->target.c_str(), mode));
            if (!s->file) {
                s->failed = true;
                // Returning less than was given makes libcurl stop with a write error; failed
                // marks that error as the local file's.
                return 0;
            }
        }
        // Items written times their size gives the bytes written; a short count also stops the
        // transfer.
        return std::fwrite(data, size, count, s->file.get()) * size;
    }
};

NetResult downloadOnce(const std::string& url, const fs::path& target, const TransferOptions& o, bool resume,
                       bool& cannotResume) {
    char errorBuffer[CURL_ERROR_SIZE];
    CurlPtr h = newHandle(url, o, errorBuffer, "http,https");
    if (!h) return failure(NetError::Transfer, url, "libcurl");
    CURL* c = h.get();

    std::error_code ec;
    curl_off_t have = 0;
    // Only an existing regular file of some size is resumed from; the have > 0 tests below decide
    // what resuming changes.
    if (resume && fs::is_regular_file(target, ec)) have = curl_off_t(fs::file_size(target, ec));
    DownloadSink sink{c, target, nullptr, false};
    curl().easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easySetopt(c, CURLOPT_MAXREDIRS, 5L);
    curl().easySetopt(c, CURLOPT_FAILONERROR, 1L);
    curl().easySetopt(c, CURLOPT_WRITEFUNCTION, &DownloadSink::write);
    curl().easySetopt(c, CURLOPT_WRITEDATA, &sink);
    if (have > 0) curl().easySetopt(c, CURLOPT_RESUME_FROM_LARGE, have);

    CURLcode code = curl().easyPerform(c);
    const long response = responseOf(c);
    const bool received = sink.file != nullptr;
    // Closed here rather than by FilePtr, so a failed close, such as a full disk flushing the last
    // bytes, is reported. release keeps FilePtr from closing it again.
    const bool closeFailed = received && std::fclose(sink.file.release()) != 0;

    // libcurl reports that the server would not serve the range; download then fetches the whole
    // file anew.
    if (code == CURLE_RANGE_ERROR && have > 0) {
        cannotResume = true;
        return failure(NetError::Transfer, url, errorBuffer, code, response);
    }
    // 416: nothing lies past what we have, so the file is complete.
    if (have > 0 && response == 416) return {};
    // Local-file failures are checked before the libcurl code, since a refused write shows up as a
    // libcurl write error.
    if (sink.failed || closeFailed) return failure(NetError::LocalFile, url, target.string(), code, response);
    if (code != CURLE_OK) return failure(classify(code, response), url, errorBuffer, code, response);
    if (!received && have == 0) {
        // An empty file is still a file. (When resuming, no body means complete.)
        FilePtr empty(std::fopen(target.c_str(), "wb"));
        if (!empty) return failure(NetError::LocalFile, url, target.string(), 0, response);
    }
    NetResult ok;
    // Success keeps the reply code, for example 200 for a whole file or 206 for its rest.
    ok.responseCode = response;
    return ok;
}

}  // namespace

TransferOptions optionsFor(const Endpoints& endpoints) {
    TransferOptions o;
    // Only the CA file comes from the endpoints; the timeouts keep TransferOptions' defaults.
    o.caFile = endpoints.caFile;
    return o;
}

NetResult download(const std::string& url, const fs::path& target, const TransferOptions& options, Resume resume) {
    bool cannotResume = false;
    NetResult r = downloadOnce(url, target, options, resume == Resume::Yes, cannotResume);
    // The retry passes no resume, so it runs at most once, and its result replaces the first.
    if (cannotResume) r = downloadOnce(url, target, options, false, cannotResume);
    return r;
}

ProbeResult probe(const std::string& url, const TransferOptions& options) {
    ProbeResult p;
    char errorBuffer[CURL_ERROR_SIZE];
    CurlPtr h = newHandle(url, options, errorBuffer, "http,https");
    if (!h) {
        p.result = failure(NetError::Transfer, url, "libcurl");
        return p;
    }
    CURL* c = h.get();
    // A HEAD request, since only the status is needed.
    curl().easySetopt(c, CURLOPT_NOBODY, 1L);
    curl().easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easySetopt(c, CURLOPT_MAXREDIRS, 5L);
    curl().easySetopt(c, CURLOPT_FAILONERROR, 1L);
    CURLcode code = curl().easyPerform(c);
    long response = responseOf(c);
    if (code == CURLE_HTTP_RETURNED_ERROR && (response == 405 || response == 501)) {
        // A server that refuses HEAD is asked for the first byte instead.
        curl().easySetopt(c, CURLOPT_NOBODY, 0L);
        curl().easySetopt(c, CURLOPT_HTTPGET, 1L);
        curl().easySetopt(c, CURLOPT_RANGE, "0-0");
        // The unary + turns the lambda into the plain function pointer that the variadic setopt
        // needs; it discards the byte received.
        curl().easySetopt(
            c, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
        code = curl().easyPerform(c);
        response = responseOf(c);
    }
    // Redirects have been followed, so the final reply decides; only a 2xx reply counts as found.
    if (code == CURLE_OK && response >= 200 && response < 300) {
        p.found = true;
        p.result.responseCode = response;
        return p;
    }
    // libcurl succeeding without a 2xx reply is reported as a server error with no libcurl text.
    p.result = code == CURLE_OK ? failure(NetError::Server, url, {}, code, response)
                                : failure(classify(code, response), url, errorBuffer, code, response);
    return p;
}

NetResult upload(const Endpoints& endpoints, const fs::path& local, std::string_view remoteFolder,
                 std::string_view remoteName, const TransferOptions& options) {
    std::string folder(remoteFolder);
    // A trailing slash is added, so "docs" and "docs/" both give "docs/NAME", and an empty folder
    // puts the file at the server's base.
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string name = remoteName.empty() ? local.filename().string() : std::string(remoteName);
    // The URL is built first so that every failure below can name it.
    const std::string url = endpoints.ftpUrl(folder + name);
    const std::string& secret = endpoints.ftpPassword;
    if (endpoints.ftpBase.empty())
        return failure(NetError::Settings, url,
                       std::string("falta el servidor FTP (ftp_url).|Se ingresa en: ") + rt::ini::kSettingsPlace, 0, 0,
                       secret);

    std::error_code ec;
    const auto size = fs::file_size(local, ec);
    // The size is needed for the upload, so a file whose size cannot be read fails like one that
    // cannot be opened.
    FilePtr file(ec ? nullptr : std::fopen(local.c_str(), "rb"));
    if (!file) return failure(NetError::LocalFile, url, local.string(), 0, 0, secret);

    char errorBuffer[CURL_ERROR_SIZE];
    CurlPtr h = newHandle(url, options, errorBuffer, "ftp,ftps");
    if (!h) return failure(NetError::Transfer, url, "libcurl", 0, 0, secret);
    CURL* c = h.get();
    // The account goes to libcurl alone, never into the URL, so no message can carry it.
    curl().easySetopt(c, CURLOPT_USERNAME, endpoints.ftpUser.c_str());
    curl().easySetopt(c, CURLOPT_PASSWORD, endpoints.ftpPassword.c_str());
    // Required demands TLS on both the control and the data connection; none sends everything in
    // clear, the password included.
    curl().easySetopt(c, CURLOPT_USE_SSL,
                      endpoints.ftpTls == FtpTls::Required ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl().easySetopt(c, CURLOPT_UPLOAD, 1L);
    curl().easySetopt(c, CURLOPT_READDATA, file.get());
    curl().easySetopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    // Missing remote folders are created; if making one fails, libcurl tries entering it again, as
    // when it was made meanwhile.
    curl().easySetopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));

    CURLcode code = curl().easyPerform(c);
    if (code != CURLE_OK) return failure(classify(code, responseOf(c)), url, errorBuffer, code, responseOf(c), secret);
    NetResult ok;
    ok.responseCode = responseOf(c);
    return ok;
}

}  // namespace rt::net
