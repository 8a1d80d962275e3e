#pragma once
// The PAMI and PNC authorisation orders (OPs) of the centre's patients
// (PractIndicadasOP), as the type-7 runs and the exchange file read them: the order's
// number and dates, the practices it authorises and the attention dates of a dated
// category. Listed for the whole centre from the menu ("Ordenes de Prestacion - PAMI -"),
// and for the highlighted patient from the patient list.
#include "runtime/storage/record.h"
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void PAMIOPSAUT();
void UPDATEPRACTINDICADASOP();

namespace patients {

inline constexpr const char* kOrderNumberMissing = "Ingrese el número de la OP.";
inline constexpr const char* kOrderDateMissing = "Ingrese la fecha de la OP.";

// The centre's orders (no patient), or one patient's (a Pacientes record).
sh::browse::BrowseDecl ordersList(const rt::Record* patient);
const sh::browse::FormDecl& orderForm();
// The list of this patient's orders; the form adds orders for him.
void ordersOf(const rt::Record& patient);

// What the order authorises, as the list shows it ("PC", "Tránsito", "Ingreso 270210" ...).
std::string orderPractices(const rt::Record& order);

}  // namespace patients

}  // namespace matriz
