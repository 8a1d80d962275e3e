// The centre selection: the centres in record order, the choice that sets GLO:Cuenta, the
// offer of a first centre through the centre form, the cancel that ends the program; the
// selection and presentation windows offscreen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "matriz/centres/centres.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/ugl.h"
#include "runtime/messages/buttons.h"
#include "runtime/process/halt.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/form_logic.h"
#include "shared/files/checkopen.h"
#include "shell/centres/centre_selection.h"
#include "shell/centres/centre_windows.h"
#include "support/station.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using sh::centres::CentreSelection;

class Centres : public ::testing::Test {
protected:
    // Resets the globals the selection reads and writes. Centro starts at 9 so a test can see
    // open() set it to 0, and the request and response start at 0 so a test reads only what its
    // own selection and forms set.
    Centres() {
        GLO::PathArchivos = st.folder().string();
        GLO::Cuenta = 0;
        GLO::Centro = 9;
        GlobalRequest = 0;
        GlobalResponse = 0;
    }
    // Clears the data folder path and the chosen centre so the next test starts blank.
    ~Centres() override {
        GLO::PathArchivos.clear();
        GLO::Cuenta = 0;
    }

    void addCentre(int code, const std::string& name) {
        auto& f = st.file(C);
        // Centros stays open only for this add; a test later checks that its use count is back to
        // 0.
        sh::OpenFiles open{&f};
        rt::FileCursor w(f);
        w.rec().clear();
        w.rec().set(C.CODIGOCENTRO, code);
        w.rec().set(C.NOMBREEST, name);
        ASSERT_EQ(w.add(), 0);
    }
    // UPDATECENTROS's logic, with the user typing a code, a name and a known local unit
    // and accepting.
    void formAdds(int code, const std::string& name) {
        // Counts the form's run and keeps the request the selection made before calling it, so a
        // test can check that it asked for an insert.
        ++forms;
        formRequest = GlobalRequest;
        {
            // The unit "0601" is added to UGL first because the form is given that unit for the
            // centre.
            auto& units = st.file(rec::UGL());
            sh::OpenFiles open{&units};
            units.rec().clear();
            units.rec().set(rec::UGL().CODIGO, "0601");
            ASSERT_EQ(units.add(), 0);
        }
        // Follows the form's own order: open, windowOpened, fill the fields, accept, a close it
        // must want, then closed.
        sh::browse::FormLogic f(matriz::centres::form());
        ASSERT_TRUE(f.open());
        f.windowOpened();
        f.record().set(C.CODIGOCENTRO, code);
        f.record().set(C.NOMBREEST, name);
        f.record().set(C.UGL, "0601");
        f.accept();
        ASSERT_TRUE(f.wantsClose());
        f.closed();
    }
    std::unique_ptr<CentreSelection> open(std::function<void()> form = {}) {
        // Without a form given, the selection's form only counts its call and answers
        // RequestCancelled, as a person cancelling would.
        auto s = std::make_unique<CentreSelection>(form ? form : [this] {
            ++forms;
            GlobalResponse = glo::RequestCancelled;
        });
        s->open();
        // Every selection is opened and then shown with windowOpened(5) before a test acts on it.
        s->windowOpened(5);
        return s;
    }
    static Strings shown(const CentreSelection& s) {
        Strings out;
        // The code cell keeps its padding (12 is listed as two spaces then 12), while the name
        // cell goes through rt::clip.
        for (const auto& r : s.list().rows()) out.push_back(r.cells.at(0) + "|" + std::string(rt::clip(r.cells.at(1))));
        return out;
    }

    testing_support::Station st;
    const rec::CentrosFile& C = rec::Centros();
    int forms = 0;
    long formRequest = 0;
};

TEST_F(Centres, TheListKeepsRecordOrderAndADoubleClickSetsCuenta) {
    addCentre(12, "NORTE");
    addCentre(7, "SUR");
    {
        auto s = open();
        EXPECT_EQ(GLO::Centro, 0);
        // The list follows record order, so 12 comes before 7. choose(2) therefore picks SUR, and
        // GLO::Cuenta becomes 7.
        EXPECT_EQ(shown(*s), (Strings{"  12|NORTE", "   7|SUR"}));
        s->choose(2);
        EXPECT_EQ(GLO::Cuenta, 7);
        EXPECT_TRUE(s->closing());
    }
    // Checked once the selection is destroyed: the response is cancelled, Centros is no longer in
    // use, and its record buffer still holds centre 7.
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(st.file(C).used, 0) << "the return lets Centros go";
    EXPECT_EQ(st.file(C).rec().getLong(C.CODIGOCENTRO), 7);
    EXPECT_TRUE(st.messages().shown().empty());
}

