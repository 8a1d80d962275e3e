/*
 * Writes one sale into the accounting files. That means the sale record, its two account rows, a
 * minutes journal entry with a debit line and a credit line, and the balance updates, with three
 * counter numbers taken along the way. An accounting block, read from either a cost centre's
 * record or a coverage's record, supplies the third party, voucher type, kind and accounts, and
 * blockRefusal checks that block. openPosting starts the unit of work over the files that postSale
 * writes, and postSale returns at the first failure without undoing its earlier writes. The sale
 * itself is added last, after everything that refers to its key.
 */
#include "factura/accounting/sale_posting.h"

#include "factura/accounting/balances.h"
#include "factura/accounting/counters.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::accounting {

namespace {

// 'F' is stored as the state of both the sale and its journal entry.
constexpr int kLetterF = 'F';  // the state of a posted sale or entry

// Every failure is shown to the clerk before the outcome goes back to the caller.
Outcome failed(const std::string& text) {
    rt::message(text);
    return Outcome::Failed;
}

// The code is appended straight after the text, so the text carries its own separator.
Outcome failed(const std::string& text, int rc) { return failed(text + std::to_string(rc)); }

}  // namespace

// A cost centre's fields fill the same block as a coverage's, with credit[0..3] holding the four
// per-kind accounts in the same order.
AccountingBlock blockOfCentre(const rt::Record& r) {
    const auto& M = rec::MutCtble();
    AccountingBlock b;
    b.tercero = r.getReal(M.TERCERO);
    b.tipo = r.getString(M.COMPROBANTE);
    b.kind = int(r.getLong(M.AFECTACION));
    b.credit[0] = long(r.getLong(M.CTAGRAVADO));
    b.credit[1] = long(r.getLong(M.CTANOGRAVADO));
    b.credit[2] = long(r.getLong(M.CTAEXENTA));
    b.credit[3] = long(r.getLong(M.CTABC));
    b.total = long(r.getLong(M.CTATOTAL));
    return b;
}

AccountingBlock blockOfCoverage(const rt::Record& r) {
    const auto& M = rec::Mutuales();  // AliasMutuales has the same fields
    AccountingBlock b;
    b.tercero = r.getReal(M.TERCERO);
    b.tipo = r.getString(M.TIPOCOMPROBANTE);
    b.kind = int(r.getLong(M.AFECTACION));
    b.credit[0] = long(r.getLong(M.CUENTANETOGRAVADO));
    b.credit[1] = long(r.getLong(M.CUENTANETONOGRAVADO));
    b.credit[2] = long(r.getLong(M.CUENTAEXENTA));
    b.credit[3] = long(r.getLong(M.CUENTACOMPROBANTEBC));
    b.total = long(r.getLong(M.CUENTATOTAL));
    return b;
}

// The checks run in a fixed order and only the first missing item is reported; an empty string
// means nothing was missing.
std::string blockRefusal(const AccountingBlock& b) {
    if (b.tercero == 0) return "No ha ingresado el Código Contable del Tercero Deudor...";
    if (rt::clip(b.tipo).empty()) return "No ha ingresado el Tipo de comprobante Contable del Tercero Deudor...";
    if (b.kind == 0) return "No ha ingresado el Tipo de Afectación Contable del Tercero Deudor...";
    if (b.creditAccount() == 0)
        return "No ha ingresado la Cuenta Contable relacionada |con la afectación contable seleccionada";
    if (b.total == 0) return "No ha ingresado la Cuenta Contable del total del Comprobante";
    return {};
}

int openPosting(rt::UnitOfWork& unit) {
    // The unit covers Numera, Ventas, MovCab, MovCue, Saldos, VenCta, Ejercicios and FactCab;
    // Terceros is read by postSale but is not among them.
    const int rc = unit.start(1, {&rt::fileOf(rec::Numera()), &rt::fileOf(rec::Ventas()), &rt::fileOf(rec::MovCab()),
                                  &rt::fileOf(rec::MovCue()), &rt::fileOf(rec::Saldos()), &rt::fileOf(rec::VenCta()),
                                  &rt::fileOf(rec::Ejercicios()), &rt::fileOf(rec::FactCab())});
    if (rc != 0) rt::message("Error al Loguear Tablas ..." + std::to_string(rc));
    return rc;
}

