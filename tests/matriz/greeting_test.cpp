// The greeting picture and the patient graph window: the picture from the data folder (or
// none) closed by a click or by its timer, and the date range checks before the graph.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/masters/graphs.h"
#include "records/egresos.h"
#include "records/globals.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
// Qt after the storage headers.
#include "masters_qt.h"
#include "matriz/masters/graphs_view.h"
#include "matriz/masters/greeting.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace greeting_test {
namespace {

namespace gr = matriz::greeting;
namespace gp = matriz::graphs;

// Points GLO::PathArchivos at the test folder for each test and restores the saved value
// afterwards.
class Greeting : public masters_test::MasterWindows {
protected:
    void SetUp() override {
        masters_test::application();
        saved = GLO::PathArchivos;
        // Three trailing blanks are appended. The first test expects picturePath() to equal the
        // folder plus "Fondo.jpg" without them.
        GLO::PathArchivos = st.folder().string() + "   ";
    }
    void TearDown() override { GLO::PathArchivos = saved; }
    std::string saved;
};

// Builds a mouse event at (20, 20) and delivers it directly to the widget with sendEvent. It
// defaults to a button press.
void click(QWidget& w, Qt::MouseButton button, QEvent::Type type = QEvent::MouseButtonPress) {
    QMouseEvent e(type, QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)), button, button, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

TEST_F(Greeting, ThePictureComesFromTheDataFolder) {
    EXPECT_EQ(gr::picturePath(), st.folder() / "Fondo.jpg");
    {
        gr::GreetingWindow none;
        // The folder holds no Fondo.jpg yet, so the window still opens, with an empty pixmap and
        // an empty title.
        EXPECT_TRUE(none.picture()->pixmap().isNull()) << "no Fondo.jpg: an empty picture";
        EXPECT_TRUE(none.windowTitle().isEmpty());
        EXPECT_EQ(none.timer()->interval(), 60000);
        // 533 x 323 dialog units, the picture 533 x 320 one unit in.
        EXPECT_GT(none.width(), 533);
        EXPECT_LT(none.picture()->height(), none.height());
        EXPECT_GT(none.picture()->x(), 0);
    }
    // Written only after the first window has been destroyed, so only the second window can find
    // the picture.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((st.folder() / "Fondo.jpg").string())));
    gr::GreetingWindow shown;
    EXPECT_FALSE(shown.picture()->pixmap().isNull());
}

TEST_F(Greeting, AClickOrTheTimerClosesIt) {
    struct Case {
        const char* how;
        std::function<void(gr::GreetingWindow&)> act;
    };
    const Case cases[] = {
        {"left", [](gr::GreetingWindow& w) { click(w, Qt::LeftButton); }},
        {"right", [](gr::GreetingWindow& w) { click(w, Qt::RightButton); }},
        {"double", [](gr::GreetingWindow& w) { click(w, Qt::LeftButton, QEvent::MouseButtonDblClick); }},
        {"timer", [](gr::GreetingWindow&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The timer case uses 1, the smallest value, so its timer fires within the two-second wait
        // below. The click cases use gr::kShownHundredths and must be closed by the click.
        gr::GreetingWindow w(std::string(c.how) == "timer" ? 1 : gr::kShownHundredths);
        w.show();
        // Up to 200 event-loop passes until the window reports it has opened; the action is sent
        // only after that.
        for (int i = 0; i < 200 && !w.hasOpened(); ++i) QApplication::processEvents();
        ASSERT_TRUE(w.hasOpened());
        c.act(w);
        QElapsedTimer waited;
        waited.start();
        // Waits at most 2000 ms. It pumps events in 5 ms slices with 1 ms sleeps, so a pending
        // timer can fire.
        while (!w.hasClosed() && waited.elapsed() < 2000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        EXPECT_TRUE(w.hasClosed());
    }
}

TEST_F(Greeting, TheProcedureLeavesResponse2) {
    // The left click is delivered to the GreetingWindow that WINNAVIDAD opens, which lets the
    // procedure return.
    masters_test::whenOpen<gr::GreetingWindow>([](gr::GreetingWindow& w) { click(w, Qt::LeftButton); });
    // Set beforehand, so the check below proves that WINNAVIDAD itself leaves RequestCancelled.
    GlobalResponse = 1;
    matriz::WINNAVIDAD();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

// ---- the patient graph ------------------------------------------------------------------

TEST_F(Greeting, TheGraphAsksForTheWholeFileWithoutDates) {
    const long today = rt::date(2026, 12, 14);
    struct Case {
        int answer;
        long hasta;
    };
    // With no dates given, Yes sets hasta to today and No leaves it at 0. Both answers still draw
    // once, with desde at 0.
    for (const Case c : {Case{rt::ButtonYes, today}, Case{rt::ButtonNo, 0}}) {
        // A new graph for each case, so desde and hasta start unset.
        gp::PatientGraph g;
        const std::size_t before = st.messages().shown().size();
        st.messages().answer(c.answer);
        EXPECT_EQ(g.graficar(today), gp::PatientGraph::Outcome::Drawn);
        EXPECT_EQ(g.drawn(), 1);
        EXPECT_EQ(g.desde, 0);
        EXPECT_EQ(g.hasta, c.hasta);
        ASSERT_EQ(st.messages().shown().size(), before + 1);
        const auto& m = st.messages().last();
        EXPECT_EQ(m.text, "No Ha Ingresado fecha alguna ...|Se registrará el archivo completo||Desea Continuar  ?");
        EXPECT_EQ(m.title, "ATENCION !!");
        EXPECT_EQ(m.icon, rt::Icon::Exclamation);
        EXPECT_EQ(m.buttons, rt::ButtonYes | rt::ButtonNo);
        EXPECT_EQ(m.defaultButton, rt::ButtonYes);
        // These captions are used for this one question only; the next check shows the defaults
        // back in place afterwards.
        EXPECT_EQ(m.captions, "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
        EXPECT_TRUE(m.beeped);
        EXPECT_EQ(rt::buttonCaptions(), rt::kDefaultButtonCaptions);
    }
}

// A desde of 1 June and a hasta of 31 May return FixHasta and draw nothing. Only the range error
// is shown, because a date was given and the no-dates question is skipped.
TEST_F(Greeting, ARangeEndingBeforeItStartsNeverReachesTheGraph) {
    gp::PatientGraph g;
    g.desde = rt::date(2026, 6, 1);
    g.hasta = rt::date(2026, 5, 31);
    EXPECT_EQ(g.graficar(rt::date(2026, 12, 14)), gp::PatientGraph::Outcome::FixHasta);
    EXPECT_EQ(g.drawn(), 0);
    EXPECT_EQ(st.messages().last().text, "La fecha hasta no puede ser inferior que la fecha desde ...");
    EXPECT_EQ(st.messages().shown().size(), 1u) << "no question with a date given";

    // Equal dates count as a valid range and are drawn.
    g.hasta = g.desde;
    EXPECT_EQ(g.graficar(rt::date(2026, 12, 14)), gp::PatientGraph::Outcome::Drawn);
}

TEST_F(Greeting, TheGraphWindowHoldsItsFilesWhileOpen) {
    auto& egresos = st.file(rec::Egresos());
    auto& pacientes = st.file(rec::Pacientes());
    QString caption, graficar, salir;
    int usedWhileOpen = 0;
    // Run while the window is open. It records the captions and how many of the two files are in
    // use, then types a range that ends before it starts, presses Graficar and leaves.
    masters_test::whenOpen<gp::PatientGraphView>([&](gp::PatientGraphView& w) {
        caption = w.windowTitle();
        graficar = w.graficar()->text();
        salir = w.salir()->text();
        usedWhileOpen = egresos.used + pacientes.used;
        w.desde()->setText("10/05/2026");
        // "1/5/2026" is written without leading zeros and falls before 10/05/2026, so Graficar
        // reports the range error.
        w.hasta()->setText("1/5/2026");
        w.graficar()->click();
        w.salir()->click();
    });
    GlobalResponse = 1;
    matriz::GRAFICAPACIENTES();
    EXPECT_EQ(caption, "Pacientes");
    EXPECT_EQ(graficar, "Graficar");
    EXPECT_EQ(salir, "Salir");
    EXPECT_EQ(usedWhileOpen, 2);
    // Both files are released once the window closes.
    EXPECT_EQ(egresos.used + pacientes.used, 0);
    EXPECT_EQ(st.messages().last().text, "La fecha hasta no puede ser inferior que la fecha desde ...");
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

}  // namespace
}  // namespace greeting_test
