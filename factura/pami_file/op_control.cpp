/*
 * Fills the coverage's control report (Pac_ops) with findings about the OPs of the current
 * account's patients, comparing their orders with the register fetched from the coverage.
 * controlOps empties the report, fetches the register, opens the files and starts a unit of work.
 * It then runs ControlRun's two passes: patientsPass first, then registerPass. A failed write
 * inside patientsPass throws WriteFailed, and the whole unit is rolled back. registerPass only
 * reports a failed add and goes on, and otherwise the work is committed.
 */
#include "factura/pami_file/op_control.h"

#include <array>
#include <string_view>
#include <vector>

#include "records/egresos.h"
#include "records/globals.h"
#include "records/pac_ops.h"
#include "records/pacientes.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"

namespace factura::pami_file {

namespace {

const auto& PAC() { return rec::Pacientes(); }
const auto& PRA() { return rec::PractIndicadasOP(); }
const auto& PAM9() { return rec::PAMIOPS(); }
const auto& PAC12() { return rec::Pac_ops(); }

// A failed write of a finding ends the control: what it wrote so far is undone.
struct WriteFailed {
    std::string message;
};

class ControlRun {
public:
    ControlRun(int coverage, long period, ControlView& view)
        : coverage_(coverage), period_(period), view_(view), findings_(rt::fileOf(PAC12())) {}

    void patientsPass() {
        rt::FileCursor patients(rt::fileOf(PAC()));
        patients.rec().clear();
        patients.rec().set(PAC().CODIGOCENTRO, GLO::Cuenta);
        // Starts at the first patient of GLO::Cuenta in centre order. The loop stops at the first
        // patient of another centre.
        patients.setFromRecord(PAC().KeyCentro);
        patients.setReadAhead(100);
        while (patients.next() == 0 && patients.rec().getLong(PAC().CODIGOCENTRO) == GLO::Cuenta) {
            view_.step();
            const rt::Record& p = patients.rec();
            if (p.getLong(PAC().CODIGOMUTUAL) != coverage_) continue;
            // Active patients are examined with no prefix. Others are examined only when their
            // latest exit is on or after the first day of the billed month, and their findings
            // carry kNotActivePrefix. An exit in the previous month, or no exit at all (0), skips
            // the patient.
            if (p.getLong(PAC().ESTADO) == 1) {
                examine(p, "");
            } else {
                const long exit = lastExit(p);
                if (exit != 0 && exit >= period_) examine(p, kNotActivePrefix);
            }
        }
    }

