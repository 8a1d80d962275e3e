/*
 * Reads a patient's authorisation orders from PractIndicadasOP into Order values and checks the
 * dialysis dates on them. readOrders fetches all rows under the patient's key in one range read
 * and converts each row with orderOf. The date helpers work on an order's 30 date slots, numbered
 * 1 to 30, where 0 means empty. The message builders name a slot by an ordinal word from one of
 * two 30-word tables, indexed by slot minus one.
 */
#include "factura/types/type7/orders.h"

#include "records/pract_indicadas_op.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::type7 {

namespace {

const rec::PractIndicadasOPFile& PRA = rec::PractIndicadasOP();

constexpr std::array<std::string_view, 30> kPeriodWords = {
    "Primer",          "Segunda",         "Tercer",          "Cuarta",          "Quinta",
    "Sexta",           "Séptima",         "Octava",          "Novena",          "Décima",
    "Decimoprimer",    "Decimosegunda",   "Decimotercer",    "Decimocuarta",    "Decimoquinta",
    "Decimosexta",     "Decimoseptima",   "Decimoctava",     "Decimonovena",    "Vigésima",
    "Vigésimaprimera", "Vigésimasegunda", "Vigésimatercera", "Vigésimacuarta",  "Vigésimaquinta",
    "Vigésimasexta",   "Vigésimaseptima", "Vigésimaoctava",  "Vigésimanovena",  "Trigésima"};

constexpr std::array<std::string_view, 30> kLimitWords = {
    "Primera",        "Segunda",         "Tercer",         "Cuarta",         "Quinta",
    "Sexta",          "Séptima",         "Octava",         "Novena",         "Decima",
    "Decimoprimer",   "Decimosegunda",   "Decimotercer",   "Decimocuarta",   "Decimoquinta",
    "Decimosexta",    "Decimoseptima",   "Decimoctava",    "Decimonovena",   "Vigécima",
    "Vigécimaprimer", "Vigécimasegunda", "Vigécimatercer", "Vigécimacuarta", "Vigécimaquinta",
    "Vigécimasexta",  "Vigécimaseptima", "Vigécimaoctava", "Vigécimanovena", "Trigécima"};

// Both month and year must match, so 5 March of another year lies outside.
bool sameMonth(long a, long b) { return rt::monthOf(a) == rt::monthOf(b) && rt::yearOf(a) == rt::yearOf(b); }

std::string shortDate(long date) { return rt::format(static_cast<long long>(date), "@d17"); }

}  // namespace

// Counts filled slots only; empty slots between dates are skipped.
int Order::datesEntered() const {
    int n = 0;
    for (long d : dialysisDates) n += d != 0;
    return n;
}

Order orderOf(const rt::Record& r) {
    Order o;
    o.number = r.getReal(PRA.NROOP);
    o.date = long(r.getLong(PRA.FECHAOP));
    o.transitExpiry = long(r.getLong(PRA.VENCIMIENTOTRANSITO));
    for (int i = 0; i < 30; ++i) o.dialysisDates[i] = long(r.getLong(PRA.FECHADIALISIS[i]));
    // Any nonzero stored value marks the flag as set.
    auto on = [&](rt::Fld f) { return r.getLong(f) != 0; };
    o.comun = on(PRA.MODULOCOMUN);
    o.vulnerable = on(PRA.MODULOVULNERABLE);
    o.hdfComun = on(PRA.MODULOHDFCOMUN);
    o.hdfVulnerable = on(PRA.MODULOHDFVULNERABLE);
    o.dpca = on(PRA.MODULODPCA);
    o.dpa = on(PRA.MODULODPA);
    o.dpBiocompatible = on(PRA.MODULODPBIOCOMPATIBLE);
    o.dpPediatrico = on(PRA.MODULODPPEDIATRICO);
    o.transit = on(PRA.TRANSITO);
    o.acuteAmbulatory = on(PRA.AGUDOAMBULATORIO);
    o.acuteInpatient = on(PRA.AGUDOINTERNADO);
    o.chronicInpatient = on(PRA.CRONICOINTERNADO);
    o.criticalArea = on(PRA.INTERNADOAREACRITICA);
    o.p270210 = on(PRA.PRACTICA270210);
    o.p270211 = on(PRA.PRACTICA270211);
    o.p270212 = on(PRA.PRACTICA270212);
    o.sessions = int(r.getLong(PRA.SESIONES));
    return o;
}

