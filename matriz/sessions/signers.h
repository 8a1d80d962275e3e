#pragma once
// The signers of the haemodialysis sheet: the list "Profesionales Firmantes Planilla de
// Diálisis", where F2 marks or unmarks a signer for the sheet, and its form. Adding,
// changing, deleting and marking ask for the professionals' right; the signature picture
// is a checked copy in the data folder, whatever the user picks or types.
#include <functional>
#include <string>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz::sessions {

void BROWSEFIRMANTES();
void UPFIRMANTES();

namespace signers {

inline constexpr const char* kF2Legend =
    "F2:  Marca registro para su incorporación o no en reporte: Planilla de Diálisis";
inline constexpr const char* kFileDialogTitle = "Selección de Archivo (Jpg/Jpeg)";

// Opens the file dialog; the chosen file's full path, or empty. Tests put a stand-in here.
std::function<std::string()>& chooseSignatureFile();

const sh::browse::BrowseDecl& list();
const sh::browse::FormDecl& form();

// F2: flips the mark of the signer in FirmantesPlanillas' buffer and writes it; false when
// the write failed (another station changed it meanwhile).
bool toggleMark();

// The form's path: a name already in the signature folder stays; any other path is
// copied in (checked first) and replaced by the copy's name; a refused file says why and
// leaves the path blank. Blank stays blank.
void takeSignature(std::string& path);

}  // namespace signers

}  // namespace matriz::sessions
