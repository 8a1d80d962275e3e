/*
 * Sets up and serves an accounting posting fixture beside a billing folder. The constructor points
 * the globals at centre 12, the station folder and a temporary accounting tree, and names the
 * accounting and posting files for 2024. It then creates and opens eight files under the names
 * those globals hold, holding each one. It also takes four data files and seeds one fiscal year
 * and third party 700. TearDown releases the held files before the base teardown runs. The helpers
 * add rows through a fill callback, read every row back through a cursor, build invoices, counters
 * and parameter rows, and dump every posting file to one string for before-and-after comparison.
 */
#include "factura/accounting/accounting_folder.h"

#include <sstream>

#include "factura/accounting/posting_files.h"
#include "factura/invoices/invoice_actions.h"
#include "matriz/insurers/accounting_files.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/globals.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace testing_support {

namespace fs = std::filesystem;

// Each prompt is kept in `proposed`. The global concept becomes the typed answer, or else the
// proposal, cut to 30 characters. For example, "Prestaciones de diálisis de marzo 2024" becomes
// "Prestaciones de diálisis de ma", which is 30 characters with "á" counted once.
void ScriptedPostingWindows::WINCONCEPTOFACTURA(const std::string& text) {
    proposed.push_back(text);
    // The flag is ORed, so once any prompt sees an open transaction it stays true for the rest of
    // the test.
    askedInsideTransaction = askedInsideTransaction || rt::Storage::current().inTransaction();
    factura::accounting::CONCEPTOFACTURA = std::string(rt::cut(typed ? *typed : text, 30));
    // The hook runs last, after the concept is set, so a test can act while the prompt is up. The
    // failed-commit test opens a reader here.
    if (whileAsked) whileAsked();
}

// These paths are built from `accounting`, so that member must be declared before them. Members
// are initialised in declaration order, not in the order of this list.
AccountingFolder::AccountingFolder()
    : grales(accounting.path() / "Grales"), principa(grales / "Principa"), yearFolder(principa / "2024") {
    GLO::Cuenta = 12;
    GLO::PathArchivos = station.folder().string();
    GLO::PathSCont = accounting.path().string();
    // The sale's user field keeps only the first 20 characters of this, which is "CAJERA DE
    // FACTURACIO".
    UserName_ = "CAJERA DE FACTURACION DEL CENTRO";
    logOnHolding({factura::invoices::kPostingDoor});
    (void)matriz::insurers::nameAccountingFiles(matriz::insurers::EjercisName | matriz::insurers::TercerosName,
                                                rt::date(2024, 3, 20));
    // The file list below reads each name from its global as it stands at that point, so both
    // naming calls must come first.
    factura::accounting::namePostingFiles(kYear);
    // create_directories makes each missing level of Grales/Principa/2024 and does nothing for
    // levels that already exist.
    fs::create_directories(yearFolder);
    const std::pair<const rt::FileDef*, const std::string*> files[] = {
        {&rec::Numera(), &GLO::Numera},   {&rec::Ventas(), &GLO::Ventas},     {&rec::VenCta(), &GLO::VenCta},
        {&rec::MovCab(), &GLO::MovCab},   {&rec::MovCue(), &GLO::MovCue},     {&rec::Ejercicios(), &GLO::Ejercis},
        {&rec::Terceros(), &GLO::Terceros}, {&rec::AliasCompras(), &GLO::Compras}};
    // Each file is created and opened under its global name. Its use count is raised and the file
    // is recorded in `held`, so TearDown can undo exactly these holds.
    for (const auto& [def, name] : files) {
        rt::DataFile& f = file(*def);
        f.setName(*name);
        EXPECT_EQ(f.create(), 0) << *name;
        EXPECT_EQ(f.open(), 0) << *name;
        ++f.used;
        held.push_back(&f);
    }
    const rt::FileDef* dataFiles[] = {&rec::Saldos(), &rec::MutCtble(), &rec::Mutuales(), &rec::AliasMutuales()};
    for (const rt::FileDef* def : dataFiles) open.take(file(*def));
    const auto& EJE1 = rec::Ejercicios();
    // The fiscal year runs from 1 January to 31 December 2024. The posting tests' date limits and
    // month slots depend on these bounds.
    add(EJE1, [&](rt::Record& r) {
        r.set(EJE1.NroEjercicio, double(kYear));
        r.set(EJE1.FechaDesde, rt::date(2024, 1, 1));
        r.set(EJE1.FechaHasta, rt::date(2024, 12, 31));
        r.set(EJE1.VigenteHasta, rt::date(2024, 12, 31));
    });
    const auto& TER1 = rec::Terceros();
    // Third party 700 with class VE is the debtor every parameter row names. The sale's CNT_CLASE
    // is checked as "VE".
    add(TER1, [&](rt::Record& r) {
        r.set(TER1.CODIGO, 700.0);
        r.set(TER1.DESCRIP, "OBRA SOCIAL");
        r.set(TER1.CNT_CLASE, "VE");
    });
}

