#include "matriz/patients/patient_rules.h"

#include "records/egresos.h"
#include "records/modulos.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "shared/links/rule_set.h"

namespace matriz::patients {

namespace {

using namespace sh::links;

void fill(RuleSet& s) {
    const auto& P = rec::Pacientes();
    const auto& PAC3 = rec::PacModul();
    const auto& EGR = rec::Egresos();
    const auto& MOD = rec::Modulos();
    const auto& PAC1 = rec::PacLab();
    const auto& PRA = rec::PractIndicadasOP();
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
         OnDelete::CascadeDelete},
        {&PAC1, PAC1.KeyAfiliadoMutual,
         identity(PAC1.CODIGOMUTUAL, PAC1.NROAFILIADO, PAC1.LETRA, PAC1.CODIGOCENTRO), OnDelete::CascadeDelete},
        {&PRA, PRA.KeyPaciente, identity(PRA.CODIGOMUTUAL, PRA.NROAFILIADO, PRA.LETRA, PRA.CODIGOCENTRO),
         OnDelete::CascadeDelete}};
    s.add(std::move(patients));
    s.add(alone(MOD, MOD.KeyCobModTipo, UpdatePlace::ByKey, MOD.KeyCobModTipo));
    s.add(alone(PAC3, PAC3.KeyMutualAfiCentro, UpdatePlace::ByKey, PAC3.KeyMutualAfiCentro));
    // Several discharges may share a date: written and deleted where they stand.
    s.add(alone(EGR, EGR.KeyMutAfiFecha, UpdatePlace::Record));
    // A patient's laboratory report, orders and incentive reports are written where they stand.
    s.add(alone(PAC1, PAC1.KeyAfiliadoMutual, UpdatePlace::Record));
    s.add(alone(PRA, PRA.KeyUnica, UpdatePlace::Record));
    const auto& PAM5 = rec::ProvLab();
    s.add(alone(PAM5, PAM5.KeyUnica, UpdatePlace::Record));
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
