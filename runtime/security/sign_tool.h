#pragma once
// The package signing tool (program tarvio-sign), kept here so that it is tested:
//   keygen SECRET_KEY_FILE       makes a key pair: the secret key goes into the new file
//                                (owner-only), the public key for the settings is printed
//   sign SECRET_KEY_FILE FILE... writes FILE.sig beside each update package, signed as
//                                the name and number it carries ("ACTUAL1505.exe")
//   verify PUBLIC_KEY FILE       checks FILE against FILE.sig
// The secret key is only ever read from its file, never from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace rt::security {

// `args` without the program name; returns the exit code (0 done, 1 failed, 2 usage).
int signTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rt::security
