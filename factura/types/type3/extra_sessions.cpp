/*
 * Prices and writes the extra sessions of a type-3 transport patient. The entry points first load
 * the patient's transport module into Modulos' record with `readModule`. `priceExtras` reads that
 * row together with the patient's module, returns the sessions' amount and fills the transport
 * into `t`. `extras` then writes the "2701021" line. For coverages that carry transport, and when
 * the user agrees, it writes a second line keyed by the module's second billing code.
 * `SESIONESEXTRAS` skips 5703 lines entirely and then always adds the additional-module line.
 */
#include "factura/types/type3/extra_sessions.h"

#include "factura/run/driver_steps.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/run/module_lines.h"
#include "factura/types/type3/transport_lines.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type3 {

namespace {
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();

// True only for a one-character code found in `codes`, so both "AB" and an empty code give false.
bool in(std::string_view code, std::string_view codes) {
    return code.size() == 1 && codes.find(code[0]) != std::string_view::npos;
}
bool group7300(int coverage) { return coverage == 7301 || coverage == 7302 || coverage == 7303 || coverage == 7313; }
bool checksDates(long long coverage) {
    return coverage == 43 || coverage == 60 || coverage == 52 || coverage == 54 || coverage == 5003;
}

// Beyond the distance limit the extras module's own value per kilometre; within it the
// value of the module `letter` (0 when the coverage has no such row).
rt::Decimal perKmUpTo(const rt::Decimal& D, int limit, const char* letter, const rt::Decimal& V) {
    // If D is 60 and the limit is 41, then 45 ≥ 41 and the extras module's own rate applies. If D
    // is 50, then 35 < 41 and the rate of the module named by `letter` is used instead.
    if (D - rt::Decimal(15) >= rt::Decimal(limit)) return V;
    LOCALIZAMODULO(letter);
    return rt::fileOf(rec::AliasModulos()).rec().getDecimal(rec::AliasModulos().VALORKM);
}

}  // namespace

bool priceExtras(int coverage, const std::string& code, PatientTransport& t, rt::Decimal& amount) {
    const rt::Record& module = rt::fileOf(PAC3).rec();
    const rt::Record& row = rt::fileOf(MOD).rec();
    const rt::Decimal N(module.getLong(PAC3.SESIONESAGUDAS));
    const rt::Decimal P = row.getDecimal(MOD.IMPORTE);
    const rt::Decimal V = row.getDecimal(MOD.VALORKM);
    const rt::Decimal D = module.getDecimal(PAC3.DISTANCIA);
    // Round-trip kilometres beyond 30: a distance of 20 gives 10.
    const rt::Decimal roundTrip = D * rt::Decimal(2) - rt::Decimal(30);
    t.unpriced = false;
    if (code == "1") {
        // Code "1" is billed only when the module's medium is 1, and it carries no transport.
        if (module.getLong(PAC3.MEDIOMODULO) != 1) return false;
        amount = N * P;
        t.transport = rt::Decimal();
        return true;
    }
    // Any other code outside the set, or a patient with zero acute sessions, bills nothing.
    if (!in(code, "ABCDEFGHIJKSU") || N.isZero()) return false;
    amount = N * P;
    // Outside the 7300 group, B, C and D are priced per session at V. Inside it, they are priced
    // per round-trip kilometre. For example, with C at D 40 and N 3: 50 × 3 × the rate of module
    // B, since 25 < 41.
    if (in(code, "AEFGHIJ") || (in(code, "BCD") && !group7300(coverage)))
        t.transport = N * V;
    else if (code == "B")
        t.transport = roundTrip * N * V;
    else if (code == "C")
        t.transport = roundTrip * N * perKmUpTo(D, 41, "B", V);
    else if (code == "D")
        t.transport = roundTrip * N * perKmUpTo(D, 81, "C", V);
    else if (code == "K")
        t.transport = rt::Decimal();
    else {
        // S and U have no transport price of their own.
        t.transport = rt::Decimal();
        t.unpriced = true;
        t.unpricedCode = code;
    }
    return true;
}

namespace {
void extras(RunFrame& frame, PatientTransport& t, bool active) {
    const int coverage = frame.vars().coverage;
    const rt::Record& module = rt::fileOf(PAC3).rec();
    rt::Record& line = frame.lines().rec();
    const long long lineCoverage = line.getLong(FAC1.CODIGOMUTUAL);
    const std::string code(rt::clip(rt::fileOf(MOD).rec().getString(MOD.MODULO)));
    rt::Decimal amount;
    const bool priced = priceExtras(coverage, code, t, amount);
    // The code and truncated amount are set before the priced check, so the line is marked even
    // when nothing is written.
    if (active || lineCoverage != 5703) line.set(FAC1.OTROTEXTO1, code);
    if (active) line.set(FAC1.OTRONUMAUX3, rt::fileOf(MOD).rec().getDecimal(MOD.IMPORTE).truncated(0).toLong());
    if (!priced) return;

    if (checksDates(lineCoverage)) {
        line.setFrom(FAC1.FECHAPRIMERADIALISIS, module, PAC3.FECHAPRIMERADIALISIS);
        checkFirstDialysis(frame);
    }
    // A nonzero number in the module's third text holds back both writes, although the line's
    // fields are still set.
    const bool withheld = !numberIn(module.getString(PAC3.OTROTEXTO3)).isZero();
    line.setFrom(FAC1.FACTURA, module, PAC3.TIPOMODULO);
    line.set(FAC1.CLAVE, "2701021");
    line.setFrom(FAC1.SESIONES, module, PAC3.SESIONESAGUDAS);
    if (!withheld) frame.writeLine(amount, "Error al intentar agregar registro Factura Cuerpo (Extras)...");

    const bool carries = coverage == 52 || coverage == 54 || coverage == 43 || coverage == 60 || group7300(coverage) ||
                         lineCoverage == 5003;
    // Codes 1, 2, 3 and K never get a transport line, and coverages that do not carry transport
    // never ask about one.
    if (!carries || in(code, "123K")) return;
    if (!asksExtrasTransport(lineName())) return;
    line.set(FAC1.CLAVE, std::to_string(rt::fileOf(MOD).rec().getLong(MOD.CODIGOFACTURACION2)));
    if (!withheld) frame.writeLine(transportToBill(t), "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...");
}
}  // namespace

void SESIONESEXTRASPACIENTE(RunFrame& frame, PatientTransport& t) {
    if (readModule(MOD, rt::fileOf(PAC3).rec().getString(PAC3.MODULOTRASLADO)) != 0) return;
    extras(frame, t, false);
}

void SESIONESEXTRAS(RunFrame& frame, PatientTransport& t) {
    // Lines of coverage 5703 get neither the extras nor the additional-module line here.
    if (frame.lines().rec().getLong(FAC1.CODIGOMUTUAL) == 5703) return;
    if (readModule(MOD, rt::fileOf(PAC3).rec().getString(PAC3.MODULOTRASLADO)) == 0) extras(frame, t, true);
    additionalModuleLine(frame);
}

void additionalModuleLine(RunFrame& frame) {
    additionalLine(frame, checksDates(frame.lines().rec().getLong(FAC1.CODIGOMUTUAL)));
}

}  // namespace factura::type3
