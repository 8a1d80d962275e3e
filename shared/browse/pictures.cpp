/*
 * A process-wide registry of drawing functions by name. A lookup draws a registered picture afresh
 * on every call, and otherwise loads the name as a file.
 */
#include "shared/browse/pictures.h"

#include <map>

namespace sh::browse {

namespace {
// A function-local static is built on first use, so registration works whenever it happens.
std::map<std::string, std::function<QPixmap()>>& drawn() {
    static std::map<std::string, std::function<QPixmap()>> pictures;
    return pictures;
}
}  // namespace

// Registering a name again replaces its drawing.
void registerPicture(const std::string& name, std::function<QPixmap()> draw) { drawn()[name] = std::move(draw); }

QPixmap pictureNamed(const std::string& name) {
    if (auto it = drawn().find(name); it != drawn().end()) return it->second();
    return QPixmap(QString::fromStdString(name));
}

}  // namespace sh::browse
