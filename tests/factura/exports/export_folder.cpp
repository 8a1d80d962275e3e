/*
 * Builds the data folder every export test runs against: one invoice of kCentre with three lines,
 * four patients, two centres, and the lab, survey, session, discharge, dialysis and incentive rows
 * around them. The constructor sets GLO::Cuenta and GLO::PathArchivos before adding any row, then
 * fills each live file through add, which opens the file only for that row. enviado and
 * exportCounter look up the invoice header and the counter row. memberRows and firstRow point the
 * shared DataFile of a definition at an extracted member, then call setName({}) before returning.
 */
#include "export_folder.h"

#include <gtest/gtest.h>

#include <set>

#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/datos_dialisis.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/provlab.h"
#include "runtime/values/date.h"
#include "runtime/errors.h"
#include "shared/files/checkopen.h"

namespace export_testing {

namespace fs = std::filesystem;

// The single period shared by the header, lines, session movements, dialysis data and incentive
// reports.
long may2023() { return rt::date(2023, 5, 1); }

namespace {

// Clears the shared record, lets the caller fill it, and adds it. A refusal fails with the file's
// name and the current error text; since ASSERT_EQ sits in a void function, it ends only this
// helper.
template <class Fill>
void add(const rt::FileDef& def, Fill fill) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
    f.rec().clear();
    fill(f.rec());
    ASSERT_EQ(f.add(), 0) << def.name() << ": " << rt::currentError().text;
}

// Every patient is marked for billing and carries the same document and declaring doctor; active
// defaults to 1.
void patient(int coverage, long affiliate, const char* letter, short centre, const char* name, const char* admission,
             int active = 1) {
    const auto& P = rec::Pacientes();
    add(P, [&](rt::Record& r) {
        r.set(P.CODIGOMUTUAL, coverage);
        r.set(P.NROAFILIADO, rt::Decimal(affiliate));
        r.set(P.LETRA, letter);
        r.set(P.CODIGOCENTRO, centre);
        r.set(P.NOMBRE, name);
        r.set(P.CODIGOAUTORIZACION, admission);
        r.set(P.ESTADO, active);
        r.set(P.MARCAFACTURAR, 1);
        r.set(P.NRODOC, "20111222");
        r.set(P.MEDICODECLARA, 4321);
    });
}

// Every line belongs to kInvoice of kCentre in the shared period. The three added come to 1000 +
// 500 + 1500 = 3000, the header's TOTAL.
void line(int coverage, long affiliate, const char* letter, const char* name, double amount) {
    const auto& L = rec::FacCue();
    add(L, [&](rt::Record& r) {
        r.set(L.CODIGO, kInvoice);
        r.set(L.CENTRO, kCentre);
        r.set(L.CODIGOMUTUAL, coverage);
        r.set(L.CODIGOAFILIADO, rt::Decimal(affiliate));
        r.set(L.LETRA, letter);
        r.set(L.NOMBRE, name);
        r.set(L.PERIODO, may2023());
        r.set(L.PRESENTACION, 1);
        r.set(L.IMPORTE, amount);
    });
}

}  // namespace