    void registerPass() {
        rt::FileCursor entries(rt::fileOf(PAM9()));
        entries.rec().clear();
        entries.rec().set(PAM9().CODCENTRO, GLO::Cuenta);
        entries.setFromRecord(PAM9().KeyCodCentro);
        entries.setReadAhead(100);
        rt::FileCursor patient(rt::fileOf(PAC()));
        rt::FileCursor order(rt::fileOf(PRA()));
        while (entries.next() == 0 && entries.rec().getLong(PAM9().CODCENTRO) == GLO::Cuenta) {
            view_.step();
            const rt::Record& e = entries.rec();
            patient.rec().clear();
            patient.rec().set(PAC().CODIGOMUTUAL, coverage_);
            patient.rec().set(PAC().NROAFILIADO, e.getDecimal(PAM9().NROAFILIADO));
            patient.rec().set(PAC().CODIGOCENTRO, GLO::Cuenta);
            // A register entry whose affiliate is not a patient of this coverage and centre gives
            // no finding.
            if (patient.get(PAC().KeyMutualAfi) != 0) continue;
            order.rec().clear();
            order.rec().set(PRA().CODIGOMUTUAL, coverage_);
            order.rec().set(PRA().NROAFILIADO, e.getDecimal(PAM9().NROAFILIADO));
            order.rec().set(PRA().CODIGOCENTRO, e.getLong(PAM9().CODCENTRO));
            order.rec().set(PRA().NROOP, e.getReal(PAM9().OP));
            // An order with the same coverage, affiliate, centre and OP means the centre holds
            // this OP, so there is no finding.
            if (order.get(PRA().KeyUnica) == 0) continue;
            findings_.rec().clear();
            findings_.rec().set(PAC12().NROAFILIADO, e.getDecimal(PAM9().NROAFILIADO));
            // The name is cut to 40 characters, as newRow does for patients.
            findings_.rec().set(PAC12().NOMBRE, std::string(rt::cut(e.getString(PAM9().NOMBRE), 40)));
            findings_.rec().set(PAC12().OBSERVACIONES,
                                unregisteredText(e.getReal(PAM9().OP), long(e.getLong(PAM9().FECHA))));
            // This failure is only shown and does not throw. The pass goes on, and what was
            // already written is still committed.
            if (findings_.add() != 0)
                rt::message("Error al agregar registro  en archivo de control OPs...|PACIENTE: " +
                            std::string(rt::clip(e.getString(PAM9().NOMBRE))) + "||POR FAVOR, controle que " +
                            "los datos del mismo esté correctos, muchas gracias");
        }
    }

private:
    // The date of the patient's latest exit from the centre; 0 when none.
    long lastExit(const rt::Record& p) {
        const auto& EGR = rec::Egresos();
        rt::FileCursor exits(rt::fileOf(EGR));
        exits.rec().clear();
        exits.rec().setFrom(EGR.CODIGOMUTUAL, p, PAC().CODIGOMUTUAL);
        exits.rec().setFrom(EGR.NROAFILIADO, p, PAC().NROAFILIADO);
        exits.rec().setFrom(EGR.LETRA, p, PAC().LETRA);
        exits.rec().setFrom(EGR.CODIGOCENTRO, p, PAC().CODIGOCENTRO);
        // A date of 0 starts the range at the patient's earliest exit under KeyMutAfiFecha.
        exits.rec().set(EGR.FECHA, 0);
        std::vector<rt::Fld> identity = {EGR.CODIGOMUTUAL, EGR.NROAFILIADO, EGR.LETRA, EGR.CODIGOCENTRO};
        exits.setRange(identity, exits.rec());
        exits.setFromRecord(EGR.KeyMutAfiFecha);
        long exit = 0;
        // Reads every exit of the patient, and the last TIPO 1 row read in key order gives the
        // result.
        while (exits.next() == 0)
            if (exits.rec().getLong(EGR.TIPO) == 1) exit = long(exits.rec().getLong(EGR.FECHA));
        return exit;
    }

    // The centre's register entries of one affiliate, in the key's order.
    std::vector<rt::Record> entriesOf(const rt::Decimal& affiliate) {
        rt::FileCursor entries(rt::fileOf(PAM9()));
        entries.rec().clear();
        entries.rec().set(PAM9().CODCENTRO, GLO::Cuenta);
        entries.setFromRecord(PAM9().KeyCodCentro);
        entries.setReadAhead(100);
        std::vector<rt::Record> out;
        // Each call reads all the centre's entries and keeps those whose affiliate matches
        // exactly.
        while (entries.next() == 0 && entries.rec().getLong(PAM9().CODCENTRO) == GLO::Cuenta)
            if (entries.rec().getDecimal(PAM9().NROAFILIADO) == affiliate) out.push_back(entries.rec());
        return out;
    }

    // The finding row of an affiliate number, read into the findings buffer; false: none.
    bool rowFor(const rt::Decimal& affiliate) {
        findings_.rec().clear();
        findings_.rec().set(PAC12().NROAFILIADO, affiliate);
        // On success the row stays in findings_.rec(), and recordOp edits it there and writes it
        // back with put.
        return findings_.get(PAC12().KeyNroAfiliado) == 0;
    }

    void newRow(const rt::Record& p) {
        findings_.rec().clear();
        findings_.rec().setFrom(PAC12().NROAFILIADO, p, PAC().NROAFILIADO);
        findings_.rec().set(PAC12().NOMBRE, std::string(rt::cut(p.getString(PAC().NOMBRE), 40)));
    }

    void addFinding(const rt::Record& p, const std::string& text) {
        newRow(p);
        findings_.rec().set(PAC12().OBSERVACIONES, text);
        write(findings_.add(), kAddFailed);
    }

