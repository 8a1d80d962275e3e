#pragma once
// What the billing window reads beside the invoices, as its tests give it: the
// presentations of its drop list (the original, complement 1 and "Z - Todos") and the
// current centre 12.
#include <tuple>

#include <gtest/gtest.h>

#include "factura/support/billing_folder.h"
#include "records/centros.h"
#include "records/complementos.h"

namespace testing_support {

inline void presentationsAndCentre(BillingFolder& folder) {
    const auto& C = rec::Complementos();
    auto& c = folder.open.take(folder.file(C));
    for (auto [n, name, label] : {std::tuple{1, "A - Presentación Original", "OR"},
                                  std::tuple{2, "B - Complemento 1", "C1"}, std::tuple{22, "Z - Todos", "TD"}}) {
        c.rec().clear();
        c.rec().set(C.NUMERO, n);
        c.rec().set(C.NOMBRE, name);
        c.rec().set(C.SIGLA, label);
        ASSERT_EQ(c.add(), 0);
    }
    const auto& CEN = rec::Centros();
    auto& centre = folder.open.take(folder.file(CEN));
    centre.rec().clear();
    centre.rec().set(CEN.CODIGOCENTRO, 12);
    centre.rec().set(CEN.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
    ASSERT_EQ(centre.add(), 0);
}

}  // namespace testing_support
