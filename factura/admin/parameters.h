#pragma once
// The centre's billing parameters and system options: BROWSEPARAMETROS lists the centre's
// row and opens it at once in its form, UPDATEPARAMETRO, creating it the first time. The
// accounting folder the rest of the system works with follows the form's "Aceptar".
#include <functional>
#include <string>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace factura::admin {

inline constexpr const char* kAskBackupReset = "Desea re-inicializar fecha de|Control de Backup ?";

// The example number beside the point-of-sale digit ("0003-00000000").
std::string exampleNumber(const std::string& pointOfSale);

// A file dialog ("Seleccione un Archivo"): the chosen file, or empty when cancelled.
using FileDialog = std::function<std::string(const std::string& filter, const std::string& start)>;
void setParameterFileDialog(FileDialog dialog);

// The chosen accounting file's folder: cut at its last backslash or slash.
std::string accountingFolder(const std::string& chosen);

const sh::browse::FormDecl& parameterForm();
const sh::browse::BrowseDecl& parameterList();

void UPDATEPARAMETRO();
void BROWSEPARAMETROS();

}  // namespace factura::admin
