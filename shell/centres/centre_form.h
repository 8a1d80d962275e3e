#pragma once
// The least stand-in for the centre form UPDATECENTROS of the outside library: it adds
// one centre, code and name, so that a new data folder can get its first centre from the
// centre selection. Other requests answer 2 without a window.
#include "shared/browse/form_declaration.h"

namespace sh {

void UPDATECENTROS();

namespace centres {
// Its declaration: insert only.
const browse::FormDecl& form();
}  // namespace centres

}  // namespace sh
