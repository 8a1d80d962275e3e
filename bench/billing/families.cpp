#include "bench/billing/families.h"

#include <string>

#include "records/centros.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "records/rangos_laboratorio.h"
#include "records/svi_traditum.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace bench {

namespace {

using factura::invoices::RunKind;
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();

rt::Decimal dec(const char* text) { return *rt::Decimal::parse(text); }
long affiliate(int i) { return 100000 + i; }

// One patient in three lives beyond the free kilometres.
void distance(int i, rt::Record& m) { m.set(PAC3.DISTANCIA, rt::Decimal(i % 3 ? 8 : 30)); }

// The shared dialysis price list: module range 8..13, session 400, acute 100, VAT 21 %, DPCA
// 3000, 10 km free, 5 a km, 100 a transport session, transport billed.
void dialysisPrices(rt::Record& c) {
    c.set(MUT.RANGODESDE, 8);
    c.set(MUT.RANGOHASTA, 13);
    c.set(MUT.VALORSESIONH, 400.0);
    c.set(MUT.VALORSESIONAGUDO, 100.0);
    c.set(MUT.VALORSESIONESPECIAL, 600.0);
    c.set(MUT.VALORAVT, 2000.0);
    c.set(MUT.IMPORTE3, 21.0);
    c.set(MUT.DPCATRATAMIENTO, 3000.0);
    c.set(MUT.COLOCACIONCATETER, 800.0);
    c.set(MUT.KMSDISTANTES, rt::Decimal(10));
    c.set(MUT.KMVALOR, rt::Decimal(5));
    c.set(MUT.VALORTRASLADOSESION, 100.0);
    c.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
}

// Every laboratory result accepted and each patient's report of the month, for the
// coverages that check their patients.
void laboratory(BenchFolder& f, int coverage, long period) {
    const auto& RAN = rec::RangosLaboratorio();
    f.rows(RAN, 13, [&](int i, rt::Record& r) {
        r.set(RAN.CODIGO, i + 1);
        r.set(RAN.VMIN, rt::Decimal(1));
        r.set(RAN.VMAX, rt::Decimal(10000));
    });
    const auto& LAB = rec::PacLab();
    f.rows(LAB, kPatients, [&](int i, rt::Record& r) {
        r.set(LAB.CODIGOMUTUAL, coverage);
        r.set(LAB.NROAFILIADO, rt::Decimal(affiliate(i)));
        r.set(LAB.CODIGOCENTRO, kCentre);
        r.set(LAB.FECHA, period + 9);
        for (rt::Fld v : {LAB.CREATININA, LAB.CLEARENCEMEDIDO, LAB.CLEARENCECALCULADO, LAB.UREA, LAB.UREAPOSTDIALISIS,
                          LAB.BICARBONATO, LAB.HEMATOCRITO, LAB.KALEMIA, LAB.SODIO, LAB.COLESTEROL,
                          LAB.VOLUMENURINARIO, LAB.UNIDADESEPO, LAB.ALBUMINA})
            r.set(v, rt::Decimal(50));
    });
}

void type1(BenchFolder& f, long period) {
    f.coverage(43, 1, 5000);
    f.patients(43, kPatients, period);
}

void type2(BenchFolder& f, long period) {
    f.coverage(7323, 2, 50000, [](rt::Record& c) {
        c.set(MUT.VALORSESIONH, 4000.0);
        c.set(MUT.VALORSESIONAGUDO, 2000.0);
        c.set(MUT.KMVALOR, rt::Decimal(10));
        c.set(MUT.KMSDISTANTES, rt::Decimal(5));
        c.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
    });
    f.patients(7323, kPatients, period, [](int i, rt::Record&, rt::Record& m) { distance(i, m); });
}

void type3(BenchFolder& f, long period) {
    f.coverage(3100, 3, 1000);
    f.price(3100, "A", "15230.50", 430101, "412.25");
    f.patients(3100, kPatients, period);
}

void type4(BenchFolder& f, long period) {
    f.coverage(30, 4, 1000, [](rt::Record& c) {
        c.set(MUT.VALORSESIONH, 80.0);
        c.set(MUT.RANGODESDE, 12);
        c.set(MUT.RANGOHASTA, 13);
        c.set(MUT.KMSDISTANTES, rt::Decimal(10));
        c.set(MUT.KMVALOR, rt::Decimal(2));
        c.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
        c.set(MUT.VALORDPCA, 3000.0);
        c.set(MUT.VALORDPA, 3500.0);
    });
    f.patients(30, kPatients, period, [](int i, rt::Record&, rt::Record& m) { distance(i, m); });
    laboratory(f, 30, period);
}

void type4b(BenchFolder& f, long period) {
    f.coverage(31, 4, 1000, [](rt::Record& c) {
        c.set(MUT.TEXTOFACTURACION, "1");
        c.set(MUT.VALORSESIONH, 90.0);
        c.set(MUT.RANGODESDE, 12);
        c.set(MUT.RANGOHASTA, 13);
        c.set(MUT.KMSDISTANTES, rt::Decimal(20));
        c.set(MUT.KMVALOR, rt::Decimal(2));
        c.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
        c.set(MUT.VALORDPCA, 3000.0);
        c.set(MUT.VALORDPA, 3500.0);
    });
    f.patients(31, kPatients, period, [](int i, rt::Record&, rt::Record& m) { distance(i, m); });
}

void type6(BenchFolder& f, long period) {
    f.coverage(70, 6, 4000, [](rt::Record& c) {
        c.set(MUT.KMSDISTANTES, rt::Decimal(20));
        c.set(MUT.KMVALOR, dec("1.50"));
    });
    f.patients(70, kPatients, period, [](int i, rt::Record&, rt::Record& m) { distance(i, m); });
}

void type7(BenchFolder& f, long period) {
    f.coverage(27, 7, 30000, [](rt::Record& c) {
        c.set(MUT.DPCATRATAMIENTO, 27000.0);
        c.set(MUT.ADICIONALHIV, 36000.0);
        c.set(MUT.VALORTRASLADOSESION, 39000.0);
        c.set(MUT.VALORSESIONH, 2500.0);
        c.set(MUT.VALORSESIONAGUDO, 1600.0);
        c.set(MUT.VALORTRASLADOHASTA100, 2200.0);
        c.set(MUT.KMVALOR, rt::Decimal(20));
        c.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
    });
    f.patients(27, kPatients, period, [](int, rt::Record& p, rt::Record& m) {
        p.set(PAC.FECHAINGRESO, rt::date(2020, 3, 2));
        m.set(PAC3.TIPOALTA, 1);
        m.set(PAC3.DISTANCIA, rt::Decimal(10));
    });
    const auto& PRA = rec::PractIndicadasOP();
    f.rows(PRA, kPatients, [&](int i, rt::Record& r) {
        r.set(PRA.CODIGOMUTUAL, 27);
        r.set(PRA.NROAFILIADO, rt::Decimal(affiliate(i)));
        r.set(PRA.CODIGOCENTRO, kCentre);
        r.set(PRA.NROOP, double(5000 + i));
        r.set(PRA.FECHAOP, period);
        r.set(PRA.VENCIMIENTOTRANSITO, rt::date(2024, 12, 31));
        r.set(PRA.MODULOCOMUN, 1);
    });
    const auto& PAM5 = rec::ProvLab();
    f.rows(PAM5, kPatients, [&](int i, rt::Record& r) {
        r.set(PAM5.CODIGOCENTRO, kCentre);
        r.set(PAM5.CODIGOMUTUAL, 27);
        r.set(PAM5.NROAFILIADO, rt::Decimal(affiliate(i)));
        r.set(PAM5.PERIODO, period);
    });
}

void type8(BenchFolder& f, long period) {
    f.coverage(7304, 8, 5000, dialysisPrices);
    f.patients(7304, kPatients, period, [](int i, rt::Record&, rt::Record& m) { distance(i, m); });
}

void type9(BenchFolder& f, long period) {
    f.coverage(90, 9, 1000, [](rt::Record& c) {
        c.set(MUT.VALORSESIONH, 90.0);
        c.set(MUT.HDAGUDA, 150.0);
        c.set(MUT.KMVALOR, rt::Decimal(3));
        c.set(MUT.INCLUYETRASLADOS, rt::Decimal(1));
    });
    f.patients(90, kPatients, period, [=](int, rt::Record&, rt::Record& m) {
        m.set(PAC3.DISTANCIA, rt::Decimal(25));
        m.set(PAC3.FECHAAUTORIZACION, period - 60);
        m.set(PAC3.SESIONESINGRESO, "13");
    });
    laboratory(f, 90, period);
}

void type10(BenchFolder& f, long period) {
    f.coverage(7301, 10, 5000);
    f.price(7301, "1", "100000.00", 270101, "20.00");
    f.price(7301, "A", "0", 270110, "20.00");
    f.patients(7301, kPatients, period, [=](int i, rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, i % 2 ? "1" : "A");
        m.set(PAC3.DISTANCIA, rt::Decimal(10));
        m.set(PAC3.FECHAAUTORIZACION, period - 60);
    });
}

