#pragma once
// Downloads, existence probes and FTP uploads through libcurl, in place of the outside
// downloader and FTP clients. Every call blocks its thread until done or timed out.
#include "runtime/net/endpoints.h"
#include "runtime/net/result.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace rt::net {

struct TransferOptions {
    std::chrono::seconds connectTimeout{20};
    // A transfer that moves less than one byte a second for this long is given up.
    std::chrono::seconds stallTimeout{60};
    // Limit for the whole transfer; 0: none (a large backup volume takes its time).
    std::chrono::seconds totalTimeout{0};
    // PEM certificates to trust instead of the system's; empty: the system's.
    std::filesystem::path caFile;
};

// The options for talking to `endpoints`' servers (their certificate file).
TransferOptions optionsFor(const Endpoints& endpoints);

enum class Resume { Yes, No };

// Fetches `url` (http or https) into `target`. With Resume::Yes a file already at
// `target` is taken as the start of the download and only the rest is fetched; a
// server that cannot resume sends the whole file again, and a file already complete
// is left as it is. A file the server does not have leaves `target` untouched.
NetResult download(const std::string& url, const std::filesystem::path& target, const TransferOptions& options = {},
                   Resume resume = Resume::Yes);

struct ProbeResult {
    bool found = false;  // the server has the file
    NetResult result;    // when not found: why (NotFound, CannotConnect ...)
};

// Asks the web server whether `url` exists, without fetching it.
ProbeResult probe(const std::string& url, const TransferOptions& options = {});

// Sends `local` to the FTP server of `endpoints` into `remoteFolder` (for instance
// "/bkonline/"), under `remoteName` (empty: the local file's name), making missing
// folders on the way. Passive mode; TLS as the endpoints say.
NetResult upload(const Endpoints& endpoints, const std::filesystem::path& local, std::string_view remoteFolder,
                 std::string_view remoteName = {}, const TransferOptions& options = {});

}  // namespace rt::net
