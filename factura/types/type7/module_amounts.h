#pragma once
// The amount, sessions and category code of a type-7 module line: the active patient's
// line, the discharged patient's line of his last month (prorated to the last dialysis) and
// of an earlier month (whole), and the complement's own table for coverage 27. Pure
// pricing over the coverage's amounts and the patient's order summary.
//
// A monthly amount is shared by the days of the billed month, which have their real
// length: a patient who entered on the 1st, or dialysed up to the month's last day, is
// billed the whole month, and no share is ever negative. Shares are rounded to the cent.
#include <functional>
#include <string>

#include "factura/types/type7/order_summary.h"
#include "runtime/values/decimal.h"

namespace rt {
class Record;
}

namespace factura::type7 {

// The coverage's amounts as type 7 uses them.
struct Prices {
    rt::Decimal capita;            // MUT:IMPORTECAPITA
    rt::Decimal dpca;              // MUT:DPCATRATAMIENTO
    rt::Decimal placement;         // MUT:COLOCACIONCATETER
    rt::Decimal hiv;               // MUT:ADICIONALHIV
    rt::Decimal sessionTransport;  // MUT:VALORTRASLADOSESION
    rt::Decimal alternative;       // MUT:VALORSESIONALTERNATIVO
    rt::Decimal sessionH;          // MUT:VALORSESIONH
    rt::Decimal ci;                // MUT:VALORSESIONCI
    rt::Decimal avt;               // MUT:VALORAVT
    rt::Decimal acuteSpecial;      // MUT:VALORSESIONAGUDOESPECIAL
    rt::Decimal acute;             // MUT:VALORSESIONAGUDO
    rt::Decimal upTo100;           // MUT:VALORTRASLADOHASTA100
    rt::Decimal additional;        // MUT:VALORCATETERDL, a percentage
};
Prices pricesOf(const rt::Record& mut);

// The share of a monthly amount for `days` days of the month of `period`.
rt::Decimal monthShare(const rt::Decimal& monthly, long period, long days);
// From the entry date to the month's end, the entry day included.
rt::Decimal fromEntry(const rt::Decimal& monthly, long period, long entryDate);

enum class Answer { Yes, No };
// "DESEA FACTURAR EL MÓDULO COMPLETO?", asked with the patient's sessions.
using AskWholeModule = std::function<Answer()>;
// The complement's acute question: the declared sessions against the order's dates.
using AskAcuteDates = std::function<Answer(long orderDates)>;

struct ModuleInput {
    int coverage = 0;
    long kind = 0;                 // Loc:TipoModuloOP
    bool dpca = false;             // FAC1:TIPODIALISIS 1
    bool vulnerable = false;       // FAC1:VULNERABLE
    long period = 0;
    long entryDate = 0;            // PAC:FECHAINGRESO
    bool interrupted = false;      // PAC3:CAMBIOSET 1
    long lastDialysis = 0;         // FAC1:AUX8
    long sessions = 0;             // FAC1:SESIONES
    long declared = 0;             // FAC1:IVA
    bool centreAdditional = false;  // CEN:APLICAADICIONAL 1
    // The complement's own counts of its acute orders (its second order pass).
    long acuteAmbulatoryDates = 0;
    long acuteInpatientDates = 0;
};

struct ModuleLine {
    std::string code;  // FAC1:OTROTEXTO1, empty when no rule writes one
    rt::Decimal amount;
    long sessions = 0;
};

// Coverage 2728's flat module, with the additional percentage when the centre applies it.
rt::Decimal pncModule(const Prices& p, bool withAdditional);
// The line of a coverage other than 27: 2728's module, with its additional when asked.
ModuleLine flatModule(const ModuleInput& in, const Prices& p, bool withAdditional);
// The category code of a kind ("PC", "PV", ...); empty for kind 0 and unknown kinds.
std::string kindCode(long kind);

ModuleLine activeModule(const ModuleInput& in, const OrderSummary& s, const Prices& p, const AskWholeModule& ask);
ModuleLine dischargedLastMonth(const ModuleInput& in, const OrderSummary& s, const Prices& p,
                               const AskWholeModule& ask);
ModuleLine dischargedWholeMonth(const ModuleInput& in, const OrderSummary& s, const Prices& p);
ModuleLine complementModule(const ModuleInput& in, const OrderSummary& s, const Prices& p, const AskWholeModule& ask,
                            const AskAcuteDates& askAcute);

// The complement's discharged patient: his discharge month shared to the last dialysis
// (`lastMonth`), or an earlier month whole. The kind rules never change the sessions.
ModuleLine complementDischarged(const ModuleInput& in, const OrderSummary& s, const Prices& p, bool lastMonth,
                                const AskWholeModule& ask, const AskAcuteDates& askAcute);

// A PNC transport line: the distance there and back for each session, 13 at most, or one
// round trip for a DPCA patient, at the coverage's km value.
rt::Decimal pncTransportAmount(const rt::Decimal& distance, long sessions, bool dpca, const rt::Decimal& kmValue);

}  // namespace factura::type7