void acutePatients(BenchFolder& f, int coverage, bool consultation) {
    const auto& PAG = rec::PacientesAgudos();
    f.rows(PAG, kPatients, [&](int i, rt::Record& r) {
        r.set(PAG.CODIGOMUTUAL, coverage);
        r.set(PAG.NROAFILIADO, rt::Decimal(affiliate(i)));
        r.set(PAG.CODIGOCENTRO, kCentre);
        r.set(PAG.NOMBRE, "PACIENTE " + std::to_string(i));
        r.set(PAG.ESTADO, 1);
        r.set(PAG.TIPODIALISIS, consultation ? 0 : 1);
        r.set(PAG.SESIONES, 3);
        if (consultation) r.set(PAG.CONSULTA, 1);
    });
}

void acute(BenchFolder& f, long) {
    f.coverage(26, 3, 0, [](rt::Record& c) {
        c.set(MUT.HDAGUDA, 1000.0);
        c.set(MUT.IMPORTE3, 10.0);
        c.set(MUT.KMSDISTANTES, rt::Decimal(10));
        c.set(MUT.KMVALOR, rt::Decimal(2));
    });
    acutePatients(f, 26, false);
}

void consultations(BenchFolder& f, long) {
    f.coverage(5703, 3, 700);
    f.price(5703, "L", "1500.00", 420101, "0", 1);
    acutePatients(f, 5703, true);
}

