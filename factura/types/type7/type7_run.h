#pragma once
// What the type-7 procedures share while they bill one invoice: the run's coverage amounts,
// the patient's orders and their summary, the checks' results, and the routines every
// procedure runs per patient (the orders' scan, the module record, the incentive report,
// the interruption and ambulance dates, the transport lines, the discharged patient).
//
// These procedures mark the run as stopped on a failure and go on to the end, showing
// later messages only where the routines say; the frame rolls the invoice back then.
#include <string>
#include <vector>

#include "factura/run/discharge_rows.h"
#include "factura/types/type7/module_amounts.h"
#include "factura/types/type7/order_checks.h"
#include "factura/types/type7/order_summary.h"
#include "factura/types/type7/orders.h"

namespace factura {
class RunFrame;
}

namespace factura::type7 {

class Type7Run {
public:
    Type7Run(RunFrame& frame, bool complement);

    RunFrame& frame() { return f_; }
    bool complement() const { return complement_; }
    long period() const { return period_; }
    int coverage() const { return coverage_; }
    const Prices& prices() const { return prices_; }
    bool centreAdditional() const { return centreAdditional_; }

    // The stop mark: set by every failing check and refusing answer; never cleared.
    bool stopped() const;
    void stop();
    // A plain message that stops the run, shown only while it is not stopped yet.
    void fail(const std::string& text);
    // Adds the line in FacCue's buffer with its amount, unless the run is stopped; a failed
    // add shows `failure` with the error number and stops the run. True when written.
    bool addLine(const std::string& failure);

    // A new patient: the line's identity and the type-7 fields cleared (the module-line
    // clave, the declared sessions), the patient's order values reset.
    void startPatient();
    // ANALIZAOPS (or the complement's inline scan) with its date checks; the order numbers
    // go into the line.
    void scanOrders(Scan scan);
    // CONTROLPRACTICASOP on the line's sessions.
    void checkPractices(Copy copy);
    // TIPOMODULOOP; false when an order has no number (the run is then stopped).
    bool moduleKind(Copy copy);
    // The patient's PacModul row read, its fields copied into the line; a missing row of a
    // patient who is not DPCA stops the run. False when there is none.
    bool readModule(bool copyInterruption);
    // The patient's PacModul row into its buffer, without a word; a missing one leaves the
    // cleared record with the key.
    bool fetchModule();
    // The incentive laboratory report of the period (PROVLAB).
    void checkIncentives();
    // The interruption's last dialysis into FAC1:AUX8, and the ambulance dates.
    void checkInterruption();
    void checkAmbulanceDates(bool complementTexts);
    // The DPCA question; true when the run may go on.
    void askDpca();
    // FAC1:FACTURA 6 when the centre bills the coverage's additional percentage.
    void additionalMark();
    // The module line's fields of the computed line.
    void putModuleLine(const ModuleLine& l);
    // "La cantidad de sesiones facturadas ..." for more than 13 sessions.
    void askSessionsOver13();
    // FACTURARTRASLADOS.
    void transportLines();
    // Whether the transport lines follow the module line.
    bool transportFollows(bool withCriticalArea) const;
    // FACTURARBAJA for the patient in Pacientes' buffer, the original's or the complement's.
    void dischargedPatient();
    void dischargedComplementPatient();
    // The complement's acute question ("Se Ha especificado que el Paciente AGUDO ...").
    Answer askAcuteDates(long orderDates);

    // The header's coverage fields, the coverage read again: its capita and km value.
    static void closeHeader(RunFrame& frame, bool complement);

    ModuleInput moduleInput() const;
    AskWholeModule askWholeModule();

    const OrderSummary& summary() const { return summary_; }
    const std::vector<Order>& orders() const { return orders_; }
    const ModuleKind& kind() const { return kind_; }
    const PracticeCheck& practices() const { return practices_; }

private:
    bool openDischarged(DischargeRow& d);
    void checkDates(const Order& o, Category c);
    void emulationLimit(const Order& o);
    std::string name() const;

    RunFrame& f_;
    bool complement_;
    long period_;
    int coverage_;
    Prices prices_;
    bool centreAdditional_ = false;

    std::vector<Order> orders_;
    OrderSummary summary_;
    PracticeCheck practices_;
    ModuleKind kind_;
    bool conditionAsked_ = false;
    bool interrupted_ = false;
    long preInterruption_ = 0;
};

}  // namespace factura::type7
