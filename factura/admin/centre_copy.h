#pragma once
// The copy of a centre's active patients, with their clinical records, to another centre
// code of the same data folder. The source keeps its patients and their CUITs as they are;
// the copy runs in one transaction, after a backup, and a centre is never copied onto itself.
// It can be run again, or back, without doubling a record.
#include <functional>
#include <string>
#include <vector>

namespace factura::admin {

inline constexpr const char* kSameCentre = "El Centro Desde y el Centro Hasta deben ser distintos...";

// A backup of the data folder; false when it could not be made.
using Backup = std::function<bool()>;

// The word typed to the confirmation ("CONFIRMAR" goes on); empty when cancelled.
using Typed = std::function<std::string(const std::string& question)>;

// What a copy did: the patients copied (-1 when it was refused or failed, after its
// message) and, by name, those it left out because the target centre already has another
// patient of their coverage with their CUIT (their clinical records stay behind too).
struct CentreCopy {
    long copied = -1;
    std::vector<std::string> notCopied;
};

inline constexpr const char* kCopyNotWhole =
    "PROCESO FINALIZADO - LA COPIA NO ESTÁ COMPLETA|Estos pacientes no se copiaron porque el Centro Hasta ya tiene "
    "otro paciente de su cobertura con el mismo CUIT:";

// Copies centre `source` to `target` once the administrator typed the confirmation.
// `progress` is told after each patient.
CentreCopy copyCentre(short source, short target, const Typed& typed, const Backup& backup,
                      const std::function<void(long)>& progress = {});

// The closing message of a copy that ran: "PROCESO FINALIZADO", or the patients left out.
std::string copyOutcome(const CentreCopy& copy);

}  // namespace factura::admin