void mspSalta(BenchFolder& f, long period) {
    f.coverage(5701, 8, 5000, [](rt::Record& c) {
        dialysisPrices(c);
        c.set(MUT.VALORSESIONCI, 300.0);
        c.set(MUT.VALORSESIONHDF, 450.0);
    });
    f.patients(5701, kPatients, period, [](int i, rt::Record&, rt::Record& m) { distance(i, m); });
}

void apross(BenchFolder& f, long period) {
    f.coverage(52, 10, 5000, [](rt::Record& c) {
        c.set(MUT.VALORSESIONH, 400.0);
        c.set(MUT.VALORSESIONAGUDO, 600.0);
    });
    f.price(52, "4", "3000", 270104, "1500");
    f.patients(52, kPatients, period, [](int, rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "4"); });
    const auto& SVI = rec::SviTraditum();
    f.rows(SVI, kPatients, [&](int i, rt::Record& r) {
        r.set(SVI.MUTUAL, 52);
        r.set(SVI.AFILIADO, rt::Decimal(affiliate(i)));
        r.set(SVI.CENTRO, kCentre);
        r.set(SVI.PERIODO, period);
        for (int d = 1; d <= 13; ++d) r.set(SVI.DIALISIS.at(d), "7000" + std::to_string(d));
        for (int d = 1; d <= 13; ++d) r.set(SVI.TRASLADOS.at(d), "8000" + std::to_string(d));
    });
}

// The floor's reads. Every run reads, before its engine: the scratch list emptied in a
// transaction, the centre's options, the coverage, the centre, the coverage's headers (an
// invoice of the month or a later one), and its lines' complement marks cleared in another;
// then, in the run's transaction, the invoice counter and the last update. After it the
// window shows the first page of headers and the new invoice's lines with their total.
const std::vector<std::string> kScratchAndMarks = {
    "BEGIN IMMEDIATE",
    "SELECT * FROM PacUni",
    "DELETE FROM PacUni",
    "COMMIT",
    "SELECT * FROM Parametros WHERE CODIGO = 1 AND CENTRO = :centre",
    "SELECT * FROM Mutual WHERE CODIGO = :cov",
    "SELECT * FROM Centros WHERE CODIGOCENTRO = :centre",
    "SELECT * FROM FacCabC WHERE COBERTURA = :cov",
    "BEGIN IMMEDIATE",
    "SELECT * FROM TempComp",
    "SELECT _pos, CONTROLADO FROM FacCD13 WHERE CODIGOMUTUAL = :cov",
    "COMMIT",
};
const std::vector<std::string> kRunStart = {
    "BEGIN IMMEDIATE",
    "SELECT * FROM Numerador WHERE CODIGO = 5",
    "SELECT * FROM Actual ORDER BY _pos DESC LIMIT 1",
};
const std::vector<std::string> kWindowAfter = {
    "COMMIT",
    "SELECT * FROM FacCabC ORDER BY CODIGO LIMIT 20",
    "SELECT * FROM FacCD13 WHERE CODIGO = (SELECT max(CODIGO) FROM FacCabC) ORDER BY NOMBRE LIMIT 20",
    "SELECT IMPORTE FROM FacCD13 WHERE CODIGO = (SELECT max(CODIGO) FROM FacCabC)",
};
// Each patient with his billing module, in one read.
const char* kPatientsWithModules =
    "SELECT * FROM Pacientes p LEFT JOIN PacModul m ON m.CODIGOMUTUAL = p.CODIGOMUTUAL AND m.NROAFILIADO = "
    "p.NROAFILIADO AND m.LETRA = p.LETRA AND m.CODIGOCENTRO = p.CODIGOCENTRO WHERE p.CODIGOMUTUAL = :cov";
