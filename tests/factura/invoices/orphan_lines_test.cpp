// The orphan line clean-up: the lines of a missing invoice go, whatever their centre; the
// lines of an invoice that exists, and a header without lines, stay.
#include "factura/invoices/orphan_lines.h"

#include <gtest/gtest.h>

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"
#include "support/station.h"

namespace {

namespace inv = factura::invoices;

// Adds one invoice header and opens its file only for this call. The centre comes from the code by
// integer division, so 1050001 gets centre 105 and 70002 gets centre 7.
void header(long code) {
    const auto& H = rec::FactCab();
    rt::DataFile& f = rt::fileOf(H);
    sh::OpenFiles open{&f};
    f.rec().clear();
    f.rec().set(H.CODIGO, code);
    f.rec().set(H.CENTRO, short(code / 10000));
    ASSERT_EQ(f.add(), 0);
}

// Adds one invoice line whose centre is given apart from its code, so a line can carry a centre
// that its code would not give.
void line(long code, short centre) {
    const auto& L = rec::FacCue();
    rt::DataFile& f = rt::fileOf(L);
    sh::OpenFiles open{&f};
    f.rec().clear();
    f.rec().set(L.CODIGO, code);
    f.rec().set(L.CENTRO, centre);
    ASSERT_EQ(f.add(), 0);
}

// Reads back every line code in the order of KeyCodigoRelacion, and the expected lists depend on
// that order: {70002, 1050001} puts the smaller code first.
std::vector<long> lineCodes() {
    const auto& L = rec::FacCue();
    rt::DataFile& f = rt::fileOf(L);
    sh::OpenFiles open{&f};
    std::vector<long> out;
    rt::FileCursor c(f);
    c.set(L.KeyCodigoRelacion);
    while (c.next() == 0) out.push_back(long(c.rec().getLong(L.CODIGO)));
    return out;
}

// In the third case all five lines are read. The three lines of 1050009 and the one of 80003 have
// no header, so all four go, the last one despite its different centre 8. Only 1050001 is left.
TEST(OrphanLines, TheLinesOfAMissingInvoiceGoAndTheRestStays) {
    const struct {
        const char* why;
        std::vector<long> headers;
        std::vector<std::pair<long, short>> lines;
        long read, deleted;
        std::vector<long> left;
    } cases[] = {
        {"no lines at all", {1050001}, {}, 0, 0, {}},
        {"lines of existing invoices, any centre", {1050001, 70002}, {{1050001, 105}, {70002, 7}}, 2, 0, {70002, 1050001}},
        {"three lines of one missing invoice and one of another centre",
         {1050001},
         {{1050009, 105}, {1050001, 105}, {1050009, 105}, {80003, 8}, {1050009, 105}},
         5, 4, {1050001}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::Station st;
        for (long h : c.headers) header(h);
        for (const auto& [code, centre] : c.lines) line(code, centre);
        long shown = 0;
        // The callback runs once for each line read, so the count it builds must equal r.read.
        const auto r = inv::deleteOrphanLines([&](const inv::OrphanCount&) { ++shown; });
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.read, c.read);
        EXPECT_EQ(r.deleted, c.deleted);
        EXPECT_EQ(shown, c.read);
        EXPECT_EQ(lineCodes(), c.left);
        EXPECT_EQ(st.messages().last().text, "PROCESO FINALIZADO");
        // A second run with no callback must find nothing left to delete.
        EXPECT_EQ(inv::deleteOrphanLines().deleted, 0) << "a second press finds nothing more";
        const auto& H = rec::FactCab();
        sh::OpenFiles open{&rt::fileOf(H)};
        // The header count must still equal the number added, whatever was deleted.
        EXPECT_EQ(long(rt::fileOf(H).records()), long(c.headers.size())) << "headers are never touched";
    }
}

}  // namespace

namespace {

// A write on the lines file is made to fail with AccessDenied. The run must then end the window
// with EndWindow and show the abort message, and all three lines must be back in key order,
// including the orphan deleted before the failure.
TEST(OrphanLines, AFailedDeleteRollsEveryDeletionBack) {
    testing_support::Station st;
    header(1050001);
    for (long code : {1050007, 1050008, 1050001}) line(code, 105);
    st.storage().failWrite("FacCue", 2, rt::AccessDenied);
    EXPECT_THROW(inv::deleteOrphanLines(), rt::EndWindow);
    EXPECT_EQ(st.messages().last().text,
              "Error al eliminar Registro erróneo en cuerpo de facturación ... El proceso abortará");
    EXPECT_EQ(lineCodes(), (std::vector<long>{1050001, 1050007, 1050008})) << "the first orphan comes back";
}

}  // namespace
