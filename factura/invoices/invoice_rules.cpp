/*
 * Builds one RuleSet for the billing files on first use and hands out per-file procedures bound to
 * it. fill() registers the invoice header with its lines as a restricted child relation, then the
 * lines, parameters and counters alone. billingRulesOf() wraps the set's save-key, update and
 * delete calls for one file.
 */
#include "factura/invoices/invoice_rules.h"

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/numerador.h"
#include "records/parametros.h"

namespace factura::invoices {

namespace {

using namespace sh::links;

void fill(RuleSet& s) {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    const auto& PAR = rec::Parametros();
    const auto& NUM = rec::Numerador();
    ParentRules headers;
    headers.file = &FAC;
    headers.savedKey = {FAC.CODIGO};
    headers.deleteKey = FAC.KeyCodigoRelation;
    headers.update = UpdatePlace::ByKey;
    headers.updateKey = FAC.KeyCodigoRelation;
    headers.relations = {Relation{&FAC1, FAC1.KeyCodigoRelacion, {{FAC.CODIGO, FAC1.CODIGO}}, OnDelete::Restrict}};
    headers.updateSet = {&FAC1};
    s.add(std::move(headers));
    // Several lines share an invoice code: a line is rewritten where it stands.
    s.add(alone(FAC1, FAC1.KeyCodigoRelacion, UpdatePlace::Record));
    s.add(alone(PAR, PAR.KeyCodigo, UpdatePlace::ByKey, PAR.KeyCodigo));
    // Counters are only ever changed, never deleted by hand.
    s.add(alone(NUM, std::nullopt, UpdatePlace::ByKey, NUM.KeyNumerador));
}

}  // namespace

const RuleSet& billingRules() {
    static RuleSet set;
    // Function-local statics: fill() runs once, on the first call, and C++ initializes these
    // statics only once even when several threads reach them.
    static const bool filled = (fill(set), true);
    (void)filled;
    return set;
}

LinkRules billingRulesOf(const rt::FileDef& file) {
    const RuleSet& set = billingRules();
    LinkRules r;
    // The lambdas capture file by reference, so the FileDef must outlive the returned rules.
    r.saveKey = [&set, &file] { set.saveKey(file); };
    r.update = [&set, &file](int flag) { return set.updateRecord(file, flag); };
    // file must be one of the four files fill() adds, because find()'s result is dereferenced; the
    // counters have no delete key and so get no erase.
    if (set.find(file.decl())->deleteKey) r.erase = [&set, &file] { return set.deleteRecord(file); };
    return r;
}

}  // namespace factura::invoices
