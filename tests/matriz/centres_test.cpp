// The centres: the form's checks on "Aceptar" (the local unit first), a centre written
// whole from the form and changed without losing what the form does not show, the
// duplicate code, the list that deletes nothing and hands a centre to a caller, and the
// list and form offscreen on a laptop's screen.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/centres/centre_checks.h"
#include "matriz/centres/centres.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/dependencias.h"
#include "records/ugl.h"
#include "runtime/values/date.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"
// Qt after the storage headers.
#include "masters_qt.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace centres_test {

using masters_test::FormSession;
using masters_test::Strings;
using sh::browse::Button;
namespace mc = matriz::centres;

// Namespace-scope reference to the centre file's fields, so the static helper and the capture-less
// lambdas can name them.
const rec::CentrosFile& C = rec::Centros();

class Centres : public masters_test::MasterWindows {
protected:
    // Seeds the lookup files with the codes the tests use: UGL 0601, conductor 3, dependency 2,
    // and the city with postal code 5000 and ORDEN 2.
    Centres() {
        add(rec::UGL(), [](rt::Record& r) {
            r.set(rec::UGL().CODIGO, "0601");
            r.set(rec::UGL().DESCRIPCION, "UGL VI - CORDOBA");
            r.set(rec::UGL().CODIGONUM, 6);
        });
        add(rec::Conductores(), [](rt::Record& r) {
            r.set(rec::Conductores().CODIGO, 3);
            r.set(rec::Conductores().DESCRIPCION, "ASOCIACION DE DIALISIS DEL CENTRO");
        });
        add(rec::Dependencias(), [](rt::Record& r) {
            r.set(rec::Dependencias().CODIGO, 2);
            r.set(rec::Dependencias().DEPENDENCIA, "PRIVADO");
        });
        add(rec::Ciudad(), [](rt::Record& r) {
            r.set(rec::Ciudad().ORDEN, 2);
            r.set(rec::Ciudad().CODPOSTAL, 5000);
            r.set(rec::Ciudad().LOCALIDAD, "CORDOBA");
        });
        formDecl = mc::form();
        formDecl.memory = {};
        // The UGL lookup answers from a script instead of its window.
        formDecl[C.UGL].lookup->picker = [this] {
            ++picks;
            GlobalResponse = glo::RequestCancelled;
            if (pickedUnit.empty()) return;
            rt::fileOf(rec::UGL()).rec().set(rec::UGL().CODIGO, pickedUnit);
            GlobalResponse = glo::RequestCompleted;
        };
    }

