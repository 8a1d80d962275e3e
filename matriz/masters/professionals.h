#pragma once
// The professionals and the PAMI specialities: the professional browse (optionally for one
// profession), the professional form with its internal numbering, document checks and
// four lookups, and the speciality browse and its form, which changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"
#include "shared/browse/form_logic.h"

namespace matriz {

// The professional browse; `profession` 0 or omitted lists every professional.
void PROFESIONALES(std::optional<std::uint8_t> profession = std::nullopt);
void UPDATEPROFESIONALES();
void PAMIESPEC();
void UPESPECPAMI();

namespace professionals {

// The form's fields, in the order of its declaration.
enum Field : int {
    Nombre,
    Sexo,
    TipoDoc,
    NroDoc,
    Domicilio,
    LocalidadPart,
    TelefonoPart,
    Profesion,
    Especialidad,
    Matricula,
    MatProvincial,
    CalleProf,
    Numero,
    Piso,
    Dpto,
    LocalidadProf,
    TelefonoProf,
    IncluirPami,
};

// The browse of the professionals of one profession (0: all).
sh::browse::BrowseDecl list(short profession);
const sh::browse::FormDecl& form();
const sh::browse::BrowseDecl& specialityList();
const sh::browse::FormDecl& specialityForm();

// The digits of the centre followed by the digits of the counter (12 and 7 give 127).
long long internalNumber(long long centre, long long counter);

// Raises the professionals' counter (Numerador row 2, added with 1 when missing) in a
// transaction of its own and returns the new internal number for the current centre.
// A failure is rolled back and told ("Error de Transacción - ..."): nullopt.
std::optional<long long> takeInternalNumber();

// The runtime's NUMERIC: a number, with blanks around it allowed.
bool numericText(std::string_view text);

// The refusal of "Aceptar" for the document of the record: the message, and whether the
// focus goes to the document number; nullopt when the document passes.
struct Refusal {
    std::string message;
    bool toNumber = false;
};
std::optional<Refusal> documentRefusal(const rt::Record& professional);

// The document-type drop list: TipoDoc's abbreviations, read in code order and sorted by
// text. Filled when the form opens; false after warning 35 on a read error.
bool loadDocumentTypes();
const std::vector<std::string>& documentTypes();
// The drop list accepted with `text`: false (the focus stays) when it is not in the list.
bool chooseDocumentType(sh::browse::FormLogic& form, const std::string& text);

}  // namespace professionals
}  // namespace matriz
