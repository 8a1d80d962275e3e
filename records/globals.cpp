/*
 * Defines the single storage of each global that globals.h declares extern; numbers start at zero,
 * which no glo::Request or Response value uses, and strings start empty.
 */
#include "records/globals.h"

namespace GLO {
short Cuenta = 0;
std::uint8_t Centro = 0;
std::string PathArchivos;
std::string PathSCont;
std::string Auditor;
std::string Terceros;
std::string Ejercis;
std::string PlanCta;
std::string Compte;
std::string Ventas;
std::string VenCta;
std::string MovCab;
std::string MovCue;
std::string Numera;
std::string Compras;
}  // namespace GLO

long GlobalRequest = 0;
long GlobalResponse = 0;
long VCRRequest = 0;
std::string UserName_;