    static void write(int rc, const char* failure) {
        if (rc != 0) throw WriteFailed{failure};
    }

    void examine(const rt::Record& p, std::string_view prefix) {
        const std::string pre(prefix);
        const rt::Decimal affiliate = p.getDecimal(PAC().NROAFILIADO);
        const std::vector<rt::Record> orders =
            patientOrders(p, PAC().CODIGOMUTUAL, PAC().NROAFILIADO, PAC().LETRA, PAC().CODIGOCENTRO);
        // With no order, one finding is added unless the affiliate already has a row. Its text
        // depends on whether the patient's authorization code is blank.
        if (orders.empty()) {
            if (rowFor(affiliate)) return;
            const bool code = !rt::clip(p.getString(PAC().CODIGOAUTORIZACION)).empty();
            addFinding(p, pre + (code ? kNoOrder : kNoOrderNoCode));
            return;
        }
        if (orders.size() == 1) {
            const std::vector<rt::Record> entries = entriesOf(affiliate);
            // With a single order, only an affiliate with exactly one register entry is checked
            // further.
            if (entries.size() != 1) return;
            const rt::Record& order = orders.front();
            rt::FileCursor inRegister(rt::fileOf(PAM9()));
            inRegister.rec().clear();
            inRegister.rec().set(PAM9().OP, order.getReal(PRA().NROOP));
            // The order's OP is looked up by OP alone. Not finding it gives kRegisterDisagrees
            // once per affiliate.
            if (inRegister.get(PAM9().KeyOP) != 0) {
                if (!rowFor(affiliate)) addFinding(p, pre + kRegisterDisagrees);
                return;
            }
            const char* type = kindMismatch(long(p.getLong(PAC().TIPOPACIENTE)), order);
            // This row check uses the affiliate of the register row found by OP. The type finding
            // carries no not-active prefix.
            if (type && !rowFor(inRegister.rec().getDecimal(PAM9().NROAFILIADO))) addFinding(p, type);
            return;
        }
        // One row per affiliate: the first OP makes it, the next ones fill its free slots.
        for (const rt::Record& order : orders)
            recordOp(p, pre + kSeveralOrders, PAC12().OPCENTRO, PAC12().FECHACENTRO, order.getReal(PRA().NROOP),
                     long(order.getLong(PRA().FECHAOP)), false, kUpdateFailed);
        // Register OPs go into the register slots, and every rewrite of the row resets its text.
        // For example, orders A, B and C fill centre slots 0, 1 and 2, then entries X and Y fill
        // register slots 0 and 1.
        for (const rt::Record& e : entriesOf(affiliate))
            recordOp(p, pre + kSeveralOrders, PAC12().OPREGISTRO, PAC12().FECHAREGISTRO, e.getReal(PAM9().OP),
                     long(e.getLong(PAM9().FECHA)), true, kAddFailed);
    }

    // The centre's slots of an existing row start at the second: the first is the OP of the
    // order that made the row. A rewritten register slot sets the row's text again.
    template <std::size_t N>
    void recordOp(const rt::Record& p, const std::string& text, const std::array<rt::Fld, N>& ops,
                  const std::array<rt::Fld, N>& dates, double op, long date, bool retext, const char* rewriteFailure) {
        // No row yet means this OP creates the row, in slot 0 of the given slots, with its text.
        if (!rowFor(p.getDecimal(PAC().NROAFILIADO))) {
            newRow(p);
            findings_.rec().set(PAC12().OBSERVACIONES, text);
            intoFreeSlot(ops, dates, 0, op, date);
            write(findings_.add(), kAddFailed);
            return;
        }
        // When every slot is taken, the OP is dropped and nothing is written.
        if (!intoFreeSlot(ops, dates, retext ? 0 : 1, op, date)) return;
        if (retext) findings_.rec().set(PAC12().OBSERVACIONES, text);
        // Centre OPs pass kUpdateFailed here and register OPs pass kAddFailed.
        write(findings_.put(), rewriteFailure);
    }