ExportFolder::ExportFolder(int presentation, int coverage) {
    GLO::Cuenta = kCentre;
    GLO::PathArchivos = st_.folder().string();
    // Both folders exist from the start, so the export tests only look at their contents.
    fs::create_directories(st_.folder() / "Mails");
    fs::create_directories(st_.folder() / "EXPWEB");

    const auto& C = rec::Centros();
    // Both centres point at conductor 2, the one row added to Conductores next.
    for (short code : {kCentre, short(7)})
        add(C, [&](rt::Record& r) {
            r.set(C.CODIGOCENTRO, code);
            r.set(C.NOMBREEST, code == kCentre ? "CENTRO DEL SUR" : "OTRO CENTRO");
            r.set(C.CONDUCTOR, 2);
        });
    add(rec::Conductores(), [](rt::Record& r) {
        r.set(rec::Conductores().CODIGO, 2);
        r.set(rec::Conductores().DESCRIPCION, "ASOCIACION MENDOZA");
    });
    const auto& M = rec::Mutuales();
    // A set, so a coverage equal to 5320 adds one row instead of the same code twice.
    for (int code : std::set<int>{coverage, 5320})
        add(M, [&](rt::Record& r) {
            r.set(M.CODIGO, code);
            r.set(M.NOMBRE, "COBERTURA " + std::to_string(code));
        });
    const auto& H = rec::FactCab();
    add(H, [&](rt::Record& r) {
        r.set(H.CODIGO, kInvoice);
        r.set(H.CENTRO, kCentre);
        r.set(H.COBERTURA, coverage);
        r.set(H.PERIODO, may2023());
        r.set(H.PRESENTACION, presentation);
        // ENVIADO starts at 1; the acute tests expect 2 after a finished run and 1 after a failed
        // one.
        r.set(H.ENVIADO, 1);
        r.set(H.TOTAL, 3000.0);
    });
    line(coverage, 111, "A", "ALVAREZ ANA", 1000);
    line(coverage, 111, "A", "ALVAREZ ANA", 500);
    line(coverage, 222, "B", "BENITEZ BRUNO", 1500);
    patient(coverage, 111, "A", kCentre, "ALVAREZ ANA", "ALTA-1");
    patient(coverage, 222, "B", kCentre, "BENITEZ BRUNO", "ALTA-2");
    // The third patient has no admission code, and the fourth belongs to centre 7.
    patient(coverage, 333, "C", kCentre, "CABRERA CARLA", "");
    patient(coverage, 444, "D", 7, "DIAZ DANIEL", "ALTA-4");

    const auto& B = rec::PacLab();
    // Two lab rows for the same patient, the 72.9 one added first.
    for (double weight : {72.9, 80.0})  // the patient's first report is the one exported
        add(B, [&](rt::Record& r) {
            r.set(B.CODIGOMUTUAL, coverage);
            r.set(B.NROAFILIADO, rt::Decimal(111));
            r.set(B.LETRA, "A");
            r.set(B.CODIGOCENTRO, kCentre);
            r.set(B.CODPRESTADOR, 9);
            r.set(B.CAMPO8, weight);
            r.set(B.CREATININA, rt::Decimal::fromUnits(812, 2));
        });
    const auto& RS = rec::PacRelevamientos();
    add(RS, [&](rt::Record& r) {
        r.set(RS.CODIGOMUTUAL, coverage);
        r.set(RS.NROAFILIADO, rt::Decimal(111));
        r.set(RS.LETRA, "A");
        r.set(RS.CODIGOCENTRO, kCentre);
        r.set(RS.FECHA, rt::date(2023, 4, 2));
        r.set(RS.CAPACITACION, 7);
        r.set(RS.CAMPO22, 3);
    });
    const auto& PR = rec::Profesionales();
    add(PR, [&](rt::Record& r) {
        r.set(PR.CODINTERNO, 9);
        r.set(PR.NOMBRE, "LABORATORIO CENTRAL");
    });
    const auto& CI = rec::Ciudad();
    for (int cp : {5500, 5501})
        add(CI, [&](rt::Record& r) {
            r.set(CI.ORDEN, 1);
            r.set(CI.CODPOSTAL, cp);
            r.set(CI.LOCALIDAD, "CIUDAD " + std::to_string(cp));
        });
    const auto& E = rec::Egresos();
    // The discharge of kCentre is for affiliate 555, who has no patient row; the one of centre 7
    // is for affiliate 444.
    for (short centre : {kCentre, short(7)})
        add(E, [&](rt::Record& r) {
            r.set(E.CODIGOMUTUAL, coverage);
            r.set(E.NROAFILIADO, rt::Decimal(centre == kCentre ? 555 : 444));
            r.set(E.CODIGOCENTRO, centre);
            r.set(E.FECHA, rt::date(2023, 5, 20));
        });
    const auto& S = rec::PacSesiones();
    // Session header 345; the two movements below join it through CODIGO 345.
    add(S, [&](rt::Record& r) {
        r.set(S.CODIGO, 345);
        r.set(S.CODIGOMUTUAL, coverage);
        r.set(S.NROAFILIADO, rt::Decimal(111));
        r.set(S.LETRA, "A");
        r.set(S.CODIGOCENTRO, kCentre);
        r.set(S.NOMBRE, "ALVAREZ ANA");
    });
    const auto& SM = rec::PacSesionesMov();
    for (int day : {3, 5})
        add(SM, [&](rt::Record& r) {
            r.set(SM.CODIGO, 345);
            r.set(SM.PERIODO, may2023());
            r.set(SM.FECHA, rt::date(2023, 5, day));
            r.set(SM.NOMBRE, "ALVAREZ ANA");
        });
    const auto& D = rec::DatosDialisis();
    add(D, [&](rt::Record& r) {
        r.set(D.CODIGOMUTUAL, coverage);
        r.set(D.NROAFILIADO, rt::Decimal(111));
        r.set(D.LETRA, "A");
        r.set(D.CODIGOCENTRO, kCentre);
        r.set(D.PERIODO, may2023());
        r.set(D.INFORME, "SIN NOVEDAD");
    });
    // The incentive report of the period, every value of it set apart from the others; a
    // second one without its second date, which is no result.
    const auto& PL = rec::ProvLab();
    // incentiveValues runs first, so the key and name fields set after it are not overwritten by
    // its fill values.
    for (long affiliate : {111L, 222L})
        add(PL, [&](rt::Record& r) {
            incentiveValues(r);
            r.set(PL.CODIGOCENTRO, kCentre);
            r.set(PL.CODIGOMUTUAL, coverage);
            r.set(PL.NROAFILIADO, rt::Decimal(affiliate));
            r.set(PL.LETRA, "A");
            r.set(PL.RESERVADO1, affiliate == 111 ? "ALVAREZ ANA" : "BARRIOS LUIS");
            r.set(PL.PERIODO, may2023());
            if (affiliate == 222) r.set(PL.FECHA, 0);
        });
}

