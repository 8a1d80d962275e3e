#include "records/globals.h"

namespace GLO {
short Cuenta = 0;
std::uint8_t Centro = 0;
std::string PathArchivos;
std::string PathSCont;
}  // namespace GLO

long GlobalRequest = 0;
long GlobalResponse = 0;
long VCRRequest = 0;
std::string UserName_;
