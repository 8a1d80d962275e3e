#pragma once
// The administration windows' file dialog: the chosen file, or empty when cancelled.
#include <string>

namespace factura::admin {

std::string chooseFileDialog(const std::string& filter, const std::string& start);

}  // namespace factura::admin
