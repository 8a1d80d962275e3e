#pragma once
// The purge of a centre's data: every patient of a centre code with its clinical and
// movement rows, or every invoice of it (lines, then headers). Each action runs in one
// transaction that stays open until the administrator types the confirmation: "CONFIRMAR"
// commits, anything else ("ABORTAR") leaves every file as it was. A backup of the data
// folder is taken before anything is deleted, and centre 0 is never purged.
#include <functional>
#include <string>

namespace factura::admin {

inline constexpr const char* kConfirmWord = "CONFIRMAR";
inline constexpr const char* kAbortWord = "ABORTAR";
inline constexpr const char* kPurgeAborted = "EL PROCEDIMIENTO HA SIDO ABORTADO POR EL USUARIO";
inline constexpr const char* kPurgeDone = "PROCESO FINALIZADO";
inline constexpr const char* kPurgeNothing =
    "Proceso Finalizado. No se hallaron registros de facturación del Centro Indicado...";
inline constexpr const char* kNoCentre = "Especifique el código del Centro sobre el cual desea realizar el proceso ... ";
inline constexpr const char* kNoBackup = "No se pudo realizar la copia de seguridad previa. No se eliminó nada.";

enum class PurgeKind { Patients, Invoices };

// What a purge asks of the person at the keyboard.
struct PurgeAsk {
    // The word typed to the final question (kConfirmWord commits); empty when cancelled.
    std::function<std::string(const std::string& question)> typed;
    // A backup of the data folder; false when it could not be made.
    std::function<bool()> backup;
    // Each deleted row, for the window's counter.
    std::function<void(long count)> counted;
};

// One purge of `centre`. The rows deleted and committed (0 when aborted or refused).
// A failed delete shows its message, rolls everything back and ends the window
// (rt::EndWindow).
long purgeCentre(PurgeKind kind, short centre, const PurgeAsk& ask);

}  // namespace factura::admin