void AccountingFolder::TearDown() {
    // A file is closed only when its count reaches zero. A test that closes a file itself must
    // also remove it from `held`, or the file would be released twice.
    for (rt::DataFile* f : held)
        if (--f->used == 0) (void)f->close();
    held.clear();
    GLO::PathSCont.clear();
    GLO::Cuenta = 0;
    UserName_.clear();
    // The base teardown runs after the accounting files are released and the globals are cleared.
    BillingFolder::TearDown();
}

std::vector<rt::Record> AccountingFolder::rows(const rt::FileDef& def) {
    std::vector<rt::Record> out;
    rt::FileCursor c(file(def));
    // setOrder() is called with no argument before the first next(). The loop stops at the first
    // non-zero return, and each record is copied out.
    for (c.setOrder(); c.next() == 0;) out.push_back(c.rec());
    return out;
}

int AccountingFolder::add(const rt::FileDef& def, const std::function<void(rt::Record&)>& fill) {
    rt::DataFile& f = file(def);
    // Clearing first keeps the fields of an earlier row in this buffer from leaking into the new
    // row.
    f.rec().clear();
    fill(f.rec());
    return f.add();
}

void AccountingFolder::counter(short code, short year, long number) {
    const auto& N = rec::Numera();
    EXPECT_EQ(add(N, [&](rt::Record& r) {
                  r.set(N.CODIGO, code);
                  r.set(N.EJERCICIO, year);
                  r.set(N.NUMERO, number);
              }),
              0);
}

long AccountingFolder::counterValue(short code, short year) {
    const auto& N = rec::Numera();
    // This is a linear scan over every Numera row, matching both code and year. For example,
    // counter(2, 2023, 500) is not found by counterValue(2, 2024).
    for (const rt::Record& r : rows(N))
        if (r.getLong(N.CODIGO) == code && r.getLong(N.EJERCICIO) == year) return long(r.getLong(N.NUMERO));
    return -1;
}

// The header total is the sum of the amounts: {60, 40} gives 100, the figure the posting tests
// expect in the sale.
void AccountingFolder::invoice(long code, int coverage, const std::vector<double>& amounts, const std::string& voucher) {
    double total = 0;
    for (double a : amounts) total += a;
    ASSERT_EQ(header(int(code), 12, coverage, total, voucher), 0);
    const auto& FAC = rec::FactCab();
    rt::DataFile& h = file(FAC);
    // The date and period are written after the header exists, by a put on the same buffer that
    // header() left filled.
    h.rec().set(FAC.FECHA, rt::date(2024, 3, 15));
    h.rec().set(FAC.PERIODO, rt::date(2024, 3, 1));
    ASSERT_EQ(h.put(), 0);
    for (double a : amounts) ASSERT_EQ(line(int(code), a), 0);
}

void AccountingFolder::centreParameters(int coverage, const char* name) {
    const auto& M = rec::MutCtble();
    ASSERT_EQ(add(M,
                  [&](rt::Record& r) {
                      r.set(M.CODIGO, coverage);
                      r.set(M.CENTRO, 12);
                      r.set(M.NOMBRE, name);
                      r.set(M.TERCERO, 700.0);
                      r.set(M.COMPROBANTE, "FCA");
                      r.set(M.AFECTACION, 1);
                      r.set(M.CTAGRAVADO, 411010001);
                      r.set(M.CTATOTAL, 112010005);
                  }),
              0);
}

void AccountingFolder::coverageBlock(int code, const char* name, int billingType) {
    const auto& MUT = rec::Mutuales();
    ASSERT_EQ(add(MUT,
                  [&](rt::Record& r) {
                      r.set(MUT.CODIGO, code);
                      r.set(MUT.NOMBRE, name);
                      r.set(MUT.TIPOFACTURACION, billingType);
                      r.set(MUT.TERCERO, 700.0);
                      r.set(MUT.TIPOCOMPROBANTE, "FCA");
                      r.set(MUT.AFECTACION, 1);
                      r.set(MUT.CUENTANETOGRAVADO, 411010001);
                      r.set(MUT.CUENTATOTAL, 112010005);
                  }),
              0);
}

// Each file becomes one line: its name, then each row in record order as "[slot|slot|...]". This
// is enough to compare two snapshots.
std::string AccountingFolder::everything() {
    std::ostringstream out;
    const rt::FileDef* files[] = {&rec::Numera(), &rec::Ventas(), &rec::VenCta(), &rec::MovCab(),
                                  &rec::MovCue(), &rec::Saldos(), &rec::FactCab()};
    for (const rt::FileDef* def : files) {
        out << def->name() << ":";
        for (const rt::Record& r : rows(*def)) {
            out << " [";
            for (int slot = 0; slot < r.slotCount(); ++slot)
                out << r.getString(rt::Fld{slot, 1}) << "|";
            out << "]";
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace testing_support
