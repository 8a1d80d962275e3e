#pragma once
// A patient's authorisation orders as type-7 billing reads them, and the two checks on the
// dialysis dates typed on an order: every date in the billed month, and no chronic-inpatient
// dialysis on the day the patient's ambulatory emulation ends.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Record;
}

namespace factura::type7 {

struct Order {
    double number = 0;      // PRA:NROOP; 0 when not entered
    long date = 0;          // PRA:FECHAOP
    long transitExpiry = 0;  // PRA:VENCIMIENTOTRANSITO
    std::array<long, 30> dialysisDates{};  // 0: an empty slot
    bool comun = false, vulnerable = false, hdfComun = false, hdfVulnerable = false;
    bool dpca = false, dpa = false, dpBiocompatible = false, dpPediatrico = false;
    bool transit = false;
    bool acuteAmbulatory = false, acuteInpatient = false, chronicInpatient = false, criticalArea = false;
    bool p270210 = false, p270211 = false, p270212 = false;
    int sessions = 0;  // PRA:SESIONES

    // One of the six chronic ambulatory module practices (not the two peritoneal ones).
    bool chronicModule() const { return comun || vulnerable || hdfComun || hdfVulnerable || dpca || dpa; }
    // Any of the eight module practices.
    bool module() const { return chronicModule() || dpBiocompatible || dpPediatrico; }
    // An order of a care category, which brings its own outpatient blocks.
    bool category() const { return chronicInpatient || transit || acuteInpatient || acuteAmbulatory || criticalArea; }
    // The first admission practice marked: 270210, 270211 or 270212; 0 when none.
    long admissionPractice() const { return p270210 ? 270210 : p270211 ? 270211 : p270212 ? 270212 : 0; }
    int datesEntered() const;
};

// The order in PractIndicadasOP's record.
Order orderOf(const rt::Record& pra);
// The patient's orders in key order (PRA:KeyPaciente), read as one pass.
std::vector<Order> readOrders(int coverage, long long affiliate, std::string_view letter, int centre);

// The two checks spell the ordinal words differently; each word stands as the order
// control's users know it.
enum class Ordinals { PeriodCheck, EmulationLimit };
std::string_view ordinalWord(Ordinals table, int slot);  // slot 1..30

// FECHASOPENPERIODO: the slots (1..30) whose date lies outside the period's month and year.
std::vector<int> slotsOutsidePeriod(const Order& order, long period);
std::string outsidePeriodMessage(int slot, long date, std::string_view name);

// FECHALIMITEEMULACION's limit: the last day of the billed month, the last dialysis before an
// interruption when there was one, and a discharged patient's last dialysis above both.
// Months have their real length (a leap February ends on the 29th).
long emulationLimit(long period, long lastBeforeInterruption, long lastOfDischarged);
// The first filled slot whose date is the limit.
std::optional<int> slotOnLimit(const Order& order, long limit);
std::string onLimitMessage(int slot, long date, std::string_view name, long limit);

}  // namespace factura::type7
