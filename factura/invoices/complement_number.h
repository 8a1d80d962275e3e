#pragma once
// WINNROCOMPLEMENTO: the small prompt for a complement number from 1 to 9, offered beside
// the marking's own number entry.
namespace factura::invoices {

inline constexpr const char* kComplementNumberPrompt = "Nro Complemento que desea generar:";
inline constexpr const char* kComplementOutOfRange = "El nro de complemento debe encontrase dentro del rango 1-9...";

// "Continuar" with `value`: true when it lies from 1 to 9; otherwise false after the message.
bool complementNumberAccepted(long value);

// Leaves the number accepted in `number`; a window closed without one leaves it as it was.
void WINNROCOMPLEMENTO(int& number);

}  // namespace factura::invoices
