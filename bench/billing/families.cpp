#include "bench/billing/families.h"

#include <fstream>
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
#include "records/ugl.h"
#include "runtime/ini/installation_settings.h"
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

// A beneficiary number as the PAMI file wants it: twelve digits and the relationship's two.
long long pamiAffiliate(int i) { return 15000000000000LL + i * 100LL; }

// What the PAMI exchange file checks after the run, so that the invoice stands: the
// centre's PAMI data and its unit.
void pamiCentre(BenchFolder& f) {
    const auto& CEN = rec::Centros();
    auto& c = f.file(CEN);
    c.rec().clear();
    c.rec().set(CEN.CODIGOCENTRO, kCentre);
    must(c.get(CEN.KeyCodigo), "centre");
    c.rec().set(CEN.CUIT, "30712345678");
    c.rec().set(CEN.NOMBREPAMI, "CDS SUR");
    c.rec().set(CEN.CLAVEINSTALACION, "K-INST-7781");
    c.rec().set(CEN.EMAIL, "centro@sur.com.ar");
    c.rec().set(CEN.FECHAHABILITACION, rt::date(2010, 5, 14));
    c.rec().set(CEN.DOMICILIO, "AV. SAN MARTIN");
    c.rec().set(CEN.NRODOMICILIO, "1450");
    c.rec().set(CEN.CODIGOUGL, "UGL06");
    c.rec().set(CEN.MATRICULADIRECTOR, "MN 45123");
    must(c.put(), "centre");
    const auto& U = rec::UGL();
    f.rows(U, 1, [&](int, rt::Record& r) {
        r.set(U.CODIGO, "UGL06");
        r.set(U.CODIGONUM, 6);
    });
}

