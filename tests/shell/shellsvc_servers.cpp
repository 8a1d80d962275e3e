// The network tests' server helper (tests/runtime/net), built into this test program too.
#include "runtime/net/server_process.cpp"
