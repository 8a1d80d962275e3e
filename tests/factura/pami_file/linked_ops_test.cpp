// "CONTROLAR VIGENCIA OPS INSSJP": the OPs linked to the centre's active PAMI patients
// against the register, fetched first. Only orders of this centre and of coverage 27
// whose patient is active, marked for billing and has an admission code count; an OP the
// register lacks for that affiliate is told by name, once per order, then the result. A
// register that cannot be fetched is said, with why, and no order is told missing.
#include <gtest/gtest.h>

#include "factura/pami_file/linked_ops.h"
#include "factura/pami_file/op_register.h"
#include "pami_folder.h"
#include "records/pacientes.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/storage/storage.h"

namespace {

using namespace factura::pami_file;
using pami_testing::kCentre;

class LinkedOps : public pami_testing::PamiFolder {
protected:
    // A patient with an admission code, active and marked for billing, then `tweak`.
    void counted(long long affiliate, const char* name, const pami_testing::Tweak& tweak = {}) {
        patient(affiliate, name, [&](rt::Record& r) {
            r.set(rec::Pacientes().ESTADO, 1);
            r.set(rec::Pacientes().MARCAFACTURAR, 1);
            r.set(rec::Pacientes().CODIGOAUTORIZACION, "AUT-1");
            if (tweak) tweak(r);
        });
    }
    // An order of another coverage or centre than the folder's own.
    void orderOf(int coverage, int centre, long long affiliate, double op) {
        const auto& PRA = rec::PractIndicadasOP();
        auto& f = file(PRA);
        f.rec().clear();
        f.rec().set(PRA.CODIGOMUTUAL, coverage);
        f.rec().set(PRA.NROAFILIADO, affiliate);
        f.rec().set(PRA.CODIGOCENTRO, centre);
        f.rec().set(PRA.NROOP, op);
        ASSERT_EQ(f.add(), 0);
    }
    // The register in the data folder, as the last download left it.
    void registerHolds(const std::vector<std::pair<double, long long>>& entries) {
        const auto& P = rec::PAMIOPS();
        rt::DataFile& f = registerFile();
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(), 0);
        for (auto [op, affiliate] : entries) {
            f.rec().clear();
            f.rec().set(P.OP, op);
            f.rec().set(P.NROAFILIADO, affiliate);
            f.rec().set(P.CODCENTRO, kCentre);
            ASSERT_EQ(f.add(), 0);
        }
        ASSERT_EQ(f.close(), 0);
    }
    // The fetch that leaves the register of registerHolds in place.
    static RegisterUpdate fetched() { return {}; }
    std::vector<std::string> shownFrom(std::size_t first) {
        std::vector<std::string> texts;
        for (auto i = first; i < station.messages().shown().size(); ++i) texts.push_back(station.messages().shown()[i].text);
        return texts;
    }
};

