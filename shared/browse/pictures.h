#pragma once
// The pictures windows show by name ("HappyB.gif"): a library registers those it draws
// instead of shipping them as files; any other name is read as a picture file.
#include <functional>
#include <string>

#include <QPixmap>

namespace sh::browse {

void registerPicture(const std::string& name, std::function<QPixmap()> draw);
// Null when the name is neither registered nor a readable picture file.
QPixmap pictureNamed(const std::string& name);

}  // namespace sh::browse
