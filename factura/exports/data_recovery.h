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
    // The question before anything is added; false leaves nothing changed.
    std::function<bool()> confirm;
};

struct RecoveryResult {
    bool done = false;
    std::map<std::string, long> added;    // live file -> rows added
    std::map<std::string, long> skipped;  // live file -> rows refused or of another centre
};

// "Procesar Información": `archive` read under `target`, the ticked sets restored.
RecoveryResult recoverFromArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                                  const std::array<bool, kRecoveryTicks>& ticks, const RecoveryProgress& progress);

void RECUPERAINFO();

}  // namespace factura::exports