TEST_F(LinkedOps, OnlyTheCountedPatientsOrdersTheRegisterLacksAreTold) {
    counted(1001, "REGISTRADA");
    order(1001, {7001, {}});
    counted(1002, "NO REGISTRADA");
    order(1002, {7002, {}});
    counted(1003, "OP DE OTRO AFILIADO");
    order(1003, {7003, {}});
    counted(1004, "REGISTRADA DOS VECES");  // the register lists its OP for another affiliate first
    order(1004, {7004, {}});
    counted(1005, "DE BAJA", [](rt::Record& r) { r.set(rec::Pacientes().ESTADO, 2); });
    order(1005, {7005, {}});
    counted(1006, "SIN MARCA", [](rt::Record& r) { r.set(rec::Pacientes().MARCAFACTURAR, 0); });
    order(1006, {7006, {}});
    counted(1007, "SIN CODIGO DE ALTA", [](rt::Record& r) { r.set(rec::Pacientes().CODIGOAUTORIZACION, ""); });
    order(1007, {7007, {}});
    order(1008, {7008, {}});  // no such patient
    counted(1009, "DOS ORDENES");
    order(1009, {7009, {}});
    order(1009, {7010, {}});
    orderOf(2728, kCentre, 1001, 7011);  // the federal programme is not checked
    orderOf(27, 14, 1001, 7012);         // nor another centre's orders
    registerHolds({{7001, 1001}, {7003, 9999}, {7004, 9999}, {7004, 1004}, {7009, 1009}});

    const auto before = station.messages().shown().size();
    ControlView quiet;
    controlLinkedOps(quiet, fetched);
    EXPECT_EQ(shownFrom(before),
              (std::vector<std::string>{unregisteredLinkedOp("NO REGISTRADA", 7002),
                                        unregisteredLinkedOp("OP DE OTRO AFILIADO", 7003),
                                        unregisteredLinkedOp("DOS ORDENES", 7010), kLinkedOpsWrong}));
    EXPECT_EQ(unregisteredLinkedOp("NO REGISTRADA", 7002),
              "Sobre el paciente: NO REGISTRADA posee vinculada una OP nro.: 7002|NO LOCALIZÁNDOSE LA MISMA dentro del "
              "listado de OPs..||POR FAVOR SE RECOMIENDA VERIFICAR A LOS EFECTOS DE EVITAR DÉBITOS ... MUCHAS GRACIAS ");
}

TEST_F(LinkedOps, EveryOrderRegisteredOrNoneCountedIsNoError) {
    counted(1001, "REGISTRADA");
    order(1001, {7001, {}});
    registerHolds({{7001, 1001}});
    const auto before = station.messages().shown().size();
    ControlView quiet;
    controlLinkedOps(quiet, fetched);
    EXPECT_EQ(shownFrom(before), std::vector<std::string>{kLinkedOpsRight});
    EXPECT_EQ(file(rec::PractIndicadasOP()).records(), 1) << "nothing written";
}

// Never fetched, or the fetch failed: checking against no register would tell every
// linked OP as missing, which the clerk would then chase order by order.
TEST_F(LinkedOps, ARegisterThatCannotBeFetchedIsSaidWithWhyAndNoOrderIsToldMissing) {
    counted(1001, "REGISTRADA");
    order(1001, {7001, {}});
    counted(1002, "OTRA");
    order(1002, {7002, {}});
    const struct {
        const char* name;
        RegisterUpdate update;
    } cases[] = {
        {"no connection", {RegisterFault::Download, "No se pudo conectar con el servidor (https://ops.example/pamops/PamOps.tps)"}},
        {"no settings", {RegisterFault::Settings, "Configuración de servidores tarvio.ini: falta la sección [pamops]"}},
        {"not a register", {RegisterFault::Content, "el archivo recibido no es un listado de OPs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = station.messages().shown().size();
        ControlView quiet;
        controlLinkedOps(quiet, [&] { return c.update; });
        EXPECT_EQ(shownFrom(before), std::vector<std::string>{registerNotObtained(c.update.detail)});
    }
    EXPECT_EQ(registerNotObtained("sin conexión"),
              "No se pudo obtener el listado de OPs de la cobertura (PamOps.tps):|sin conexión||NO SE VERIFICARON LAS "
              "OPs VINCULADAS.");
}

// An installation whose settings name no register: the button's own fetch fails and says
// so, where the check used to tell the order as missing.
TEST_F(LinkedOps, TheButtonsOwnFetchWithoutSettingsSaysSo) {
    counted(1001, "REGISTRADA");
    order(1001, {7001, {}});
    const auto installed = rt::ini::installationSettings();
    rt::ini::setInstallationSettings(station.folder() / "tarvio.ini");
    const auto before = station.messages().shown().size();
    ControlView quiet;
    controlLinkedOps(quiet);
    rt::ini::setInstallationSettings(installed);
    const auto texts = shownFrom(before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("No se pudo obtener el listado de OPs de la cobertura (PamOps.tps):|", 0), 0u) << texts[0];
}

}  // namespace
