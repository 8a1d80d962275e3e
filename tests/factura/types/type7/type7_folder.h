#pragma once
// A data folder for the type-7 runs: the PAMI and PNC coverages with round amounts, patients
// with their billing module, authorisation orders and incentive reports, and the lines a run
// left with the fields the exchange file reads.
#include <string>
#include <vector>

#include "factura/support/engine_folder.h"

namespace type7_testing {


struct OrderRow {
    double number = 0;
    std::vector<const char*> practices = {};  // field names: "MODULOCOMUN", "CRONICOINTERNADO" ...
    std::vector<int> days = {};          // dialysis dates, as days of the billed month
    long date = 0;                       // PRA:FECHAOP; 0: the billed period
};

struct Line7 {
    std::string name;
    int kind;  // FAC1:FACTURA
    std::string clave;
    int sessions;
    std::string amount;
    std::string code;    // FAC1:OTROTEXTO1
    std::string orders;  // FAC1:OTROTEXTO2
    std::string mark;    // FAC1:MPEFECTOR
    bool operator==(const Line7&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line7& l);

using Tweak = testing_support::Tweak;

class Type7Folder : public testing_support::EngineFolder {
public:
    Type7Folder();
    // Coverage 27 or 2728 of billing type 7 with the amounts the tests work from.
    void coverage7(int code);
    // A haemodialysis patient with 12 declared sessions, his module (transport type 1,
    // 10 km), his orders and the incentive report of the period.
    void patient7(int coverage, long affiliate, const char* name, const std::vector<OrderRow>& orders,
                  const testing_support::Tweak& tweak = {});
    void order(int coverage, long affiliate, const OrderRow& row);
    // A discharge billed in its month, with the last dialysis as an ambulatory patient.
    void dischargeWithLastDialysis(int coverage, long affiliate, long date, long lastDialysis);
    std::vector<Line7> lines7() const;
    bool run7(const char* engine, int coverage) { return run(engine, coverage, period); }
};

}  // namespace type7_testing
