#pragma once
// VERIFICAOPSVINCULADAS: the OPs linked to the centre's active PAMI patients
// (PractIndicadasOP) against the chamber's register (PAMIOPS), fetched afresh first;
// every linked OP the register does not hold for its affiliate is told by its own
// message. Nothing is written.
#include <optional>
#include <string>
#include <vector>

#include "factura/pami_file/op_control.h"

namespace factura::pami_file {

inline constexpr const char* kLinkedOpsNotLogged = "Error al loguear tablas para verificación de las OPS vinculadas ...";
inline constexpr const char* kLinkedOpsWrong =
    "Se hallaron errores entre las OPs  vinculadas respecto de las emitidas por la cobertura ....";
inline constexpr const char* kLinkedOpsRight = "NO SE HALLARON ERRORES ...";
inline constexpr const char* kFetchingRegister = "Obteniendo el listado de OPs de la cobertura ...";

// Without the register every order would read as missing: the check is not made.
std::string registerNotObtained(const std::string& why);

// The message for a patient whose linked OP the register lacks.
std::string unregisteredLinkedOp(const std::string& patient, double op);

// The check for GLO:Cuenta; the messages of the OPs the register lacks, in the order the
// orders are stored (empty: none). `view` is told each order read. A register that cannot
// be fetched is said with why, and nothing is checked (nullopt). A transaction that
// cannot be opened shows its message and ends the billing window (rt::EndWindow).
std::optional<std::vector<std::string>> VERIFICAOPSVINCULADAS(ControlView& view,
                                                             const RegisterFetch& fetch = fetchInstalledRegister);

// The check's messages, then its result message.
void tellLinkedOps(const std::vector<std::string>& unregistered);
// "CONTROLAR VIGENCIA OPS INSSJP": the check, then what it found.
void controlLinkedOps(ControlView& view, const RegisterFetch& fetch = fetchInstalledRegister);

// The same behind its progress window.
void runLinkedOpsCheck();

}  // namespace factura::pami_file
