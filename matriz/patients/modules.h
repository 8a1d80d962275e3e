#pragma once
// The module rows of the coverages (Modulos): what each module of a coverage bills, by
// module code and type. Started from the menu for every coverage, from the coverage list
// for the highlighted one, and as the module picker of a patient's billing data.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

// Coverage 0: the rows of every coverage, each new one naming its coverage.
void ABMMODULOS(short coverage = 0);
void UPDATEMODULOS();

namespace patients {

// The module form's entries, in tab order.
enum ModuleField {
    ModCobertura,
    ModModulo,
    ModTipo,
    ModDescripcion,
    ModImporte,
    ModPractica,
    ModPracticaTraslado,
    ModValorKm,
    ModKmsDescuento
};

// The runs of billing types 3 and 10 price a patient's module from his coverage's module
// rows; the other types read no module of the patient.
bool pricesPatientModules(long billingType);
// Billing reads the coverage's module rows: those of types 3 and 10, coverage 26's
// (the acute and paediatric prices) and coverage 5703's (the consultation price).
bool readsModuleRows(long coverage, long billingType);

// Names the module type as the lists show it ("" for a type without a name).
std::string moduleTypeText(long type);

// The list for one coverage (0: all).
sh::browse::BrowseDecl modulesList(short coverage);
const sh::browse::FormDecl& moduleForm();

// The coverage the module lists and forms of this thread work for, while it lives.
class ModulesOf {
public:
    explicit ModulesOf(short coverage);
    ~ModulesOf();
    ModulesOf(const ModulesOf&) = delete;
    ModulesOf& operator=(const ModulesOf&) = delete;

private:
    short kept_;
};

}  // namespace patients

}  // namespace matriz
