/*
 * Holds the installation settings path in a function-local static, "tarvio.ini" until
 * setInstallationSettings replaces it.
 */
#include "runtime/ini/installation_settings.h"

namespace rt::ini {

namespace {
std::filesystem::path& named() {
    static std::filesystem::path file = "tarvio.ini";
    return file;
}
}  // namespace

const std::filesystem::path& installationSettings() { return named(); }
void setInstallationSettings(const std::filesystem::path& file) { named() = file; }

}  // namespace rt::ini
