// The OP control of one coverage and month: a small centre whose patients show each kind
// of finding (no order, an order the register lacks, a kind of patient against the order,
// several orders with their slots full), a discharged patient inside and outside the month,
// and the register's entries the centre never entered; then a failed fetch and a failed
// write, which leave no findings.
#include <gtest/gtest.h>

#include <sstream>

#include "factura/pami_file/op_control.h"
#include "pami_folder.h"
#include "records/egresos.h"
#include "records/pac_ops.h"
#include "records/pacientes.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace {

using namespace factura::pami_file;
using pami_testing::kCentre;

// The register's date of every entry, 4 March 2024, as the findings write it.
const std::string kRegisterDate = "04/03/2024";

// The fixture adds the exit and findings files to the folder. It keeps the register entries in
// memory and writes them only when controlOps calls the fetch, as a download would leave them.
class OpControlTest : public pami_testing::PamiFolder {
protected:
    OpControlTest() {
        // The control reads exits and writes findings, so both files are taken open here before
        // any test adds records to them.
        open.take(file(rec::Egresos()));
        open.take(file(rec::Pac_ops()));
    }

    // kind goes into TIPOPACIENTE; the findings treat 1 as permanent and 2 as in transit. An empty
    // code means the patient has no authorization code, which the no-order finding mentions.
    void active(long long affiliate, const char* name, int kind = 1, const char* code = "") {
        patient(affiliate, name, [&](rt::Record& r) {
            r.set(rec::Pacientes().ESTADO, 1);
            r.set(rec::Pacientes().TIPOPACIENTE, kind);
            r.set(rec::Pacientes().CODIGOAUTORIZACION, code);
        });
    }
    // The patient's status is set to 0, and three exit rows follow, dated by offsets from
    // exitDate.
    void discharged(long long affiliate, const char* name, long exitDate) {
        patient(affiliate, name, [&](rt::Record& r) { r.set(rec::Pacientes().ESTADO, 0); });
        const auto& EGR = rec::Egresos();
        auto& f = file(EGR);
        // An earlier exit of another kind and an earlier exit: the latest exit of kind 1 counts.
        for (auto [kind, date] : {std::pair{2, exitDate + 3}, std::pair{1, exitDate - 40}, std::pair{1, exitDate}}) {
            f.rec().clear();
            f.rec().set(EGR.CODIGOMUTUAL, 27);
            f.rec().set(EGR.NROAFILIADO, affiliate);
            f.rec().set(EGR.CODIGOCENTRO, kCentre);
            f.rec().set(EGR.TIPO, kind);
            f.rec().set(EGR.FECHA, date);
            ASSERT_EQ(f.add(), 0);
        }
    }
    // The centre defaults to the folder's own. Another centre makes an entry the control skips:
    // 8001 produces no finding.
    void entry(double op, long long affiliate, const char* name, int centre = kCentre) {
        entries.push_back({op, affiliate, name, centre});
    }

    // Puts the register the test built in the data folder, as a fetch does.
    RegisterFetch fetch() {
        // The lambda captures this, so it writes the entries as they stand when the control calls
        // it, not when fetch() is called. It uses EXPECT because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        return [this] {
            const auto& P = rec::PAMIOPS();
            rt::DataFile& f = registerFile();
            EXPECT_EQ(f.create(), 0);
            EXPECT_EQ(f.open(), 0);
            for (const Entry& e : entries) {
                f.rec().clear();
                f.rec().set(P.OP, e.op);
                f.rec().set(P.NROAFILIADO, e.affiliate);
                f.rec().set(P.NOMBRE, e.name);
                f.rec().set(P.FECHA, rt::date(2024, 3, 4));
                f.rec().set(P.CODCENTRO, e.centre);
                EXPECT_EQ(f.add(), 0);
            }
            EXPECT_EQ(f.close(), 0);
            // A default RegisterUpdate carries no fault, so the control goes on with the register
            // just written.
            return RegisterUpdate{};
        };
    }

    // Pac_ops as "affiliate | name | text | register OPs | centre OPs", in record order.
    std::vector<std::string> findings() {
        const auto& P = rec::Pac_ops();
        rt::FileCursor c(rt::fileOf(P));
        c.setOrder();
        std::vector<std::string> out;
        while (c.next() == 0) {
            std::ostringstream s;
            // The remarks are cut after their last non-space; an all-blank remark gives npos plus
            // one, which is zero, and so an empty text.
            s << c.rec().getDecimal(P.NROAFILIADO).toDouble() << " | " << rt::clip(c.rec().getString(P.NOMBRE)) << " | "
              << c.rec().getString(P.OBSERVACIONES).substr(0, c.rec().getString(P.OBSERVACIONES).find_last_not_of(' ') + 1)
              << " |";
            // Empty slots hold zero and are skipped, so only filled register and centre slots
            // appear, the centre ones each followed by @ and its date value.
            for (rt::Fld f : P.OPREGISTRO)
                if (c.rec().getReal(f)) s << " " << c.rec().getReal(f);
            s << " |";
            for (std::size_t n = 0; n < P.OPCENTRO.size(); ++n)
                if (c.rec().getReal(P.OPCENTRO[n]))
                    s << " " << c.rec().getReal(P.OPCENTRO[n]) << "@" << c.rec().getLong(P.FECHACENTRO[n]);
            out.push_back(s.str());
        }
        return out;
    }

    struct Entry {
        double op;
        long long affiliate;
        const char* name;
        int centre;
    };
    std::vector<Entry> entries;
    ControlView view;
};