std::vector<Order> readOrders(int coverage, long long affiliate, std::string_view letter, int centre) {
    rt::DataFile& f = rt::fileOf(PRA);
    // The buffer is cleared first so that no field from the previous read remains alongside the
    // key fields set below.
    f.rec().clear();
    f.rec().set(PRA.CODIGOMUTUAL, coverage);
    f.rec().set(PRA.NROAFILIADO, affiliate);
    f.rec().set(PRA.LETRA, letter);
    f.rec().set(PRA.CODIGOCENTRO, centre);
    // The patient's orders in one statement (a sequence would take two: the first order,
    // then the rest and the end), into the rows the file keeps for the next patient.
    std::vector<rt::Record> rows = f.takeSpareRows();
    std::vector<rt::StoredRow> places;
    std::vector<Order> orders;
    // A nonzero result from readRange leaves the list empty; otherwise one order is built per
    // place found.
    if (f.readRange(PRA.KeyPaciente, 4, f.rec(), rows, places) == 0)
        for (size_t i = 0; i < places.size(); ++i) orders.push_back(orderOf(rows[i]));
    // The rows go back to the file for the next patient, whatever the result.
    f.keepSpareRows(std::move(rows));
    // Any error left by the read is cleared, so a failed read reaches the caller as an empty list.
    rt::clearError();
    return orders;
}

std::string_view ordinalWord(Ordinals table, int slot) {
    // A slot outside 1 to 30 gives an empty word.
    if (slot < 1 || slot > 30) return {};
    return (table == Ordinals::PeriodCheck ? kPeriodWords : kLimitWords)[slot - 1];
}

// Example: with period 1 March, slots 1 and 3 dated in March and slot 2 in April, the result is
// {2}.
std::vector<int> slotsOutsidePeriod(const Order& order, long period) {
    std::vector<int> slots;
    for (int n = 1; n <= 30; ++n) {
        const long d = order.dialysisDates[n - 1];
        if (d != 0 && !sameMonth(d, period)) slots.push_back(n);
    }
    return slots;
}

std::string outsidePeriodMessage(int slot, long date, std::string_view name) {
    return "La " + std::string(ordinalWord(Ordinals::PeriodCheck, slot)) + " fecha Ingresada: " + shortDate(date) +
           " sobre la OP del Paciente: " + std::string(rt::clip(name)) +
           "|SE ENCUENTRA FUERA DEL PERIODO A FACTURAR ... ||EL PROCESO ABORTARÁ";
}

long emulationLimit(long period, long lastBeforeInterruption, long lastOfDischarged) {
    // The discharged date wins over the interruption date, which wins over the month end. Example:
    // period 1 February 2024 with neither date gives 29 February 2024.
    if (lastOfDischarged != 0) return lastOfDischarged;
    if (lastBeforeInterruption != 0) return lastBeforeInterruption;
    const int y = rt::yearOf(period), m = rt::monthOf(period);
    return rt::date(y, m, rt::daysInMonth(y, m));
}

std::optional<int> slotOnLimit(const Order& order, long limit) {
    // An empty slot is no dialysis: it never meets the limit.
    for (int n = 1; n <= 30; ++n)
        if (order.dialysisDates[n - 1] != 0 && order.dialysisDates[n - 1] == limit) return n;
    return std::nullopt;
}

std::string onLimitMessage(int slot, long date, std::string_view name, long limit) {
    return "La Fecha: " + shortDate(date) + " de la " + std::string(ordinalWord(Ordinals::EmulationLimit, slot)) +
           " Diálisis del paciente (CRÓNICO INTERNADO): |" + std::string(rt::clip(name)) +
           " coincide con la FECHA LIMITE DE EMULACIÓN AMBULATORIA: " + shortDate(limit) + "||EL PROCESO ABORTARÁ";
}

}  // namespace factura::type7
