#pragma once
// The texts and rules of the billing runs' small windows: the notices a run shows, the
// date the laboratory correction accepts, the patient count of the ambulance fund, the
// billing options and the "billing patient" line. The windows themselves only show these.
#include <string>
#include <string_view>
#include <vector>

namespace factura {

enum class Notice {
    CompGenerado,      // WINCOMPGENERADO
    Aviso5254,         // WINAVISO5254
    AvisoBaja,         // WINAVISOBAJA
    RecordarRepBajas,  // WINRECORDARREPBAJAS
    MensajeDireccion,  // MUESTRAMENSAJEDIRECCION
    TrasladosProfe,    // WINTRASLADOSPROFE
    PacientesBaja,     // WINPACIENTESBAJA
    InfoBaja,          // INFOBAJA
    NoOlvidar,         // WINNOOLVIDAR, before a type-7 run
};

struct NoticeText {
    std::string caption;
    std::string headline;
    std::vector<std::string> lines;
    int hundredths = 0;  // closes by itself after this long; 0 stays until closed
};
const NoticeText& noticeText(Notice n);
// The notice as one message: the headline, a blank line, then its lines.
std::string noticeMessage(const NoticeText& n);

// CAMBIAFECHAS: why the new date is refused, or empty when it is taken. The date must be
// of the period's month and year.
inline constexpr const char* kEnterDate = "Ingrese la fecha correcta...";
inline constexpr const char* kDateOutsidePeriod =
    "El Periodo del informe del laboratorio |debe coincidir con el periodo a facturar...";
std::string newDateRefusal(long period, long date);

// WINFAMB: a count of 0 is no count.
inline constexpr const char* kNoFundCount = "Por favor Ingrese la cantidad de pacientes..";

// WINDECIDEFACTURAR and WINDECIDEFACTURARP: the four options (OPCIONFACTURAR 1 to 4) and
// whether "Continuar" comes before "Cancelar".
struct BillingOptions {
    std::vector<std::string> radios;
    bool continueFirst = false;
};
BillingOptions billingOptions(bool pamiVariant);

// WINFACTURANDOPACIENTE's line for an affiliate, a name and a kind (1 module, 2 module of a
// discharged patient, 3 transport); empty for any other kind.
std::string billingPatientText(double affiliate, std::string_view name, double kind);

}  // namespace factura
