#pragma once
// The type-2 amounts of a patient's month that decide by coverage: the haemodialysis and
// haemodiafiltration session lines, the acute sessions, the DPCA and DPA items with VAT and
// the paediatric surcharge, and the distance billed beyond the coverage's free kilometres.
// Pure pricing; percentages apply as value x percent / 100 and amounts are kept to the cent.
#include <string>

#include "runtime/values/decimal.h"

namespace rt {
class Record;
}

namespace factura::type2 {

struct Prices {
    rt::Decimal capita;       // MUT:IMPORTECAPITA
    rt::Decimal sessionH;     // MUT:VALORSESIONH
    rt::Decimal alternative;  // MUT:VALORSESIONALTERNATIVO
    rt::Decimal ci;           // MUT:VALORSESIONCI
    rt::Decimal avt;          // MUT:VALORAVT
    rt::Decimal acute;        // MUT:VALORSESIONAGUDO
    rt::Decimal paediatric;   // MUT:VALORTRASLADOSESION, the PED percentage
    rt::Decimal hiv;          // MUT:ADICIONALHIV, the HIV percentage
    rt::Decimal vat;          // MUT:IMPORTE3, the VAT percentage
    long rangeFrom = 0;       // MUT:RANGODESDE
    long rangeTo = 0;         // MUT:RANGOHASTA
    bool capped = false;      // MUT:TIENETOPE 1
    long cap = 0;             // MUT:TOPESESIONES
};
Prices pricesOf(const rt::Record& mut);

// Coverage sets of the paediatric rules.
bool paediatricCoverage(int coverage);    // DPCA, DPA and HDF items
bool paediatricHdCoverage(int coverage);  // the haemodialysis session value
bool hdfListA(int coverage);              // HDF billed at MUT:VALORAVT

// value x percent / 100, exact.
rt::Decimal percentOf(const rt::Decimal& value, const rt::Decimal& percent);
// amount x (1 + percent / 100), to the cent.
rt::Decimal plusPercent(const rt::Decimal& amount, const rt::Decimal& percent);

struct Patient {
    int coverage = 0;
    long sessions = 0;         // S
    int kind = 1;              // FAC1:TIPOPACIENTE
    bool vat = false;          // PAC3:FACTURAIVA not 0
    bool paediatric = false;   // PAC3:PEDIATRICO 1
    bool hivPositive = false;  // PAC:HIVPOSITIVO 1
    bool hbsagPositive = false;  // PAC:HBSAGPOSITIVO 1
    int subIndex = 0;          // the billing sub-index
    bool onlyKm = false;       // PAC3:SOLOKMS 1
    bool specialMark = false;  // PAC3:MARCAESPECIAL not 0
};

// A session line of IMPORTESHD or IMPORTESHDF.
struct SessionLine {
    std::string code;   // FAC1:CLAVE
    std::string text;   // FAC1:OTROTEXTO1; empty leaves it
    rt::Decimal amount;
    rt::Decimal sessionValue;
    rt::Decimal acuteHivPerSession;    // 7307
    rt::Decimal chronicHivPerSession;  // 7307
    bool withVat = false;              // FAC1:IVA 1
};
SessionLine haemodialysis(const Patient& p, const Prices& m);
SessionLine haemodiafiltration(const Patient& p, const Prices& m);

// The acute sessions' line of the coverages without one of their own: V x S, with the
// paediatric surcharge (V + V x PED / 100) x S and VAT on top.
rt::Decimal acuteAmount(const Patient& p, const Prices& m);

// A DPCA or DPA item: the value, with the paediatric surcharge when it applies, with VAT.
rt::Decimal item(const rt::Decimal& value, bool paediatricRule, bool vat, const Prices& m);

// Kilometres billed beyond the coverage's free ones; never below 0.
rt::Decimal beyond(const rt::Decimal& distance, const rt::Decimal& free);

}  // namespace factura::type2
