#pragma once
// The rights the administration windows ask for. The users' door is the administrator's:
// whoever keeps the users may correct counters, the physician's signature, and rebuild,
// purge or copy a centre's data.
namespace factura::admin {

inline constexpr short kAdminDoor = 1;
inline constexpr short kParametersDoor = 8;

}  // namespace factura::admin