Outcome postSale(const Sale& s) {
    const auto& VTA = rec::Ventas();
    const auto& TER1 = rec::Terceros();
    const auto& VEN = rec::VenCta();
    const auto& MOV = rec::MovCab();
    const auto& MCUE = rec::MovCue();
    const auto& EJE1 = rec::Ejercicios();
    rt::DataFile& sales = rt::fileOf(VTA);
    rt::DataFile& thirds = rt::fileOf(TER1);
    rt::DataFile& rows = rt::fileOf(VEN);
    rt::DataFile& entries = rt::fileOf(MOV);
    rt::DataFile& lines = rt::fileOf(MCUE);
    rt::DataFile& years = rt::fileOf(EJE1);
    const long today = rt::today();
    const std::string user(rt::cut(UserName_, 20));
    rt::Record& v = sales.rec();
    v.clear();

    // The third party.
    thirds.rec().clear();
    thirds.rec().set(TER1.CODIGO, s.block.tercero);
    // A missing or unopened third party fails only an invoice sale. Any other sale goes on with a
    // cleared record, so the class copied from it later is blank.
    if (!thirds.isOpen() || thirds.get(TER1.KeyCodigo) != 0) {
        thirds.rec().clear();
        if (s.invoice) return failed("Error al localizar Tercero ... El Proceso abortará");
    }

    // The sale.
    v.set(VTA.CLIENTE, s.block.tercero);
    v.set(VTA.CUOTAS, 1);
    v.set(VTA.DB_CR, 1);
    v.set(VTA.CNT_CONTA, 1);
    v.set(VTA.FECHA, s.date);
    v.set(VTA.FECHA2, s.date);
    v.set(VTA.CNT_FECHA, s.date);
    // The due date is the date value plus 30.
    v.set(VTA.VENCIMIENTO, s.date + 30);
    v.set(VTA.TIPO, s.block.tipo);
    v.set(VTA.NRO, s.number);
    v.set(VTA.CONCEPTO, s.concepto);
    v.set(VTA.TEXTO1, s.texto1);
    v.set(VTA.TEXTO2, s.texto2);
    static const rt::Fld* const columns[] = {&VTA.NETOG, &VTA.NETONG, &VTA.EXENTAS, &VTA.FACTB};
    // Kind 1 to 4 picks the amount column in the order NETOG, NETONG, EXENTAS, FACTB, so kind 3
    // puts the amount in EXENTAS. Any other kind leaves all four empty.
    if (s.block.kind >= 1 && s.block.kind <= 4) v.set(*columns[s.block.kind - 1], s.amount);
    v.set(VTA.PERIODO, std::to_string(s.period));
    v.set(VTA.USUARIO, user);
    v.set(VTA.FECHA_ALTA, today);
    v.set(VTA.ESTADO, kLetterF);

    const Taken key = takeNumber(kSaleKeyCounter, 0, "Numerador Clave Ventas");
    // key.added picks between the sale's two failure texts, numberFailure and renumberFailure.
    if (key.rc != 0) return failed(key.added ? s.numberFailure : s.renumberFailure, key.rc);
    v.set(VTA.CLAVE, "V" + std::to_string(key.number));
    v.set(VTA.CNT_EJERCI, double(s.fiscalYear));
    v.set(VTA.ES_DEUDA, 1);

    // Its income row, then its total row.
    static const int incomeColumn[] = {1, 2, 3, 7};
    // Kinds 1 to 4 map to income columns 1, 2, 3 and 7; any other kind writes column 0 on the
    // income row.
    const int kindIndex = s.block.kind >= 1 && s.block.kind <= 4 ? s.block.kind - 1 : -1;
    for (int row = 0; row < 2; ++row) {
        rows.rec().clear();
        rows.rec().set(VEN.CLAVE, v.getString(VTA.CLAVE));
        // Row 0 is the income row on the credit account, and row 1 is the total row in column 8 on
        // the total account. Both carry the full amount and are keyed by the sale key taken above.
        rows.rec().set(VEN.COLUMNA, row == 0 ? (kindIndex >= 0 ? incomeColumn[kindIndex] : 0) : 8);
        rows.rec().set(VEN.VALOR_AUX, 0);
        rows.rec().set(VEN.CUENTA, row == 0 ? s.block.creditAccount() : s.block.total);
        rows.rec().set(VEN.IMPORTE, s.amount);
        if (int rc = rows.add(); rc != 0) return failed("Error al grabar Cuentas de Ventas:  ", rc);
    }

    // Movement numbers are taken with the fiscal year as a short, while minutes numbers are taken
    // with 0.
    const Taken movement = takeNumber(kMovementCounter, short(s.fiscalYear), "Numerador de Movimientos Contables");
    if (movement.rc != 0)
        return failed(movement.added ? "Error al Iniciar Numeración Movimientos Contables: "
                                     : "Error al Actualizar Numeración Movimientos Contables: ",
                      movement.rc);
    v.set(VTA.CNT_CLAVE, double(movement.number));
    const Taken minutes = takeNumber(kMinutesCounter, 0, "Numerador de Minutas");
    if (minutes.rc != 0)
        return failed(minutes.added ? "Error al Iniciar Numeración MINUTAS: " : "Error al Numerar MINUTAS: ", minutes.rc);
    // The class comes from the third-party record, so it is blank when that record was not found.
    v.set(VTA.CNT_CLASE, thirds.rec().getString(TER1.CNT_CLASE));

    // The fiscal year holds the invoice date, both limits included.
    years.rec().clear();
    years.rec().set(EJE1.NroEjercicio, double(s.fiscalYear));
    if (years.get(EJE1.KeyNroEjercicio) != 0) {
        years.rec().clear();
        return failed("Error al localizar ejercicio de trabajo ...  el Proceso abortará");
    }
    const long start = long(years.rec().getLong(EJE1.FechaDesde));
    // Both limits are inclusive: a date equal to FechaDesde or FechaHasta is accepted. This
    // refusal returns FailedQuietly rather than Failed.
    if (s.date < start || s.date > years.rec().getLong(EJE1.FechaHasta)) {
        rt::message(
            "La Fecha de la factura que desea registrar |se encuentra fuera del Ejercicio Contable  |EL PROCESO SE "
            "ABORTARÁ ...");
        return Outcome::FailedQuietly;
    }
    // The month slot is counted from the fiscal year's start date and selects the balances the
    // lines are carried into.
    const int slot = monthSlot(start, s.date);

    // The minutes entry.
    const std::string concept30(rt::cut(v.getString(VTA.CONCEPTO), 30));
    rt::Record& m = entries.rec();
    m.clear();
    m.set(MOV.CLASE, v.getString(VTA.CNT_CLASE));
    m.set(MOV.TIPO, "MI");
    m.set(MOV.NUMERO, double(minutes.number));
    m.set(MOV.FECHA, s.date);
    m.set(MOV.CONCEPTO, concept30);
    m.set(MOV.ESTADO, kLetterF);
    m.set(MOV.CLAVE, double(movement.number));
    m.set(MOV.FECHA_ALTA, today);
    m.set(MOV.USUARIO, user);
    // MOV.CLAVE is the movement number that both lines also carry in MCUE.CLAVE, and the sale
    // holds it in CNT_CLAVE.
    if (int rc = entries.add(); rc != 0) return failed("Error al actualizar Czal. de Movimientos Contables..", rc);

    // Its debit line on the total account, then its credit line on the income account,
    // each carried into the balances at once.
    for (int side = 0; side < 2; ++side) {
        rt::Record& l = lines.rec();
        l.clear();
        l.set(MCUE.CLAVE, double(movement.number));
        // Side 0 debits the total account and side 1 credits the income account with the same
        // amount, so the entry balances.
        l.set(MCUE.CUENTA, side == 0 ? s.block.total : s.block.creditAccount());
        l.set(MCUE.TIPO, s.block.tipo);
        l.set(MCUE.NRO, s.number);
        l.set(MCUE.FECHA, s.date);
        l.set(MCUE.VENCIMIENTO, s.date + 30);
        l.set(MCUE.TERCERO, s.block.tercero);
        l.set(MCUE.CONCEPTO, concept30);
        l.set(MCUE.DEBE, side == 0 ? s.amount : rt::Decimal());
        l.set(MCUE.HABER, side == 1 ? s.amount : rt::Decimal());
        l.set(MCUE.FECHA2, today);
        l.set(MCUE.FECHA_ALTA, today);
        l.set(MCUE.USUARIO, user);
        if (int rc = lines.add(); rc != 0) return failed("Error al actualizar Cuerpo de Movimientos Contables..", rc);
        std::string failure;
        // Each line goes into the balances right after it is added; on failure the text that
        // addToBalances filled in is shown.
        if (addToBalances(long(l.getLong(MCUE.CUENTA)), slot, side == 0 ? s.amount : rt::Decimal(),
                          side == 1 ? s.amount : rt::Decimal(), failure) != 0)
            return failed(failure);
        // Only an invoice sale records the total account on the sale, set after the debit line.
        if (side == 0 && s.invoice) v.set(VTA.CUENTA_TOTAL, std::to_string(s.block.total));
    }

    // The sale is added only after its rows, entry and numbers, so a failure here comes after all
    // of those writes.
    if (int rc = sales.add(); rc != 0) {
        // The error state is saved before the message and the lookup, and restored once the lookup
        // is done.
        const rt::ErrorState failure = rt::currentError();
        rt::message("Error al Cargar Venta..." + std::to_string(rc));
        // A full disk returns Failed without a second message.
        if (failure.diskFull) return Outcome::Failed;  // the message said so
        if (rc != rt::DuplicateKey)
            return failed("No se registró la Venta " + std::string(rt::clip(v.getString(VTA.CLAVE))) + ": " +
                          (rc == rt::FileSystemError ? failure.fileText : failure.text));
        // The voucher is taken only when a sale of it is there: a sale key the counter
        // gave again is another fault.
        rt::FileCursor registered(sales);
        registered.rec().clear();
        registered.rec().set(VTA.CLIENTE, v.getReal(VTA.CLIENTE));
        registered.rec().set(VTA.TIPO, v.getString(VTA.TIPO));
        registered.rec().set(VTA.NRO, v.getReal(VTA.NRO));
        // Looking the sale up by client, type and number tells a voucher already posted apart from
        // a sale key that the counter gave out again.
        const bool voucherTaken = registered.get(VTA.KeyComprobante) == 0;
        rt::restoreError(failure);
        if (voucherTaken)
            return failed("Probablemente la Factura Tipo: " + rt::fit(s.block.tipo, 3) +
                          " Nro.: " + rt::format(s.number, "@p####-########p") + " YA LA POSEE REGISTRADA");
        // The voucher is free, so the duplicate is the sale key itself.
        return failed("La clave de Venta " + std::string(rt::clip(v.getString(VTA.CLAVE))) +
                      " ya está registrada: revise el Numerador Clave Ventas");
    }
    return Outcome::Posted;
}

}  // namespace factura::accounting
