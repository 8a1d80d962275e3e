#pragma once
// What the billing window's buttons do to the highlighted invoice: annul or delete it,
// delete or rewrite one of its lines with the header's total in the same transaction,
// empty "EXPWEB" before a web export, the dialysis report, and the checks in front of the
// actions other subsystems carry out (exports, reports, the PAMI file), handed over by
// name. The posting is factura/accounting's. Display-free: questions go through the
// message service. The highlighted header is in FactCab's record buffer, the highlighted
// line in FacCue's.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/storage/record.h"

namespace factura::invoices {

// Doors of the rights table: the billing window, and the edits that each need their own.
inline constexpr short kBillingDoor = 4;
inline constexpr short kAnnulDoor = 12;
inline constexpr short kDeleteDoor = 13;
inline constexpr short kLinesDoor = 14;
inline constexpr short kPostingDoor = 15;  // posting invoices to the accounting system

// Whether the user logged on holds `door` for `request` (1 insert, 2 change, 3 delete).
using Rights = std::function<bool(short door, long request)>;
Rights userRights();

inline constexpr const char* kAskAnnulOrDelete = "Desea anular o eliminar este comprobante ?";
inline constexpr const char* kAskDeleteAnnulled =
    "La factura seleccionada se encuentra ANULADA|Realmente desea eliminarla definitivamente ?";
inline constexpr const char* kAskDeleteUnnumbered =
    "A continuación se eliminará el ,|comprobante seleccionado|Desea Continuar ?";
inline constexpr const char* kAskAnnul = "A continuación se anulará la factura seleccionada|Desea Continuar ?";
inline constexpr const char* kAskAnnulExported =
    "El periodo o complemento de facturación seleccionado para |ser eliminado ya ha sido remitido a la "
    "Asociación.|Desea anularlo de igual manera  ?";
inline constexpr const char* kAskDeleteExported =
    "El periodo o complemento de facturación seleccionado para |ser eliminado ya ha sido remitido a la "
    "Asociación.|Desea eliminarlo de igual manera  ?";
inline constexpr const char* kPostedStays =
    "La factura seleccionada se encuentra contabilizada:|no puede anularse ni eliminarse.";
inline constexpr const char* kCannotLog = "Error al loguear Tablas ... ABORTANDO";
inline constexpr const char* kTotalNotWritten =
    "Error al actualizar Total en Cabezal de Facturación|REFACTURE EL PERIODO....";
inline constexpr const char* kCannotLogReport = "Error al loguear tablas para efectuar el proceso...|El proceso abortará";
inline constexpr const char* kScratchNotEmptied =
    "Error al eliminar registros en archivo de control ....|El Proceso abortará";
inline constexpr const char* kNoExpWeb = "No se encuentra la carpeta EXPWEB en la carpeta de datos...";
inline constexpr const char* kExpWebNotEmptied = "No se pudo vaciar la carpeta EXPWEB...";

// RELEECABEZAL: the header whose code is in FactCab's buffer, read again and watched;
// false (buffer cleared) when it is gone.
bool RELEECABEZAL();

// "Anular/Borrar". True when the invoice was annulled or deleted. A failure inside the
// transaction rolls it back, shows its message and ends the window (rt::EndWindow).
bool ANULARBORRAR(const Rights& rights);

// The line form's writes: FacCue's record written by `write` (its link rule, or a plain
// add, put or delete), and its header's total rewritten as the sum of its lines (marked as
// changed by hand), in one transaction. 0 when both were written; otherwise nothing was,
// and the result is the write's own (a link rule's 1 or 2) or the error after the message.
enum class LineWrite { Add, Put, Erase };
int writeLine(const std::function<int()>& write);
int writeLine(LineWrite what);

// "EXPWEB" in the data folder emptied of its files; false after a message when it is
// missing, lies outside the data folder or a file could not be deleted.
bool emptyExpWeb(const std::filesystem::path& dataFolder);

// The buttons handed on to later subsystems: their checks, then the procedure.
// `laterProcedure` runs a procedure by name (warning 6 while it is not built).
using LaterProcedure = std::function<void(const std::string& name)>;
void CAMBIACABEZAL(const LaterProcedure& later);
void EXPORTAR(const LaterProcedure& later);
void REPORTESFACTURACION(const LaterProcedure& later);
// "Reporte Informe Diálisis": Aux1 emptied and the invoice's lines read in one
// transaction, then the lines of kinds 0, 1 and 2 printed by `print` (IMPINFDIALISIS).
using DialysisPrint = std::function<void(const std::vector<rt::Record>& lines)>;
void INFORMEDIALISIS(const DialysisPrint& print);
void CONTROLAVIGENCIAOPS(const LaterProcedure& later);
void SOLOPREEMULACION(const LaterProcedure& later);
void ULTIMOINFORMESVI(const LaterProcedure& later);

// The first report procedure "Reportes de Facturación" prints for an invoice.
std::string reportProcedure(long coverage, long presentacion, long opcionFacturacion);

}  // namespace factura::invoices