// Gives each column a value tied to its index, so a value copied into the wrong column shows. Byte
// gets 10+i, Short 300+i, other integers 44000+i, reals 1000.25+i, decimals 101*i units at the
// column's scale, and text is filled to the column's full size with letter 'A'+i%26. For column 3
// that means a Short of 303, a Real of 1003.25, or text of 'D' repeated.
void incentiveValues(rt::Record& r) {
    const auto& columns = r.decl().columns;
    for (int i = 0; i < int(columns.size()); ++i) {
        const rt::Fld f{i, 1};
        switch (rt::slotKind(columns[i].type)) {
        case rt::SlotKind::Integer: {
            const auto t = columns[i].type;
            r.set(f, t == rt::FieldType::Byte ? 10 + i : t == rt::FieldType::Short ? 300 + i : 44000 + i);
            break;
        }
        case rt::SlotKind::Real: r.set(f, 1000.25 + i); break;
        case rt::SlotKind::Decimal: r.set(f, rt::Decimal::fromUnits(100 * i + i, columns[i].scale)); break;
        case rt::SlotKind::Text: r.set(f, std::string(std::size_t(columns[i].size), char('A' + i % 26))); break;
        }
    }
}

ExportFolder::~ExportFolder() = default;

// Looks up the header by CODIGO kInvoice through KeyCodigoRelation and returns its ENVIADO, or -1
// when no header is found.
long ExportFolder::enviado() {
    const auto& H = rec::FactCab();
    sh::OpenFiles open{&rt::fileOf(H)};
    rt::FileCursor c(rt::fileOf(H));
    c.rec().clear();
    c.rec().set(H.CODIGO, kInvoice);
    return c.get(H.KeyCodigoRelation) == 0 ? c.rec().getLong(H.ENVIADO) : -1;
}

// Reads counter row CODIGO 1. A missing row reads as 0, which is what a fresh folder shows.
long ExportFolder::exportCounter() {
    const auto& N = rec::Numerador();
    sh::OpenFiles open{&rt::fileOf(N)};
    rt::FileCursor c(rt::fileOf(N));
    c.rec().clear();
    c.rec().set(N.CODIGO, 1);
    return c.get(N.KeyNumerador) == 0 ? c.rec().getLong(N.NUMERADOR) : 0;
}

// Row count of the live file, which is opened only for the call.
long ExportFolder::records(const rt::FileDef& def) {
    sh::OpenFiles open{&rt::fileOf(def)};
    return rt::fileOf(def).records();
}

// A failed read is reported as a test failure with its error text, not thrown; the list
// readArchive filled is returned either way.
std::vector<std::string> ExportFolder::readBack(const fs::path& archive, const fs::path& into,
                                                const std::vector<factura::exports::Member>& members) {
    std::vector<std::string> found;
    auto r = factura::exports::readArchive(archive, into, members, found);
    EXPECT_TRUE(r) << r.error;
    return found;
}

// Opens the member standalone through the same DataFile that rt::fileOf gives for the definition,
// which is why both return paths call setName({}). Returns -1 when the member will not open.
long ExportFolder::memberRows(const rt::FileDef& def, const fs::path& file) {
    rt::DataFile& f = rt::fileOf(def);
    f.setStandalone(file);
    if (f.open() != 0) {
        f.setName({});
        return -1;
    }
    const long n = long(f.records());
    (void)f.close();
    f.setName({});
    return n;
}

// Returns a cleared record when the member will not open or has no row; otherwise returns a copy
// of its first row in order.
rt::Record ExportFolder::firstRow(const rt::FileDef& def, const fs::path& file) {
    rt::DataFile& f = rt::fileOf(def);
    rt::Record out(def.decl());
    out.clear();
    f.setStandalone(file);
    if (f.open() == 0) {
        f.setOrder();
        if (f.next() == 0) out.copyValues(f.rec());
        (void)f.close();
    }
    f.setName({});
    return out;
}

// True when folder()/Exp105 holds an entry whose name starts with ".run-". The error_code form of
// iteration makes a missing or unreadable folder read as false instead of throwing.
bool ExportFolder::stagingLeft() const {
    std::error_code ec;
    for (fs::directory_iterator it(folder() / "Exp105", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(".run-", 0) == 0) return true;
    return false;
}

}  // namespace export_testing
