#pragma once
// VISTAMUTUALESPRE: the coverages billable at their earlier prices (MutualesPre rows with
// OTROS 1), read-only, in code order.
#include "shared/browse/declaration.h"

namespace matriz::insurers {

const sh::browse::BrowseDecl& historicPrices();
void VISTAMUTUALESPRE();

}  // namespace matriz::insurers