const char* kPrices = "SELECT * FROM Modulos WHERE COBERTURA = :cov";
const char* kLaboratoryRanges = "SELECT * FROM RangosLaboratorio";
const char* kLaboratoryReport =
    "SELECT * FROM PacLab WHERE CODIGOMUTUAL = :cov AND NROAFILIADO = :NROAFILIADO AND LETRA = :LETRA AND "
    "CODIGOCENTRO = :CODIGOCENTRO";

// An original run: the steps above, the engine's own reads before the patients (`once`),
// the patients with their modules, and each patient's own reads.
FloorReads original(std::vector<std::string> once, std::vector<std::string> each = {}) {
    FloorReads r{kScratchAndMarks, kPatientsWithModules, std::move(each), kWindowAfter};
    r.before.insert(r.before.end(), kRunStart.begin(), kRunStart.end());
    r.before.insert(r.before.end(), once.begin(), once.end());
    return r;
}

// The acute and consultation runs look for an invoice of the month and for the centre's
// unnumbered voucher (four voucher types, two blank numbers) instead, and read the acute
// patients.
FloorReads acuteRun(std::vector<std::string> once) {
    FloorReads r;
    r.before = {"SELECT * FROM Mutual WHERE CODIGO = :cov", "SELECT * FROM FacCabC WHERE COBERTURA = :cov"};
    for (int type = 0; type <= 3; ++type)
        for (const char* number : {"'0'", "''"})
            r.before.push_back("SELECT * FROM FacCabC WHERE CENTRO = :centre AND TIPOCOMPROBANTE = " +
                               std::to_string(type) + " AND NROCOMPROBANTE = " + number + " LIMIT 1");
    for (const char* sql : {"BEGIN IMMEDIATE", "SELECT * FROM PacUni", "DELETE FROM PacUni", "COMMIT",
                            "BEGIN IMMEDIATE", "SELECT _pos, CONTROLADO FROM FacCD13 WHERE CODIGOMUTUAL = :cov",
                            "COMMIT"})
        r.before.emplace_back(sql);
    r.before.insert(r.before.end(), kRunStart.begin(), kRunStart.end());
    r.before.insert(r.before.end(), once.begin(), once.end());
    r.patients = "SELECT * FROM PacientesAgudos WHERE CODIGOMUTUAL = :cov";
    r.after = kWindowAfter;
    return r;
}

}  // namespace

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"type1", 43, RunKind::Original, type1, [] { return original({kPrices}); }},
        {"type2", 7323, RunKind::Original, type2, [] { return original({kPrices}); }},
        {"type3", 3100, RunKind::Original, type3, [] { return original({kPrices}); }},
        {"type4", 30, RunKind::Original, type4,
         [] { return original({kPrices, kLaboratoryRanges}, {kLaboratoryReport}); }},
        {"type4B", 31, RunKind::Original, type4b, [] { return original({kPrices}); }},
        {"type6", 70, RunKind::Original, type6, [] { return original({kPrices}); }},
        {"type7", 27, RunKind::Original, type7,
         [] {
             return original({kPrices},
                             {"SELECT * FROM PractIndicadasOP WHERE CODIGOMUTUAL = :cov AND NROAFILIADO = :NROAFILIADO "
                              "AND LETRA = :LETRA AND CODIGOCENTRO = :CODIGOCENTRO",
                              "SELECT * FROM PROVLAB WHERE CODIGOCENTRO = :CODIGOCENTRO AND CODIGOMUTUAL = :cov AND "
                              "NROAFILIADO = :NROAFILIADO AND LETRA = :LETRA AND PERIODO = :period"});
         }},
        {"type8", 7304, RunKind::Original, type8, [] { return original({kPrices}); }},
        {"type9", 90, RunKind::Original, type9,
         [] { return original({kPrices, kLaboratoryRanges}, {kLaboratoryReport}); }},
        {"type10", 7301, RunKind::Original, type10, [] { return original({kPrices}); }},
        {"acute", 26, RunKind::Acute, acute, [] { return acuteRun({}); }},
        {"consultations", 5703, RunKind::Consultations, consultations, [] { return acuteRun({kPrices}); }},
        {"msp-salta", 5701, RunKind::Original, mspSalta,
         [] { return original({kPrices, "SELECT * FROM Numerador WHERE CODIGO = " +
                                                      std::to_string(rec::numerador::coverageRow(5701))}); }},
        {"apross", 52, RunKind::Original, apross,
         [] {
             return original({kPrices, "SELECT * FROM CTSVI WHERE CENTRO = :centre"},
                             {"SELECT * FROM SVITRADITUM WHERE MUTUAL = :cov AND AFILIADO = :NROAFILIADO AND LETRA = "
                              ":LETRA AND CENTRO = :CODIGOCENTRO AND PERIODO = :period"});
         }},
    };
    return all;
}

}  // namespace bench
