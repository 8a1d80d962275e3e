#pragma once
// What a network operation tells its caller.
#include <string>

namespace rt::net {

enum class NetError {
    None,
    Settings,  // the settings file is missing, unreadable or wrong
    BadUrl,
    CannotResolve,  // no such host
    CannotConnect,  // host down, port closed, server gone
    Timeout,        // no answer, or the transfer stalled
    NotFound,       // the server has no such file
    AccessDenied,   // user or password refused, or no right to the file or folder
    Tls,            // the secure connection could not be made or verified
    LocalFile,      // the local file could not be read or written
    Server,         // the server answered with another error
    Transfer,       // anything else that broke the transfer
};

struct NetResult {
    NetError error = NetError::None;
    int curlCode = 0;       // libcurl's code, 0 when not from libcurl
    long responseCode = 0;  // the server's last HTTP or FTP reply code, when any
    std::string text;       // what happened, for a message or a log; never a password

    bool ok() const { return error == NetError::None; }
    explicit operator bool() const { return ok(); }
};

}  // namespace rt::net
