#pragma once
// A test server run as a python script: started on a free port that it reports, and
// stopped when this object goes.
#include <sys/types.h>
#include <string>
#include <vector>

namespace rt::net::testing {

class ServerProcess {
public:
    // Starts `script` (beside this file) with `args`, writes `input` to its standard
    // input and waits for the port it prints. started() tells whether that worked;
    // exitCode() then tells why not (-1 when it still ran).
    ServerProcess(const std::string& script, const std::vector<std::string>& args, const std::string& input = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    int exitCode() const { return exitCode_; }
    // Ends the server now, as when it goes away under a client.
    void stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int exitCode_ = -1;
};

}  // namespace rt::net::testing
