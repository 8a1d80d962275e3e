// A coverage's billing notes from the coverage form: the notes open at once for whoever
// presses the button (the window asks no right), only a changed text is written, a close
// with changes asks first, and a coverage without notes says so and opens nothing.
#include "matriz/insurers/billing_notes.h"
#include "../masters_support.h"
#include "records/mutuales_datos.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"

namespace {

using namespace masters_test;
using namespace sh::browse;
namespace mi = matriz::insurers;

const auto& M = rec::MutualesDatos();

class BillingNotes : public MasterWindows {
protected:
    void SetUp() override {
        GLO::PathArchivos = st.folder().string();
        notes(43, "TOPE 13 SESIONES POR MES");
        notes(44, "MODULO MENSUAL");
    }
    void notes(short coverage, const char* text) {
        add(M, [&](rt::Record& r) {
            r.set(M.CODIGOMUT, coverage);
            r.set(M.Datos, text);
        });
    }
    // The window as the coverage form's button opens it, nobody logged on.
    std::unique_ptr<BrowseLogic> press(short coverage) {
        return open(scripted(mi::datosFacturacion(coverage), mi::updtosFacturacion()));
    }
    Strings texts() { return column(M, M.KeyCodigoMut, M.Datos); }
};

TEST_F(BillingNotes, TheNotesOpenAtOnceAndOnlyAChangedTextIsWritten) {
    // Any write of the notes fails from here: "Aceptar" without a change must not try one.
    st.storage().failWrite("MutualesDatos", 1, rt::AccessDenied);
    nextForm([](FormSession& s) {
        EXPECT_EQ(s.record().getLong(M.CODIGOMUT), 43);
        EXPECT_EQ(s.record().getString(M.Datos), "TOPE 13 SESIONES POR MES");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    auto list = press(43);
    EXPECT_EQ(formCalls(), 1);
    EXPECT_TRUE(list->closing()) << "the window closes after the form";
    EXPECT_TRUE(st.messages().shown().empty()) << st.messages().last().text;
    {
        // The failure is still waiting for the first write: "Aceptar" tried none.
        rt::DataFile& f = st.file(M);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.set(M.KeyCodigoMut);
        ASSERT_EQ(c.next(), 0);
        EXPECT_EQ(c.put(), rt::AccessDenied);
    }

    nextForm([](FormSession& s) {
        s.record().set(M.Datos, "TOPE 12 SESIONES POR MES");
        s.ok();
    });
    list = press(43);
    EXPECT_EQ(texts(), (Strings{"TOPE 12 SESIONES POR MES", "MODULO MENSUAL"}));
}

TEST_F(BillingNotes, ClosingWithAChangeAsksWhetherToSave) {
    const struct {
        const char* why;
        int answer;
        const char* kept;
    } cases[] = {
        {"No leaves the notes as they were", rt::ButtonNo, "MODULO MENSUAL"},
        {"Yes saves", rt::ButtonYes, "NUEVO TEXTO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        st.messages().answer(c.answer);
        nextForm([](FormSession& s) { s.record().set(M.Datos, "NUEVO TEXTO"); });  // then the close box
        auto list = press(44);
        EXPECT_EQ(st.messages().last().buttons, rt::ButtonYes | rt::ButtonNo | rt::ButtonCancel);
        EXPECT_EQ(texts().at(1), c.kept);
        EXPECT_TRUE(list->closing());
    }
}

TEST_F(BillingNotes, ACoverageWithoutNotesSaysSoAndOpensNothing) {
    auto list = press(27);
    EXPECT_EQ(st.messages().last().text, matriz::kNoNotes);
    EXPECT_EQ(formCalls(), 0);
    EXPECT_TRUE(list->closing());
}

}  // namespace
