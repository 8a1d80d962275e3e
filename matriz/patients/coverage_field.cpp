/*
 * Builds the coverage entry of the patient forms, looked up in AliasMutuales by code, and
 * coverageKnown, which fails with focus on it while the code names no coverage.
 */
#include "matriz/patients/coverage_field.h"

#include "matriz/insurers/pickers.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"

namespace matriz::patients {

using namespace sh::browse;

FormField coverageField(rt::Fld field, std::string required) {
    const auto& ALI1 = rec::AliasMutuales();
    FormField f{"Cobertura:", field, "@n_5"};
    f.required = std::move(required);
    f.lookup = Lookup{&ALI1, ALI1.KeyCodigoMutual, ALI1.CODIGO, ALI1.NOMBRE, SELECTALIASMUTUALES};
    return f;
}

bool coverageKnown(FormLogic& form, rt::Fld field) {
    const auto& ALI1 = rec::AliasMutuales();
    const int at = form.index(field);
    // The entry's accepted step runs first, as on typing, so an unknown code can reach the picker.
    form.lookupAccepted(at);
    rt::DataFile& coverages = rt::fileOf(ALI1);
    coverages.rec().setFrom(ALI1.CODIGO, form.record(), field);
    if (coverages.get(ALI1.KeyCodigoMutual) == 0) return true;
    form.setFocus(at);
    return false;
}

}  // namespace matriz::patients
