/*
 * Checks the OP linked to each of the centre's PAMI orders against the coverage's register and
 * builds one message for each OP the register lacks. VERIFICAOPSVINCULADAS first fetches the
 * register through the given callback. It then opens orders, patients and the register in a unit
 * of work that writes nothing and scans every order in stored order. It keeps only orders of the
 * current account and coverage whose patient counts and whose OP the register does not hold for
 * that affiliate. tellLinkedOps shows the messages after the files are released, and
 * controlLinkedOps chains the two steps.
 */
#include "factura/pami_file/linked_ops.h"

#include "factura/pami_file/op_register.h"
#include "factura/run/run_routines.h"
#include "records/globals.h"
#include "records/pacientes.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "shared/files/checkopen.h"

namespace factura::pami_file {

namespace {

// Orders of any other coverage code are skipped in the scan.
constexpr int kPamiCoverage = 27;
// With the pre-increment below, the view's first step comes at the 100th order read, then every
// 100 orders after that.
constexpr int kOrdersPerStep = 100;

const auto& PRA() { return rec::PractIndicadasOP(); }
const auto& PAC() { return rec::Pacientes(); }
const auto& PAM9() { return rec::PAMIOPS(); }

// The order's patient, when he counts: found, with his admission code, marked for billing
// and active. His name, or nothing.
bool countedPatient(const rt::Record& order, std::string& name) {
    rt::FileCursor p(rt::fileOf(PAC()));
    p.rec().clear();
    p.rec().setFrom(PAC().CODIGOMUTUAL, order, PRA().CODIGOMUTUAL);
    p.rec().setFrom(PAC().NROAFILIADO, order, PRA().NROAFILIADO);
    p.rec().setFrom(PAC().LETRA, order, PRA().LETRA);
    p.rec().setFrom(PAC().CODIGOCENTRO, order, PRA().CODIGOCENTRO);
    // Looks the patient up by coverage, affiliate, letter and centre taken from the order. A
    // nonzero result means there is no such patient, so the order does not count.
    if (p.get(PAC().KeyMutualAfi) != 0) return false;
    const rt::Record& r = p.rec();
    if (rt::clip(r.getString(PAC().DATOOBLIGATORIO)).empty() || r.getLong(PAC().FACTURAR) != 1 ||
        r.getLong(PAC().ESTADO) != 1)
        return false;
    name = std::string(rt::clip(r.getString(PAC().NOMBRE)));
    return true;
}

// Whether the register holds the OP for the order's affiliate. The register may list one
// OP number more than once: any of its rows will do.
bool registered(rt::DataFile& reg, const rt::Record& order) {
    const double op = order.getReal(PRA().NROOP);
    rt::FileCursor rows(reg);
    rows.rec().clear();
    // The range keeps the cursor on rows of this OP number. The loop still compares the OP and the
    // affiliate of each row, because one OP may have several rows and only a row for the order's
    // affiliate matches.
    rows.rec().set(PAM9().OP, op);
    rows.setRange({PAM9().OP}, rows.rec());
    rows.setFromRecord(PAM9().KeyOP);
    while (rows.next() == 0)
        if (rows.rec().getReal(PAM9().OP) == op &&
            rows.rec().getDecimal(PAM9().NROAFILIADO) == order.getDecimal(PRA().NROAFILIADO))
            return true;
    return false;
}

}  // namespace

std::string unregisteredLinkedOp(const std::string& patient, double op) {
    return "Sobre el paciente: " + patient + " posee vinculada una OP nro.: " + rt::numberText(op) +
           "|NO LOCALIZÁNDOSE LA MISMA dentro del listado de OPs.." +
           "||POR FAVOR SE RECOMIENDA VERIFICAR A LOS EFECTOS DE EVITAR DÉBITOS ... MUCHAS GRACIAS ";
}

std::string registerNotObtained(const std::string& why) {
    return "No se pudo obtener el listado de OPs de la cobertura (" + std::string(kRegisterFileName) + "):|" + why +
           "||NO SE VERIFICARON LAS OPs VINCULADAS.";
}

std::optional<std::vector<std::string>> VERIFICAOPSVINCULADAS(ControlView& view, const RegisterFetch& fetch) {
    view.status(kFetchingRegister);
    // The register is fetched before any file is opened. If the fetch fails, the reason is shown
    // and nullopt tells the caller that nothing was checked.
    if (const RegisterUpdate fetched = fetch(); !fetched.ok()) {
        rt::message(registerNotObtained(fetched.detail));
        return std::nullopt;
    }
    sh::OpenFiles open;
    rt::DataFile& orders = open.take(rt::fileOf(PRA()));
    rt::DataFile& patients = open.take(rt::fileOf(PAC()));
    rt::DataFile& reg = open.take(registerFile());
    std::vector<std::string> unregistered;
    {
        rt::UnitOfWork unit;
        // The three files are started together in one unit of work. If starting fails, the run is
        // ended with the returned code.
        if (const int rc = unit.start(1, {&orders, &patients, &reg}); rc != 0) {
            rt::message(kLinkedOpsNotLogged);
            endRun(rc);
        }
        view.opened();
        rt::FileCursor c(orders);
        c.setOrder();
        for (long read = 0; c.next() == 0;) {
            if (++read % kOrdersPerStep == 0) view.step();
            const rt::Record& order = c.rec();
            // Skips orders of another centre than GLO::Cuenta or of another coverage before any
            // patient or register lookup.
            if (order.getLong(PRA().CODIGOCENTRO) != GLO::Cuenta || order.getLong(PRA().CODIGOMUTUAL) != kPamiCoverage)
                continue;
            std::string name;
            // An order whose patient does not count is skipped, even if its OP is missing from the
            // register.
            if (!countedPatient(order, name) || registered(reg, order)) continue;
            unregistered.push_back(unregisteredLinkedOp(name, order.getReal(PRA().NROOP)));
        }
        rt::clearError();
        (void)unit.commit();  // nothing was written
    }
    return unregistered;
}

void tellLinkedOps(const std::vector<std::string>& unregistered) {
    // Told once the files are let go: a message waiting for the clerk holds no other station back.
    for (const std::string& text : unregistered) rt::message(text);
    // The result message always comes last. An empty list gives kLinkedOpsRight, otherwise
    // kLinkedOpsWrong.
    rt::message(unregistered.empty() ? kLinkedOpsRight : kLinkedOpsWrong);
}

void controlLinkedOps(ControlView& view, const RegisterFetch& fetch) {
    // nullopt means the register was not fetched and that was already said, so nothing more is
    // shown.
    if (const auto unregistered = VERIFICAOPSVINCULADAS(view, fetch)) tellLinkedOps(*unregistered);
}

}  // namespace factura::pami_file