TEST_F(OpControlTest, EveryKindOfFindingOfTheCentresPatientsAndOfTheRegister) {
    using pami_testing::OrderSpec;
    const auto& PRA = rec::PractIndicadasOP();
    active(1001, "SIN ORDEN SIN CODIGO");
    active(1002, "SIN ORDEN CON CODIGO", 1, "AUT-77");
    active(1003, "ORDEN QUE EL REGISTRO NO TIENE");
    order(1003, OrderSpec{5001, {PRA.MODULOTIPO1}});
    entry(5999, 1003, "REGISTRO 1003");
    active(1004, "PERMANENTE CON AGUDO");
    order(1004, OrderSpec{5002, {PRA.AGUDO}});
    entry(5002, 1004, "REGISTRO 1004");
    active(1005, "TRANSITO SIN TRANSITO", 2);
    order(1005, OrderSpec{5003, {PRA.MODULOTIPO1}});
    entry(5003, 1005, "REGISTRO 1005");
    active(1006, "AGUDO CON AGUDO", 3);
    order(1006, OrderSpec{5004, {PRA.AGUDO}});
    entry(5004, 1006, "REGISTRO 1006");
    active(1007, "OTRO TIPO", 4);
    order(1007, OrderSpec{5005, {PRA.AGUDO}});
    entry(5005, 1007, "REGISTRO 1007");
    active(1011, "UNA ORDEN DOS ENTRADAS");
    order(1011, OrderSpec{5006, {PRA.MODULOTIPO1}});
    entry(5006, 1011, "REGISTRO 1011");
    entry(5007, 1011, "REGISTRO 1011");
    discharged(1008, "BAJA EN EL MES", rt::date(2024, 3, 1));
    discharged(1009, "BAJA ANTERIOR", rt::date(2024, 2, 29));
    active(1010, "CINCO ORDENES");
    // Five orders, dated 1 to 5 January, so the centre's slots fill in date order.
    for (int n = 0; n < 5; ++n) order(1010, OrderSpec{double(6001 + n), {PRA.MODULOTIPO1}, {}, rt::date(2024, 1, 1 + n)});
    // Eleven register entries, one more than the register slots hold.
    for (int n = 0; n < 11; ++n) entry(7001 + n, 1010, "REGISTRO 1010");
    entry(8001, 1010, "OTRO CENTRO", kCentre + 1);
    entry(8002, 9999, "SIN PACIENTE");

    ASSERT_EQ(controlOps(27, period, fetch(), view), ControlOutcome::Done);
    // Centre patients come first, then register entries the centre lacks. 1006, 1007, 1009 and
    // 1011 raise no patient finding, and 1009 left before March. 1010 fills ten register slots and
    // four centre slots. Register entries with no patient, 8002, or of another centre, 8001, give
    // no line.
    std::vector<std::string> expected = {
        "1001 | SIN ORDEN SIN CODIGO | NO POSEE ORDEN DE PRESTACIÓN REGISTRADA - SIN CODIGO DE AUTORIZACIÓN | |",
        "1002 | SIN ORDEN CON CODIGO | NO POSEE ORDEN DE PRESTACIÓN REGISTRADA | |",
        "1003 | ORDEN QUE EL REGISTRO NO TIENE | INCONSISTENCIAS ENTRE LAS ORDENES DE PRESTACIÓN REGISTRADAS EN "
        "ZELTA-CENTRO | |",
        "1004 | PERMANENTE CON AGUDO | INCONSISTENCIA ENTRE TIPO DE PTE (PERMANENTE) Y PRÁCTICA ESPECIFICA | |",
        "1005 | TRANSITO SIN TRANSITO | INCONSISTENCIA ENTRE TIPO DE PTE (EN TRÁNSITO) Y PRÁCTICA ESPECIFICA | |",
        "1008 | BAJA EN EL MES | PACIENTE DE BAJA //  NO POSEE ORDEN DE PRESTACIÓN REGISTRADA - SIN CODIGO DE "
        "AUTORIZACIÓN | |",
        "1010 | CINCO ORDENES | EL PACIENTE POSEE MÁS DE UNA ORDEN DE PRESTACIÓN | 7001 7002 7003 7004 7005 7006 7007 "
        "7008 7009 7010 | 6001@" + std::to_string(rt::date(2024, 1, 1)) + " 6002@" + std::to_string(rt::date(2024, 1, 2)) +
            " 6003@" + std::to_string(rt::date(2024, 1, 3)) + " 6004@" + std::to_string(rt::date(2024, 1, 4)),
        "1003 | REGISTRO 1003 | OP: 5999 Fecha: " + kRegisterDate +
            "  NO REGISTRADA EN CENTRO | |",
        "1011 | REGISTRO 1011 | OP: 5007 Fecha: " + kRegisterDate + "  NO REGISTRADA EN CENTRO | |",
    };
    // All eleven entries of 1010 get their own line, including 7011, which found no slot above.
    for (int n = 0; n < 11; ++n)
        expected.push_back("1010 | REGISTRO 1010 | OP: " + std::to_string(7001 + n) + " Fecha: " +
                           kRegisterDate + "  NO REGISTRADA EN CENTRO | |");
    EXPECT_EQ(findings(), expected);
    ASSERT_FALSE(station.messages().shown().empty());
    EXPECT_EQ(station.messages().last().text, "Proceso Finalizado");
}

