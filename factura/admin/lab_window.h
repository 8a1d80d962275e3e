#pragma once
// WINHISTORICOLABORATORIO without its display: the period and the affiliate number typed,
// the patient picked among the centre's patients (SELECTALIASPACIENTES) with the patient's
// and the coverage's names shown, and "Imprimir", which checks both and prints HISTLAB.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "runtime/values/decimal.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

inline constexpr const char* kEnterLabPeriod = "Ingrese el Periodo que desea Imprimir...";
inline constexpr const char* kNotAPatient = "El código de Afiliado NO pertenece a Paciente alguno...";

// The report a print runs: coverage, affiliate, letter, period (HISTLAB).
using LabPrint = std::function<void(short coverage, double affiliate, const std::string& letter, long period)>;

class LabHistoryWindow {
public:
    // `picker`: the patient picker, called with GlobalRequest 4 (SELECTALIASPACIENTES).
    LabHistoryWindow(LabPrint print, std::function<void()> picker);

    long period() const { return period_; }
    const rt::Decimal& affiliate() const { return affiliate_; }
    short coverage() const { return coverage_; }
    const std::string& letter() const { return letter_; }
    // The strings beside the entries; nullopt hides them.
    const std::optional<std::string>& patientName() const { return patientName_; }
    const std::optional<std::string>& coverageName() const { return coverageName_; }

    void periodTyped(long date) { period_ = date; }
    void affiliateTyped(const rt::Decimal& number) { affiliate_ = number; }
    // The lookup button: the patient picker.
    void lookup();
    // "Imprimir".
    void print();

    enum class Focus { None, Period, Affiliate };
    Focus takeFocus() { return std::exchange(focus_, Focus::None); }

private:
    LabPrint print_;
    std::function<void()> picker_;
    sh::OpenFiles files_;
    long period_ = 0;
    rt::Decimal affiliate_;
    short coverage_ = 0;
    std::string letter_;
    std::optional<std::string> patientName_, coverageName_;
    Focus focus_ = Focus::None;
};

}  // namespace factura::admin