    // What billing needs of a centre, as the clerk types it.
    static void fillValid(rt::Record& r, int code = 12) {
        // Default code 12; tests pass another code to have two centres or to read one back by
        // code.
        r.set(C.CODIGOCENTRO, code);
        r.set(C.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
        r.set(C.UGL, "0601");
    }
    void addCentre(const std::function<void(rt::Record&)>& more = {}) {
        add(C, [&](rt::Record& r) {
            fillValid(r);
            if (more) more(r);
        });
    }
    // The form as its list calls it: an insert starts from a blank record.
    std::unique_ptr<FormSession> formFor(long request) {
        // Only an insert clears the buffer, so one case's values do not leak into the next; a
        // change keeps the current centre in it.
        if (request == glo::InsertRecord) st.file(C).rec().clear();
        GlobalRequest = request;
        return std::make_unique<FormSession>(formDecl);
    }
    // The list whose form runs the queued scripts.
    std::unique_ptr<sh::browse::BrowseLogic> list(long request = 0) { return open(scripted(mc::list(), formDecl), request); }
    // Position of a field in the form declaration, the index that takeFocus, fieldAccepted and
    // description expect.
    int fieldOf(rt::Fld f) const { return formDecl.indexOf(f); }

    sh::browse::FormDecl formDecl;
    std::string pickedUnit;  // what the UGL picker picks; empty: cancelled
    int picks = 0;
};

// Each case starts from a centre billing accepts and spoils one thing; the first failed
// check names its field and its message, and nothing is written.
TEST_F(Centres, AcceptRefusesWhatBillingStopsOnTheLocalUnitFirst) {
    struct Case {
        const char* what;
        std::function<void(rt::Record&)> spoil;
        rt::Fld field;
        const char* message;
    };
    // The last case spoils both the code and the unit and gets the unit message, so the unit is
    // checked first.
    const Case cases[] = {
        {"no local unit", [](rt::Record& r) { r.set(C.UGL, ""); }, C.UGL, mc::kWithoutUnit},
        {"an unknown local unit", [](rt::Record& r) { r.set(C.UGL, "0699"); }, C.UGL, mc::kUnknownUnit},
        {"no code", [](rt::Record& r) { r.set(C.CODIGOCENTRO, 0); }, C.CODIGOCENTRO, mc::kWithoutCode},
        {"no name", [](rt::Record& r) { r.set(C.NOMBREEST, "  "); }, C.NOMBREEST, mc::kWithoutName},
        {"a semicolon in the name", [](rt::Record& r) { r.set(C.NOMBREEST, "NORTE; S.A."); }, C.NOMBREEST,
         mc::kSemicolonInName},
        {"a semicolon in the street", [](rt::Record& r) { r.set(C.DOMICILIO, "SAN MARTIN;"); }, C.DOMICILIO,
         mc::kSemicolonInStreet},
        {"the unit before the code",
         [](rt::Record& r) {
             r.set(C.CODIGOCENTRO, 0);
             r.set(C.UGL, "");
         },
         C.UGL, mc::kWithoutUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = formFor(glo::InsertRecord);
        fillValid(s->record());
        c.spoil(s->record());
        // Counting shown messages proves that exactly one message appears per refusal.
        const auto before = st.messages().shown().size();
        s->ok();
        EXPECT_FALSE(s->windowClosed());
        ASSERT_EQ(st.messages().shown().size(), before + 1);
        EXPECT_EQ(st.messages().last().text, c.message);
        EXPECT_EQ(st.messages().last().title, "ATENCIÓN !!");
        EXPECT_TRUE(st.messages().last().beeped);
        // The refused field receives the focus.
        EXPECT_EQ(s->logic().takeFocus(), fieldOf(c.field));
        s->cancel();
    }
    // No case writes a centre.
    EXPECT_TRUE(column(C, C.KeyCodigo, C.CODIGOCENTRO).empty());
    auto s = formFor(glo::InsertRecord);
    fillValid(s->record());
    // gtest evaluates the streamed message only on failure, so refusal->message is read only when
    // a refusal exists.
    const auto refusal = mc::centreRefusal(s->record());
    EXPECT_FALSE(refusal.has_value()) << refusal->message;
}

TEST_F(Centres, TheFormWritesEveryFieldItShows) {
    auto b = list();
    nextForm([this](FormSession& s) {
        rt::Record& r = s.record();
        fillValid(r, 27);
        r.set(C.CONDUCTOR, 3);
        r.set(C.DEPENDENCIA, 2);
        r.set(C.CUIT, "30712345678");
        r.set(C.NROINCUCAI, 445566);
        r.set(C.NROSAN, 812);
        r.set(C.NROSSS, "1-2345-6");
        r.set(C.VTOSSS, rt::date(2026, 6, 30));
        r.set(C.FECHAHABILITACION, rt::date(2001, 3, 15));
        r.set(C.VTOAUTORIZACION, rt::date(2027, 12, 31));
        r.set(C.DOMICILIO, "AV. COLON");
        r.set(C.NUMEROCALLE, "1250");
        r.set(C.PISO, "2");
        r.set(C.DEPTO, "B");
        r.set(C.CODPOSTAL, 5000);
        // Accepting the postal code looks up the city, which fills ORDEN and the CORDOBA
        // description.
        s.logic().fieldAccepted(fieldOf(C.CODPOSTAL));  // the city by its postal code
        r.set(C.TELEFONO, "0351-4223344");
        r.set(C.FAX, "0351-4223345");
        r.set(C.MAIL, "administracion@centrosur.com.ar");
        r.set(C.NOMBREPAMI, "CENTRO SUR SRL");
        r.set(C.MATRICULADIRECTOR, "MN 45123");
        r.set(C.CLAVEINSTALACION, "AB12-CD34");
        r.set(C.CLAVEMANTPNC, 778899);
        s.logic().checkClicked(fieldOf(C.PRECIOALTERNATIVO), true);
        s.logic().checkClicked(fieldOf(C.ADICIONALZONA), true);
        // Accepting each coded field fills its description from the seeded files; all the codes
        // are known, so the picker is never called and picks stays 0.
        for (rt::Fld f : {C.UGL, C.CONDUCTOR, C.DEPENDENCIA}) s.logic().fieldAccepted(fieldOf(f));
        EXPECT_EQ(s.logic().description(fieldOf(C.UGL)), "UGL VI - CORDOBA");
        EXPECT_EQ(s.logic().description(fieldOf(C.CONDUCTOR)), "ASOCIACION DE DIALISIS DEL CENTRO");
        EXPECT_EQ(s.logic().description(fieldOf(C.DEPENDENCIA)), "PRIVADO");
        EXPECT_EQ(s.logic().description(fieldOf(C.CODPOSTAL)), "CORDOBA");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Insert);
    EXPECT_EQ(picks, 0);

    auto& f = st.file(C);
    sh::OpenFiles held{&f};
    // Reads the centre back by code 27; get returning 0 is taken as found.
    f.rec().set(C.CODIGOCENTRO, 27);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    const rt::Record& r = f.rec();
    // Some prompts store under other fields: NROSAN goes into NUMERO2 and MATRICULADIRECTOR into
    // TEXTO8. CLAVEMANTPNC reads back with two decimals, dates read back as their numeric value,
    // and checked boxes read back as 1.
    const std::pair<rt::Fld, std::string> stored[] = {
        {C.NOMBREEST, "CENTRO DE DIALISIS DEL SUR"},
        {C.UGL, "0601"},
        {C.CONDUCTOR, "3"},
        {C.DEPENDENCIA, "2"},
        {C.CUIT, "30712345678"},
        {C.NROINCUCAI, "445566"},
        {C.NUMERO2, "812"},
        {C.NROSSS, "1-2345-6"},
        {C.VTOSSS, std::to_string(rt::date(2026, 6, 30))},
        {C.FECHAHABILITACION, std::to_string(rt::date(2001, 3, 15))},
        {C.VTOAUTORIZACION, std::to_string(rt::date(2027, 12, 31))},
        {C.DOMICILIO, "AV. COLON"},
        {C.NUMEROCALLE, "1250"},
        {C.PISO, "2"},
        {C.DEPTO, "B"},
        {C.ORDEN, "2"},
        {C.CODPOSTAL, "5000"},
        {C.TELEFONO, "0351-4223344"},
        {C.FAX, "0351-4223345"},
        {C.MAIL, "administracion@centrosur.com.ar"},
        {C.NOMBREPAMI, "CENTRO SUR SRL"},
        {C.TEXTO8, "MN 45123"},
        {C.CLAVEINSTALACION, "AB12-CD34"},
        {C.CLAVEMANTPNC, "778899.00"},
        {C.PRECIOALTERNATIVO, "1"},
        {C.ADICIONALZONA, "1"},
    };
    for (const auto& [field, value] : stored) EXPECT_EQ(r.getString(field), value) << formDecl[field].prompt;
    EXPECT_EQ(shown(*b, C.NOMBREEST), Strings{"CENTRO DE DIALISIS DEL SUR"});
}

// The billing window's message sends the clerk here: a centre kept without its unit gets
// one; the code stays, and what the form does not show is kept as it was.
TEST_F(Centres, AChangeSetsTheLocalUnitAndKeepsTheRestOfTheCentre) {
    // Stores a centre without a unit and with values in fields the form does not show; these must
    // survive the change.
    addCentre([](rt::Record& r) {
        r.set(C.UGL, "");
        r.set(C.TEXTO4, "DATO DEL FORMULARIO");
        r.set(C.NUMEROS4.at(3), 44);
        r.set(C.VALOR10, *rt::Decimal::parse("12.5"));
    });
    auto b = list();
    nextForm([this](FormSession& s) {
        // The code cannot be edited on a change.
        EXPECT_FALSE(s.logic().fieldEnabled(fieldOf(C.CODIGOCENTRO)));
        // The first OK is refused for the missing unit, and the form stays open.
        s.ok();
        EXPECT_EQ(st.messages().last().text, mc::kWithoutUnit);
        // An unknown code opens the unit list; the clerk picks the centre's unit there.
        s.record().set(C.UGL, "06");
        pickedUnit = "0601";
        s.logic().fieldAccepted(fieldOf(C.UGL));
        EXPECT_EQ(s.record().getString(C.UGL), "0601");
        EXPECT_EQ(s.logic().description(fieldOf(C.UGL)), "UGL VI - CORDOBA");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Change);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(column(C, C.KeyCodigo, C.UGL), Strings{"0601"});
    EXPECT_EQ(column(C, C.KeyCodigo, C.TEXTO4), Strings{"DATO DEL FORMULARIO"});
    EXPECT_EQ(column(C, C.KeyCodigo, C.NUMEROS4.at(3)), Strings{"44"});
    // VALOR10 reads back with two decimals, 12.50.
    EXPECT_EQ(column(C, C.KeyCodigo, C.VALOR10), Strings{"12.50"});
}

TEST_F(Centres, ASecondCentreWithTheSameCodeIsNamedAndNotAdded) {
    addCentre();
    auto s = formFor(glo::InsertRecord);
    // Code 12 is already stored by addCentre, so this insert collides on KeyCodigo.
    fillValid(s->record(), 12);
    s->record().set(C.NOMBREEST, "OTRO");
    s->ok();
    EXPECT_FALSE(s->windowClosed());
    EXPECT_EQ(st.messages().last().text,
              "Agregando este registro se produce una duplicación para la clave: CEN:KeyCodigo");
    // The first centre's name is unchanged.
    EXPECT_EQ(column(C, C.KeyCodigo, C.NOMBREEST), Strings{"CENTRO DE DIALISIS DEL SUR"});
}

// Other windows pick a centre through the list: the code comes back in the record buffer.
TEST_F(Centres, TheListDeletesNothingAndHandsAPickedCentreBack) {
    addCentre();
    add(C, [](rt::Record& r) {
        fillValid(r, 7);
        r.set(C.NOMBREEST, "CENTRO NORTE");
    });
    // Opened with a select request, the list shows no Delete button but keeps Insert and Change.
    auto b = list(glo::SelectRecord);
    EXPECT_FALSE(b->visible(Button::Delete));
    EXPECT_TRUE(b->visible(Button::Insert));
    EXPECT_TRUE(b->visible(Button::Change));
    // Neither the Delete key nor popup entry 3 opens a form or removes a row.
    b->key(sh::browse::ListKey::Delete);
    b->popupChosen(3);
    EXPECT_EQ(formCalls(), 0);
    // Both centres remain, listed in code order: 7, then 12.
    EXPECT_EQ(column(C, C.KeyCodigo, C.CODIGOCENTRO), (Strings{"7", "12"}));
    EXPECT_EQ(shown(*b, C.CODIGOCENTRO), (Strings{"7", "12"}));
    // Choosing the second row and pressing Select hands code 12 back. After the list is destroyed,
    // the response reads completed and the record buffer holds that code.
    b->rowChosen(2);
    b->press(Button::Select);
    b.reset();
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(st.file(C).rec().getLong(C.CODIGOCENTRO), 12);
}

// ---- the windows, offscreen -------------------------------------------------------------

class CentreWindows : public Centres {
protected:
    // Only starts the Qt application; the inherited constructor still seeds the lookup files.
    void SetUp() override { masters_test::application(); }
};

// True when the window's frame fits within 1366 by 768 pixels.
bool fitsALaptop(const QWidget& w) {
    const QSize size = w.window()->frameGeometry().size();
    return size.width() <= 1366 && size.height() <= 768;
}

TEST_F(CentreWindows, TheMenuListOpensTheFormOnTabsThatFitTheScreen) {
    addCentre([](rt::Record& r) { r.set(C.CUIT, "30712345678"); });
    using sh::browse::BrowseView;
    using sh::browse::FormView;
    // The list callback, matched by its Centros title, checks the layout and clicks Change, which
    // opens the form whose callback follows.
    masters_test::whenOpen<BrowseView>(
        [](BrowseView& v) {
            EXPECT_TRUE(fitsALaptop(v));
            EXPECT_EQ(masters_test::headings(v.list()), (QStringList{"Nro. Cuenta", "Nombre", "CUIT", "UGL"}));
            ASSERT_EQ(v.list()->rowCount(), 1);
            // The CUIT is stored as bare digits and shown with dashes.
            EXPECT_EQ(v.list()->item(0, 2)->text().trimmed(), "30-71234567-8");
            EXPECT_FALSE(v.button(Button::Delete)->isVisibleTo(&v));
            EXPECT_TRUE(v.button(Button::Insert)->isVisibleTo(&v));
            ASSERT_TRUE(v.button(Button::Change)->isVisibleTo(&v));
            v.button(Button::Change)->click();
            v.close();
        },
        "Centros");
    masters_test::whenOpen<FormView>([](FormView& f) {
        EXPECT_TRUE(fitsALaptop(f));
        ASSERT_NE(f.tabs(), nullptr);
        QStringList tabs;
        for (int t = 0; t < f.tabs()->count(); ++t) tabs << f.tabs()->tabText(t);
        EXPECT_EQ(tabs, (QStringList{"Datos Generales", "Domicilio", "PAMI", "Facturación"}));
        const int cuit = f.logic().index(C.CUIT);
        EXPECT_EQ(f.entry(cuit)->text(), "30-71234567-8");
        EXPECT_FALSE(f.entry(f.logic().index(C.CODIGOCENTRO))->isEnabled());
        // Tab 2 is PAMI and tab 3 is Facturación, per the tab titles checked above.
        f.tabs()->setCurrentIndex(2);
        f.entry(f.logic().index(C.NOMBREPAMI))->setText("CENTRO SUR SRL");
        f.tabs()->setCurrentIndex(3);
        f.controls(C.PRECIOALTERNATIVO).check->click();
        f.okButton()->click();
    });
    // Runs the menu entry; the two callbacks drive the list and then the form.
    matriz::CENTROS();
    EXPECT_EQ(column(C, C.KeyCodigo, C.NOMBREPAMI), Strings{"CENTRO SUR SRL"});
    EXPECT_EQ(column(C, C.KeyCodigo, C.PRECIOALTERNATIVO), Strings{"1"});
}

}  // namespace centres_test
