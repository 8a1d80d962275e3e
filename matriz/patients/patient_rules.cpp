#include "matriz/patients/patient_rules.h"

#include "records/egresos.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "shared/links/rule_set.h"

namespace matriz::patients {

namespace {

using namespace sh::links;

void fill(RuleSet& s) {
    const auto& P = rec::Pacientes();
    const auto& PAC3 = rec::PacModul();
    const auto& EGR = rec::Egresos();
    const auto& MOD = rec::Modulos();
    // The identity is not changed here (the form locks it), so nothing else follows it.
    ParentRules patients = alone(P, P.KeyMutualAfi, UpdatePlace::ByKey, P.KeyMutualAfi);
    auto identity = [&](rt::Fld coverage, rt::Fld affiliate, rt::Fld letter, rt::Fld centre) {
        return std::vector<LinkField>{
            {P.CODIGOMUTUAL, coverage}, {P.NROAFILIADO, affiliate}, {P.LETRA, letter}, {P.CODIGOCENTRO, centre}};
    };
    patients.relations = {
        {&PAC3, PAC3.KeyMutualAfiCentro, identity(PAC3.CODIGOMUTUAL, PAC3.NROAFILIADO, PAC3.LETRA, PAC3.CODIGOCENTRO),
         OnDelete::CascadeDelete},
        {&EGR, EGR.KeyMutualAfi, identity(EGR.CODIGOMUTUAL, EGR.NROAFILIADO, EGR.LETRA, EGR.CODIGOCENTRO),
         OnDelete::CascadeDelete}};
    s.add(std::move(patients));
    s.add(alone(MOD, MOD.KeyCobModTipo, UpdatePlace::ByKey, MOD.KeyCobModTipo));
    s.add(alone(PAC3, PAC3.KeyMutualAfiCentro, UpdatePlace::ByKey, PAC3.KeyMutualAfiCentro));
    // Several discharges may share a date: written and deleted where they stand.
    s.add(alone(EGR, EGR.KeyMutAfiFecha, UpdatePlace::Record));
    // An acute or consultation patient stands alone; his identity is no key of another file.
    const auto& PAG = rec::PacientesAgudos();
    s.add(alone(PAG, PAG.KeyVarios, UpdatePlace::Record));
}

const RuleSet& standInRules() {
    static RuleSet set;
    static const bool filled = (fill(set), true);
    (void)filled;
    return set;
}

}  // namespace

LinkRules rulesFor(const rt::FileDef& file) {
    const RuleSet& set = standInRules();
    LinkRules r;
    r.saveKey = [&set, &file] { set.saveKey(file); };
    r.update = [&set, &file](int flag) { return set.updateRecord(file, flag); };
    r.erase = [&set, &file] { return set.deleteRecord(file); };
    return r;
}

}  // namespace matriz::patients
