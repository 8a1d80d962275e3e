#pragma once
// RECUPERAINFO's work, apart from its widgets: the rows of a billing export archive put
// back into the live files after a loss. The archive is read into a private folder (only
// the members an export carries, no links, folders or oversized members); the ticked sets
// are added in one transaction, only the rows of this centre, and a refused invoice
// header undoes everything of the run.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace factura::exports {

// The tick boxes in the window's order.
enum RecoveryTick {
    TickInfAmb,
    TickHClinicas,
    TickLaboratorios,
    TickInfSico,
    TickPacientes,
    TickMutuales,
    TickCiudades,
    TickProfesionales,
    TickEcografias,
    TickRelevamientos,
    TickEgresos,
    TickFacturacion,
    kRecoveryTicks
};
const char* recoveryTickCaption(RecoveryTick tick);

struct RecoveryProgress {
    std::function<void(const std::string&)> step;  // the set being restored
    std::function<void()> row;                     // a row read
};

// Shown once the archive was read, before any row is added.
inline constexpr const char* kRecoveryWarning =
    "ESTE PROCESO SE REALIZARÁ SIN CONTROL TRANSACCIONAL... |POR FAVOR VERIFIQUE QUE NINGÚN USUARIO ESTÉ "
    "ACCEDIENDO AL SISTEMA|SI EL PROCESO SE REALIZA EN UNA NOTEBOOK VERIFIQUE QUE ESTÉ DEBIDAMENTE CONECTADA A LA "
    "RED... |¡ NO INTENRRUMPA ESTE PROCESO HASTA SU FINALIZACIÓN !!! ... ||EL SISTEMA DARÁ EL AVISO DE PROCESO "
    "FINALIZADO CUANDO CONCLUYA, MUCHAS GRACIAS";

struct RecoveryResult {
    bool done = false;
    bool closes = false;                  // a refused invoice header ends the window
    std::map<std::string, long> added;    // live file -> rows added
    std::map<std::string, long> skipped;  // live file -> rows refused or of another centre
};

// "Procesar Información": `archive` read under `target`, the ticked sets restored.
RecoveryResult recoverFromArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                                  const std::array<bool, kRecoveryTicks>& ticks, const RecoveryProgress& progress);

void RECUPERAINFO();

}  // namespace factura::exports
