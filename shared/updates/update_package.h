#pragma once
// Update packages: "ACTUAL" + the update number + ".exe" in "/actualizaciones/" of the
// maker's web server (the settings' [actualizaciones]), each with its detached Ed25519
// signature beside it, made over its name and number as well as its bytes. A package is
// used only after its signature checks, as the number asked for, against the settings'
// [firmas] public_key; the main program's update check and the updater fetch it the
// same way.
#include <filesystem>
#include <string>
#include <string_view>

namespace sh {

inline constexpr std::string_view kUpdateServers = "actualizaciones";
inline constexpr std::string_view kSignatures = "firmas";

// The packages' public key as the settings give it; empty when missing.
std::string packagePublicKey(const std::filesystem::path& settingsFile);

// The package's name on the server and on disk: "ACTUAL1505.exe".
std::string packageName(long number);

// Downloads package `number` with its signature into `folder` and checks it. The download
// goes to a file of its own ("ACTUAL1505.exe.parte", continued when an earlier one was cut)
// and takes the package's name only when it is complete and its signature checks, so a
// package of that name already there stays until then. False, after telling the user
// why (and `then`, what happens next, when given), when the package must not be used; the
// download is then discarded.
bool fetchCheckedPackage(const std::filesystem::path& settingsFile, long number, const std::filesystem::path& folder,
                         std::string_view then = {});

}  // namespace sh
