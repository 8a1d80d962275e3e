// tarvio-sign: signs update packages for the updater (see sign_tool.h).
// Kept as .cc so that the library's source glob leaves this main() out.
#include "runtime/security/sign_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    return rt::security::signTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