TEST_F(Centres, AnEmptyFileOffersAFirstCentreAtEveryFill) {
    // Answering No to the offer of a first centre means the form never runs, so forms stays 0 and
    // the list stays empty.
    st.messages().answer(rt::ButtonNo);
    auto s = open();
    ASSERT_EQ(st.messages().shown().size(), 1u);
    const auto& asked = st.messages().last();
    EXPECT_EQ(asked.title, "ATENCION !!");
    EXPECT_EQ(asked.text, "No posee ningún Centro registrado..||Desea Registrarlo ?");
    EXPECT_EQ(asked.icon, rt::Icon::Exclamation);
    EXPECT_EQ(asked.buttons, rt::ButtonYes + rt::ButtonNo);
    EXPECT_EQ(asked.defaultButton, rt::ButtonYes);
    EXPECT_EQ(asked.captions, "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
    EXPECT_TRUE(asked.beeped);
    // The message used "Si" among its button captions, and the default captions are back in place
    // afterwards.
    EXPECT_EQ(rt::buttonCaptions(), rt::kDefaultButtonCaptions);
    EXPECT_EQ(forms, 0);
    EXPECT_TRUE(s->list().rows().empty());

    // A double-click on an empty list chooses nothing and leaves the window open.
    s->choose(1);  // a double-click on the empty list
    EXPECT_FALSE(s->closing());
    EXPECT_EQ(GLO::Cuenta, 0);

    st.messages().answer(rt::ButtonNo);
    // Each new fill asks again, so a second No makes two messages in all.
    s->gotFocus(5);
    EXPECT_EQ(st.messages().shown().size(), 2u) << "asked again at the next fill";
}

TEST_F(Centres, AFirstCentreAddedInTheFormIsListedAndChosen) {
    st.messages().answer(rt::ButtonYes);
    {
        // With Yes answered, the form runs once with an insert request, and the refill shows the
        // centre it added.
        auto s = open([this] { formAdds(27, "CENTRAL"); });
        EXPECT_EQ(forms, 1);
        EXPECT_EQ(formRequest, glo::InsertRecord);
        EXPECT_EQ(shown(*s), Strings{"  27|CENTRAL"});
        s->choose(1);
        EXPECT_EQ(GLO::Cuenta, 27);
    }
    // The response left at the end is the centre form's RequestCompleted; no later cancel
    // overwrites it.
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted) << "the centre form's answer";
    EXPECT_EQ(st.messages().shown().size(), 1u);
}

TEST_F(Centres, ACancelledCentreFormAsksAgain) {
    // Yes runs the default form, which cancels, so the offer is made again; the queued No then
    // ends the asking with an empty list.
    st.messages().answer(rt::ButtonYes);
    st.messages().answer(rt::ButtonNo);
    auto s = open();
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(st.messages().shown().size(), 2u);
    EXPECT_TRUE(s->list().rows().empty());
    EXPECT_FALSE(s->closing());
}

TEST_F(Centres, ACentreNumberedZeroIsNotTaken) {
    // A centre with code 0 is refused with "Seleccione un Centro...", and GLO::Cuenta stays 0.
    addCentre(0, "SIN NUMERO");
    auto s = open();
    s->choose(1);
    EXPECT_EQ(st.messages().last().text, "Seleccione un Centro...");
    EXPECT_EQ(GLO::Cuenta, 0);
    EXPECT_FALSE(s->closing()) << "the window stays for another choice";
}

// The corrector has not run yet: it stays for the next start.
TEST_F(Centres, CancelEndsTheProgramAndKeepsTheCorrector) {
    addCentre(12, "NORTE");
    // A corrector file is placed in the data folder so that its survival after the cancel can be
    // checked.
    std::ofstream(st.folder() / "Derirud.exe") << "x";
    auto s = open();
    try {
        // cancel is expected never to return: it throws rt::HaltCalled with exit code 0 and no
        // text.
        s->cancel();
        ADD_FAILURE() << "the program should have ended";
    } catch (const rt::HaltCalled& h) {
        EXPECT_EQ(h.exitCode, 0);
        EXPECT_EQ(h.text, "");
    }
    EXPECT_TRUE(fs::exists(st.folder() / "Derirud.exe"));
    EXPECT_TRUE(st.messages().shown().empty());
}