// The exit is on 1 March 2024. Any day of March 2024, February 2024 or March 2023 as the period
// still examines the patient, because the exit does not fall before the first day of that month.
// With April 2024 or March 2025 the month starts after the exit, so the patient is skipped.
TEST_F(OpControlTest, AnExitCountsFromTheFirstDayOfTheBilledMonth) {
    // Periods that name another day of the month, and a month of another year.
    struct Case {
        long period;
        bool examined;
    };
    discharged(1008, "BAJA EL PRIMERO", rt::date(2024, 3, 1));
    for (const Case& c : {Case{rt::date(2024, 3, 17), true}, Case{rt::date(2024, 3, 31), true},
                          Case{rt::date(2024, 2, 29), true}, Case{rt::date(2023, 3, 1), true},
                          Case{rt::date(2024, 4, 1), false}, Case{rt::date(2025, 3, 1), false}}) {
        // Findings are not cleared between periods, so each control must replace the earlier ones
        // for the count to be 0 or 1.
        ASSERT_EQ(controlOps(27, c.period, fetch(), view), ControlOutcome::Done);
        EXPECT_EQ(findings().size(), c.examined ? 1u : 0u) << rt::format(c.period, "@d17");
    }
}

TEST_F(OpControlTest, AFailedFetchOrWriteLeavesNoFindings) {
    active(1001, "SIN ORDEN");
    active(1002, "SIN ORDEN TAMBIEN");
    // Findings of an earlier control go before anything else.
    auto& f = file(rec::Pac_ops());
    f.rec().clear();
    f.rec().set(rec::Pac_ops().NROAFILIADO, 42);
    // The control must remove this earlier finding even when it then fails.
    ASSERT_EQ(f.add(), 0);

    // The fetch reports a download fault, so the control stops with NoRegister before writing any
    // finding.
    EXPECT_EQ(controlOps(27, period, [] { return RegisterUpdate{RegisterFault::Download, "sin conexión"}; }, view),
              ControlOutcome::NoRegister);
    EXPECT_EQ(station.messages().last().text, kRegisterNotUpdated);
    EXPECT_TRUE(findings().empty());

    // The storage is told to fail a write to Pac_ops. The two patients without orders would each
    // give a finding, yet none is left behind after the abort.
    rt::Storage::current().failWrite("Pac_ops", 2, 90);
    EXPECT_EQ(controlOps(27, period, fetch(), view), ControlOutcome::Aborted);
    EXPECT_EQ(station.messages().last().text, "Error al agregar registro ... PACIENTE SIN OP...  abortando");
    EXPECT_TRUE(findings().empty());
}

}  // namespace
