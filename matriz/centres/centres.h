#pragma once
// The centres: the list of every centre the data folder serves (menu "Archivos / 1.
// Centros", and the lookup other windows open with GlobalRequest 4) and the centre form,
// which edits the whole of what the system reads of a centre. A centre's data goes only
// through the purge of billing administration, so the list deletes nothing.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void CENTROS();
void UPDATECENTROS();

namespace centres {

const sh::browse::BrowseDecl& list();
const sh::browse::FormDecl& form();

}  // namespace centres

}  // namespace matriz