// ---- on screen --------------------------------------------------------------------------

template <class W>
void whenShown(std::function<bool(W&)> ready, std::function<void(W&)> act) {
    // The poll is held in a shared_ptr so that the lambda can queue itself again through its own
    // copy.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [ready, act, poll] {
        // Every 5 ms, looks for a visible top-level window of type W that passes ready. The first
        // one found is acted on once, and clearing *poll ends the polling.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible() && ready(*found)) {
                act(*found);
                *poll = nullptr;
                return;
            }
        QTimer::singleShot(5, *poll);
    };
    // The first check is queued before the blocking call that shows the window, so it runs once
    // that call's event loop turns.
    QTimer::singleShot(0, *poll);
}

void mouse(QWidget* target, QEvent::Type type, QPointF at) {
    // Builds a left-button event at a point in the target's own coordinates, with the matching
    // global point, and delivers it at once with sendEvent.
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

TEST_F(Centres, TheSelectionWindowChoosesByDoubleClick) {
    addCentre(12, "NORTE");
    addCentre(7, "SUR");
    int presentations = 0;
    bool seen = false;
    using View = sh::centres::CentreSelectionView;
    whenShown<View>([](View& v) { return v.hasOpened(); },
                    [&](View& v) {
                        seen = true;
                        EXPECT_EQ(presentations, 1);
                        EXPECT_EQ(v.windowTitle(), "");
                        EXPECT_EQ(v.heading()->text(), "ACCESO AL SISTEMA");
                        EXPECT_EQ(v.cancelButton()->text(), "Cancelar el Ingreso / Salir");
                        ASSERT_EQ(v.list()->rowCount(), 2);
                        EXPECT_EQ(v.list()->item(1, 1)->text().trimmed(), "SUR");
                        const QPointF row2 = QPointF(v.list()->visualItemRect(v.list()->item(1, 0)).center());
                        // A press comes before the double-click, as in a real double-click, both
                        // on the centre of row 2's first cell.
                        mouse(v.list()->viewport(), QEvent::MouseButtonPress, row2);
                        mouse(v.list()->viewport(), QEvent::MouseButtonDblClick, row2);
                    });
    // The first of the two callbacks counts presentations, and exactly one must have run before
    // the list is shown. The double-click on SUR sets GLO::Cuenta to 7.
    sh::runCentreSelection({[&] { ++presentations; }, [] {}});
    EXPECT_TRUE(seen);
    EXPECT_EQ(GLO::Cuenta, 7);
}

TEST_F(Centres, ThePresentationRevealsTheNameAndAClickClosesIt) {
    using P = sh::centres::PresentationWindow;
    bool seen = false;
    whenShown<P>([](P& p) { return p.armed(); },
                 [&](P& p) {
                     seen = true;
                     EXPECT_TRUE(p.fullName()->isVisible());
                     QString name;
                     for (int i = 0; i < P::kLetters; ++i) {
                         name += p.letter(i)->text();
                         // Every letter ends in colour (251, 251, 251), and each sits to the right
                         // of the one before it.
                         EXPECT_EQ(p.letter(i)->palette().color(QPalette::WindowText), QColor(251, 251, 251));
                         if (i > 0) {
                             EXPECT_GT(p.letter(i)->x(), p.letter(i - 1)->x()) << "back in its place";
                         }
                     }
                     EXPECT_EQ(name, "TARVIO");
                     mouse(&p, QEvent::MouseButtonPress, QPointF(10, 10));
                 });
    // The first time is 1 ms and the second one minute, so only the click in the window can end
    // the presentation within the test.
    sh::WINPRESENTACION({std::chrono::milliseconds(1), std::chrono::minutes(1)});
    EXPECT_TRUE(seen);
}

TEST_F(Centres, ThePresentationClosesByItselfAfterItsTime) {
    // With a 20 ms time the call returns by itself, and afterwards no presentation window is still
    // visible.
    sh::WINPRESENTACION({std::chrono::milliseconds(1), std::chrono::milliseconds(20)});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<sh::centres::PresentationWindow*>(w) && w->isVisible());
}

}  // namespace