void type7(BenchFolder& f, long period) {
    // The chamber's network, so that the run writes the exchange file and its copy.
    const auto settings = f.path().parent_path() / (f.path().filename().string() + ".ini");
    std::ofstream(settings) << "[RedPami]\ncuit=30-71234567-9\nsigla=RDC\nnombre=RED DE DIALISIS DEL CENTRO\n"
                               "domicilio=COLON 1200\ntelefono=035-14567890\n";
    rt::ini::setInstallationSettings(settings);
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
    pamiCentre(f);
    f.patients(27, kPatients, period, [](int i, rt::Record& p, rt::Record& m) {
        p.set(PAC.NROAFILIADO, rt::Decimal(pamiAffiliate(i)));
        p.set(PAC.FECHAINGRESO, rt::date(2020, 3, 2));
        p.set(PAC.TIPODOC, 4);
        p.set(PAC.NRODOCUMENTO, std::to_string(20000000 + i));
        p.set(PAC.ESTADOCIVIL, 2);
        p.set(PAC.NACIONALIDAD, 1);
        p.set(PAC.DOMICILIO, "SAN JUAN-123");
        p.set(PAC.FECHANACIMIENTO, rt::date(1950, 2, 10));
        p.set(PAC.SEXO, 1 + i % 2);
        m.set(PAC3.NROAFILIADO, rt::Decimal(pamiAffiliate(i)));
        m.set(PAC3.TIPOALTA, 1);
        m.set(PAC3.DISTANCIA, rt::Decimal(10));
    });
    const auto& PRA = rec::PractIndicadasOP();
    f.rows(PRA, kPatients, [&](int i, rt::Record& r) {
        r.set(PRA.CODIGOMUTUAL, 27);
        r.set(PRA.NROAFILIADO, rt::Decimal(pamiAffiliate(i)));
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
        r.set(PAM5.NROAFILIADO, rt::Decimal(pamiAffiliate(i)));
        r.set(PAM5.PERIODO, period);
        r.set(PAM5.HEMOGLOBINA, dec("11.2"));
        r.set(PAM5.FOSFATEMIA, dec("4.1"));
        r.set(PAM5.ALBUMINA, dec("3.9"));
        r.set(PAM5.KTV, 1.4);
        r.set(PAM5.HIV, "-");
        r.set(PAM5.HBSAG, "-");
        r.set(PAM5.HCV, "-");
        r.set(PAM5.ACCESOVASCULAR, 1);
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

// The coverage's lines that carry a complement mark (any value but 0), read as one range;
// clearing the marks reads each of them again by its place, twice, and writes it, in the
// marks' own transaction.
const FloorStep kMarkedLines{
    "SELECT *, _pos AS marked FROM FacCD13 WHERE CODIGOMUTUAL = :cov AND CONTROLADO BETWEEN 1 AND 255",
    {"SELECT * FROM FacCD13 WHERE _pos = :marked", "SELECT * FROM FacCD13 WHERE _pos = :marked",
     "UPDATE FacCD13 SET _ver = _ver + 1, CONTROLADO = 0 WHERE _pos = :marked"}};
const char* const kMarksCleared =
    "SELECT 'FacCD13', _pos FROM kept.FacCD13 WHERE CODIGOMUTUAL = :cov AND CONTROLADO BETWEEN 1 AND 255";

// The floor's reads. Every run reads, before its engine: the highlighted invoice by its
// place (:header), the scratch list emptied in a transaction, the centre's options, the
// coverage, the centre, the coverage's headers of the month or later (an invoice of the
// month or a later one), and its lines' complement marks cleared in another; then, in the
// run's transaction, the invoice counter (again by its place before it is written), the
// coverage as the engine starts and as it ends, and the last update.
const std::vector<FloorStep> kScratchAndMarks = {
    "SELECT * FROM FacCabC WHERE _pos = :header",
    "BEGIN IMMEDIATE",
    "SELECT * FROM PacUni",
    "DELETE FROM PacUni",
    "COMMIT",
    "SELECT * FROM Parametros WHERE CODIGO = 1 AND CENTRO = :centre",
    "SELECT * FROM Mutual WHERE CODIGO = :cov",
    "SELECT * FROM Centros WHERE CODIGOCENTRO = :centre",
    "SELECT * FROM FacCabC WHERE COBERTURA = :cov AND CENTRO = :centre AND PERIODO >= :period",
    "BEGIN IMMEDIATE",
    "SELECT * FROM TempComp",
    kMarkedLines,
    "COMMIT",
};
const std::vector<FloorStep> kRunStart = {
    "BEGIN IMMEDIATE",
    {"SELECT *, _pos AS counter FROM Numerador WHERE CODIGO = 5", {"SELECT * FROM Numerador WHERE _pos = :counter"}},
    "SELECT * FROM Actual ORDER BY _pos DESC LIMIT 1",
};
const char* const kCoverage = "SELECT * FROM Mutual WHERE CODIGO = :cov";
const char* const kCentreRow = "SELECT * FROM Centros WHERE CODIGOCENTRO = :centre";
// After the run the window shows the run's own invoices (its coverage, period and
// presentation become the filter) with the new invoice highlighted (:invoice), and the first
// of its lines by name (:invoiceLine). It refreshes its lists four times: the driver's, then
// the button's after finding the new invoice by its code, the filter's list alone, and the
// button's last. A refresh reads the highlighted invoice by its place, finds it in the
// filtered list and reads the page from it, its coverage and presentation, the rest of the
// page after it and back from it; then the first of its lines by its place, the page of its
// lines, that line again, and the page once more from that line's name on.
const FloorStep kHighlighted =
    "SELECT *, CODIGO AS hcode, COBERTURA AS hcov, PERIODO AS hper, PRESENTACION AS hpres FROM FacCabC WHERE _pos = "
    ":invoice";
// `byPresentation`: the filter names the run's presentation; a complement run's own
// presentation is not one of the filter's, which then lists them all.
std::vector<FloorStep> invoiceList(bool byPresentation) {
    const std::string filtered = std::string("SELECT * FROM FacCabC WHERE CENTRO = :centre AND COBERTURA = :hcov AND ") +
                                 "PERIODO = :hper AND " + (byPresentation ? "PRESENTACION = :hpres AND " : "");
    return {filtered + "(CODIGO, _pos) >= (:hcode, :invoice) ORDER BY CODIGO, _pos LIMIT 1",
            filtered + "(CODIGO, _pos) >= (:hcode, :invoice) ORDER BY CODIGO, _pos LIMIT 20",
            "SELECT * FROM Mutual WHERE CODIGO = :hcov",
            "SELECT * FROM Complementos WHERE NUMERO = :hpres",
            filtered + "(CODIGO, _pos) > (:hcode, :invoice) ORDER BY CODIGO, _pos LIMIT 20",
            filtered + "(CODIGO, _pos) <= (:hcode, :invoice) ORDER BY CODIGO DESC, _pos DESC LIMIT 20",
            filtered + "(CODIGO, _pos) < (:hcode, :invoice) ORDER BY CODIGO DESC, _pos DESC LIMIT 20"};
}
const std::vector<FloorStep> kInvoiceLines = {
    "SELECT *, NOMBRE AS lname FROM FacCD13 WHERE _pos = :invoiceLine",
    "SELECT * FROM FacCD13 WHERE CODIGO = :hcode ORDER BY NOMBRE, _pos LIMIT 10",
    "SELECT * FROM FacCD13 WHERE _pos = :invoiceLine",
    "SELECT * FROM FacCD13 WHERE CODIGO = :hcode AND NOMBRE = :lname ORDER BY _pos LIMIT 1",
    // The page from that line: the lines of its name, then as many of the next names as fill it.
    "SELECT *, 10 - count(*) OVER () AS rest FROM FacCD13 WHERE CODIGO = :hcode AND NOMBRE = :lname AND _pos >= "
    ":invoiceLine ORDER BY _pos LIMIT 10",
    "SELECT * FROM FacCD13 WHERE CODIGO = :hcode AND NOMBRE > :lname ORDER BY NOMBRE, _pos LIMIT :rest",
};
std::vector<FloorStep> windowAfter(bool byPresentation = true) {
    const std::vector<FloorStep> list = invoiceList(byPresentation);
    std::vector<FloorStep> refresh{kHighlighted};
    refresh.insert(refresh.end(), list.begin(), list.end());
    refresh.insert(refresh.end(), kInvoiceLines.begin(), kInvoiceLines.end());
    std::vector<FloorStep> r{"COMMIT"};
    r.insert(r.end(), refresh.begin(), refresh.end());
    r.insert(r.end(), {"SELECT * FROM FacCabC WHERE CODIGO = :hcode LIMIT 1", "SELECT * FROM FacCabC WHERE CODIGO = :hcode LIMIT 1",
                       "SELECT * FROM Mutual WHERE CODIGO = :hcov"});
    r.insert(r.end(), refresh.begin(), refresh.end());
    r.insert(r.end(), list.begin(), list.end());
    r.insert(r.end(), refresh.begin(), refresh.end());
    r.emplace_back("SELECT IMPORTE FROM FacCD13 WHERE CODIGO = :hcode");
    return r;
}
// The patient walk reads the coverage's patients, and once for them all the rows each
// patient's rules read by key: the coverage's billing modules and prices, the coverage,
// the centre and the laboratory's accepted ranges.
const char* kPatients = "SELECT * FROM Pacientes WHERE CODIGOMUTUAL = :cov";
const std::vector<std::string> kPatientWalk = {
    "SELECT * FROM PacModul WHERE CODIGOMUTUAL = :cov", "SELECT * FROM Modulos WHERE COBERTURA = :cov",
    "SELECT * FROM Mutual WHERE CODIGO = :cov", "SELECT * FROM Centros WHERE CODIGOCENTRO = :centre",
    "SELECT * FROM RangosLaboratorio"};
const char* kPrices = "SELECT * FROM Modulos WHERE COBERTURA = :cov";
const char* kLaboratoryReport =
    "SELECT * FROM PacLab WHERE CODIGOMUTUAL = :cov AND NROAFILIADO = :NROAFILIADO AND LETRA = :LETRA AND "
    "CODIGOCENTRO = :CODIGOCENTRO";

// An original run: the steps above, the coverage read as the engine starts and as it ends,
// the engine's own reads before the patients (`once`), the patient walk, and each
// patient's own reads.
FloorReads original(std::vector<std::string> once = {}, std::vector<std::string> each = {}) {
    FloorReads r{kScratchAndMarks, kPatients, std::move(each), windowAfter(), {}, {}, {}, {kMarksCleared}};
    r.before.insert(r.before.end(), kRunStart.begin(), kRunStart.end());
    r.before.insert(r.before.end(), {kCoverage, kCoverage});
    for (const std::vector<std::string>* part : {static_cast<const std::vector<std::string>*>(&once), &kPatientWalk})
        r.before.insert(r.before.end(), part->begin(), part->end());
    return r;
}

// The acute and consultation runs look for an invoice of the month and for the centre's
// unnumbered voucher (four voucher types, two blank numbers) instead, and read the acute
// patients; their invoice's presentation is their own, which the window's filter lists
// among all.
FloorReads acuteRun(std::vector<std::string> once) {
    FloorReads r;
    r.before = {"SELECT * FROM FacCabC WHERE _pos = :header", "SELECT * FROM FacCabC WHERE COBERTURA = :cov"};
    for (int type = 0; type <= 3; ++type)
        for (const char* number : {"'0'", "''"})
            r.before.push_back("SELECT * FROM FacCabC WHERE CENTRO = :centre AND TIPOCOMPROBANTE = " +
                               std::to_string(type) + " AND NROCOMPROBANTE = " + number + " LIMIT 1");
    for (const FloorStep& step : std::vector<FloorStep>{"BEGIN IMMEDIATE", "SELECT * FROM PacUni", "DELETE FROM PacUni",
                                                          "COMMIT", "BEGIN IMMEDIATE", kMarkedLines, "COMMIT"})
        r.before.push_back(step);
    r.before.insert(r.before.end(), kRunStart.begin(), kRunStart.end());
    r.before.insert(r.before.end(), once.begin(), once.end());
    r.patients = "SELECT * FROM PacientesAgudos WHERE CODIGOMUTUAL = :cov";
    r.ownWrites = {kMarksCleared};
    r.after = windowAfter(false);
    return r;
}

// A type-7 run reads each patient's orders and incentive report; after it the PAMI file's
// checks read the centre, its professionals and unit and the invoice's lines, then pass
// over the dialysis lines three times, each in a transaction that reads the coverage's
// patients once: the first two passes read nothing more, the third each line's orders,
// incentive report and module. The exchange file and its copy in "EMULAR" are written
// as the run writes them.
FloorReads type7Reads() {
    FloorReads r = original({kCentreRow},
                            {"SELECT * FROM PractIndicadasOP WHERE CODIGOMUTUAL = :cov AND NROAFILIADO = :NROAFILIADO "
                             "AND LETRA = :LETRA AND CODIGOCENTRO = :CODIGOCENTRO",
                             "SELECT * FROM PROVLAB WHERE CODIGOCENTRO = :CODIGOCENTRO AND CODIGOMUTUAL = :cov AND "
                             "NROAFILIADO = :NROAFILIADO AND LETRA = :LETRA AND PERIODO = :period"});
    r.checks = {kCentreRow, "SELECT * FROM Profesionales ORDER BY NOMBRE", "SELECT * FROM UGL WHERE CODIGO = :UGL",
                kCoverage, "SELECT * FROM FacCabC WHERE CODIGO = (SELECT max(CODIGO) FROM FacCabC)"};
    r.lines = "SELECT *, FACTURA IN (0, 6) AS _pass FROM FacCD13 WHERE CODIGO = (SELECT max(CODIGO) FROM FacCabC)";
    const std::string patients = "SELECT * FROM Pacientes WHERE CODIGOMUTUAL = :cov";
    r.passes = {{{patients}, {}},
                {{patients}, {}},
                {{patients},
                 {"SELECT * FROM PractIndicadasOP WHERE CODIGOMUTUAL = :CODIGOMUTUAL AND NROAFILIADO = :CODIGOAFILIADO "
                  "AND LETRA = :LETRA AND CODIGOCENTRO = :CENTRO",
                  "SELECT * FROM PROVLAB WHERE CODIGOCENTRO = :CENTRO AND CODIGOMUTUAL = :CODIGOMUTUAL AND NROAFILIADO = "
                  ":CODIGOAFILIADO AND LETRA = '' AND PERIODO = :period",
                  "SELECT * FROM PacModul WHERE CODIGOMUTUAL = :CODIGOMUTUAL AND NROAFILIADO = :CODIGOAFILIADO AND "
                  "LETRA = :LETRA AND CODIGOCENTRO = :CENTRO"}}};
    return r;
}

}  // namespace

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"type1", 43, RunKind::Original, type1, [] { return original(); }},
        {"type2", 7323, RunKind::Original, type2, [] { return original(); }},
        {"type3", 3100, RunKind::Original, type3, [] { return original(); }},
        {"type4", 30, RunKind::Original, type4,
         [] { return original({}, {kLaboratoryReport}); }},
        {"type4B", 31, RunKind::Original, type4b, [] { return original(); }},
        {"type6", 70, RunKind::Original, type6, [] { return original(); }},
        {"type7", 27, RunKind::Original, type7, [] { return type7Reads(); }},
        {"type8", 7304, RunKind::Original, type8, [] { return original(); }},
        {"type9", 90, RunKind::Original, type9,
         [] { return original({kCentreRow}, {kLaboratoryReport}); }},
        {"type10", 7301, RunKind::Original, type10, [] { return original(); }},
        {"acute", 26, RunKind::Acute, acute, [] { return acuteRun({kCoverage, kCentreRow, kCoverage}); }},
        {"consultations", 5703, RunKind::Consultations, consultations, [] { return acuteRun({kPrices, kCoverage}); }},
        {"msp-salta", 5701, RunKind::Original, mspSalta,
         [] { return original({"SELECT * FROM Numerador WHERE CODIGO = " +
                                                      std::to_string(rec::numerador::coverageRow(5701))}); }},
        {"apross", 52, RunKind::Original, apross,
         [] {
             // The patient's SVI row is read twice: for its dialysis and for its transport validations.
             const std::string svi = "SELECT * FROM SVITRADITUM WHERE MUTUAL = :cov AND AFILIADO = :NROAFILIADO AND "
                                     "LETRA = :LETRA AND CENTRO = :CODIGOCENTRO AND PERIODO = :period";
             return original({"SELECT * FROM CTSVI WHERE CENTRO = :centre", kCentreRow}, {svi, svi});
         }},
    };
    return all;
}

}  // namespace bench