    // Puts an OP and its date into the first empty slot from `first` on; false when all
    // are taken and the OP is not recorded.
    template <std::size_t N>
    bool intoFreeSlot(const std::array<rt::Fld, N>& ops, const std::array<rt::Fld, N>& dates, std::size_t first,
                      double op, long date) {
        for (std::size_t slot = first; slot < N; ++slot)
            if (findings_.rec().getReal(ops[slot]) == 0) {
                findings_.rec().set(ops[slot], op);
                findings_.rec().set(dates[slot], date);
                return true;
            }
        return false;
    }

    // Kind 1 mismatches when the order is acute or transit. Kind 2 mismatches without TRANSITO,
    // and kind 3 without AGUDO. Other kinds never mismatch. For example, a kind 2 order with only
    // AGUDO set gives kTransitPractice.
    static const char* kindMismatch(long kind, const rt::Record& order) {
        const bool acute = order.getLong(PRA().AGUDO) == 1, transit = order.getLong(PRA().TRANSITO) == 1;
        switch (kind) {
        case 1: return acute || transit ? kPermanentPractice : nullptr;
        case 2: return transit ? nullptr : kTransitPractice;
        case 3: return acute ? nullptr : kAcutePractice;
        default: return nullptr;
        }
    }

    static constexpr const char* kAddFailed = "Error al agregar registro ... PACIENTE SIN OP...  abortando";
    static constexpr const char* kUpdateFailed = "Error al ACTUALIZAR registro ... PACIENTE SIN OP...  abortando";

    int coverage_;
    long period_;
    ControlView& view_;
    rt::DataFile& findings_;
};

}  // namespace

// The cast drops any decimals of the OP. For example, 12345 gives "OP: 12345 Fecha: " followed by
// the formatted date and "  NO REGISTRADA EN CENTRO".
std::string unregisteredText(double op, long date) {
    return "OP: " + std::to_string(static_cast<long long>(op)) +
           " Fecha: " + rt::format(date, "@d17") + "  NO REGISTRADA EN CENTRO";
}

ControlOutcome controlOps(int coverage, long period, const RegisterFetch& fetch, ControlView& view) {
    // An exit counts from the first day of the billed month, whatever day the period names.
    period = rt::date(rt::yearOf(period), rt::monthOf(period), 1);
    GlobalRequest = 0;
    GlobalResponse = 0;
    {
        // The report is opened in its own block, emptied, and released before the register is
        // fetched. If emptying fails, the result is NoReport and nothing is fetched.
        sh::OpenFiles report{&rt::fileOf(PAC12())};
        if (rt::fileOf(PAC12()).empty() != 0) {
            rt::message("Error al remover archivo de reporte ... abortando");
            return ControlOutcome::NoReport;
        }
    }
    // If the fetch fails, the result is NoRegister and the report is left empty.
    if (!fetch().ok()) {
        rt::message(kRegisterNotUpdated);
        return ControlOutcome::NoRegister;
    }
    sh::OpenFiles open;
    open.take(rt::fileOf(rec::Egresos()));
    rt::DataFile& reg = open.take(registerFile());
    rt::DataFile& findings = open.take(rt::fileOf(PAC12()));
    rt::DataFile& patients = open.take(rt::fileOf(PAC()));
    rt::DataFile& orders = open.take(rt::fileOf(PRA()));
    view.opened();
    view.status("PROCESANDO INFORMACIÓN ....");
    rt::UnitOfWork work;
    // The unit of work covers patients, register, orders and findings. If it cannot start, the
    // result is Aborted and the report stays as emptied above.
    if (work.start(1, {&patients, &reg, &orders, &findings}) != 0) {
        rt::message("Error al Loguear tablas para efectivizar el proceso requerido... abortando");
        rt::beep();
        return ControlOutcome::Aborted;
    }
    ControlRun run(coverage, period, view);
    try {
        // patientsPass runs first, then registerPass. Both write into the same unit of work.
        run.patientsPass();
        run.registerPass();
    } catch (const WriteFailed& failed) {
        rt::message(failed.message);
        work.rollback();
        rt::beep();
        return ControlOutcome::Aborted;
    }
    (void)work.commit();
    view.status("PROCESO FINALIZADO ...");
    rt::message("Proceso Finalizado");
    return ControlOutcome::Done;
}

}  // namespace factura::pami_file
