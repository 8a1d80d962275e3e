#pragma once
// ACTUALIZACIONES: the log of applied updates, read-only, in the order the rows were added.
#include "shared/browse/declaration.h"

namespace factura::admin {

const sh::browse::BrowseDecl& updateLog();

void ACTUALIZACIONES();

}  // namespace factura::admin
