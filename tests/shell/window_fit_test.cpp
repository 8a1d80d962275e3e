// Every window a clerk reaches is whole, in Spanish and fits a laptop's screen of 1366 x 768.
// On a data folder seeded as a new installation's, with one invoice and names as long as a
// clerk meets them, every menu item is chosen in the frame (maximized on the test program's
// laptop screen), every button of the billing window is pressed, every registered procedure
// that no menu names is started, and every list opens its form to add and to change. Every
// window that opens, of any kind, inside the frame or over it, and the box of every message,
// must lie in sight, hold its controls and show no English that the system does not mean; no control, text or list cell
// may be cut, neither as it opens nor once the lines it shows only at times are shown; no
// step may answer "Procedimiento no definido".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "companions/global/logon.h"
#include "records/actual.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/users.h"
#include "runtime/ini/ini.h"
#include "runtime/messages/qt_message_service.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/procedure_window.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/page_list.h"
#include "shared/files/checkopen.h"
#include "shared/procedures/procedure_registry.h"
#include "shell/datafolder/base_files.h"
#include "shell/frame/frame_window.h"
#include "shell/frame/menu_table.h"
#include "shell/frame/shell_procedures.h"
#include "shell/locale/spanish_texts.h"
#include "shell_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {

namespace fs = std::filesystem;

constexpr QSize kLaptop(1366, 768);
// The rows a list shows at least when the screen has room for them.
constexpr int kListRows = 12;

// English words that a Spanish clerk should not meet; whole words, as written.
const std::set<QString> kEnglish = {
    "Yes",       "Cancel",   "Close",  "Open",    "Save",      "Print",    "Preview", "Page",     "Report",
    "Records",   "Record",   "Browse", "Browsing", "Question", "Warning",  "Progress", "Generating",
    "Printing",  "Completed", "Nothing", "Select", "File",     "Exit",     "Help",    "Apply",    "Reset",
    "Abort",     "Retry",    "Ignore", "Next",    "Previous",  "Finish",   "Zoom",    "Search",   "Find",
    "Delete",    "Insert",   "Change", "Add",     "Remove",    "Loading",  "Please",  "Wait",     "Done",
    "the",       "and",      "of",     "to",      "with",      "from",     "this",    "is",       "are",
};

// English texts that the system's own windows name, as they stand.
const std::set<QString> kMeantEnglish = {
    "Browsing Records", "Exit this application", "Setup Printer", "Update Records...", "Preview", "Cancel"};

std::vector<QString> englishIn(const QString& text) {
    std::vector<QString> found;
    if (text.isEmpty() || kMeantEnglish.contains(text.trimmed())) return found;
    static const QRegularExpression words("[A-Za-z]+");
    for (auto it = words.globalMatch(QString(text).remove('&')); it.hasNext();) {
        const QString word = it.next().captured();
        if (kEnglish.contains(word)) found.push_back(word);
    }
    return found;
}

// The texts a clerk reads in a window: its title, captions, prompts, headings and tabs.
std::vector<QString> textsOf(QWidget* window) {
    std::vector<QString> texts{window->windowTitle()};
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window)) texts.push_back(b->text());
    for (auto* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window)) texts.push_back(l->text());
    for (auto* g : window->findChildren<QGroupBox*>())
        if (g->isVisibleTo(window)) texts.push_back(g->title());
    for (auto* t : window->findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i) texts.push_back(t->tabText(i));
    for (auto* v : window->findChildren<QTableView*>())
        if (v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                texts.push_back(v->model()->headerData(c, Qt::Horizontal).toString());
    return texts;
}

// The passes of the event loop a window is given to settle after it opens.
constexpr int kSettlingRounds = 3;
// The watcher's ticks a window over the frame has stood through (a property of the window).
constexpr const char* kTicksSeen = "windowWalkTicks";

// A window holds something a clerk can read or use.
bool holdsControls(QWidget* window) {
    for (auto* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLabel*>(w) ||
             qobject_cast<QComboBox*>(w) || w->inherits("QLineEdit") || w->inherits("QProgressBar")))
            return true;
    return false;
}

// A layout places the widget (it was not placed by hand).
bool laidOut(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout()) return false;
    if (parent->layout()->indexOf(w) >= 0) return true;
    for (auto* layout : parent->layout()->findChildren<QLayout*>())
        if (layout->indexOf(w) >= 0) return true;
    return false;
}

// What `w` stands in clips it: its window's edge, a frame subwindow's borders, a box too
// small for it. What stands in a scrolling part can be scrolled to.
bool clipped(QWidget* w, QWidget* placed) {
    const QRect own(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return false;
        QRect shown = qobject_cast<QMdiSubWindow*>(p) ? p->contentsRect() : p->rect();
        shown.moveTopLeft(p->mapToGlobal(shown.topLeft()));
        if (!shown.contains(own)) return true;
        if (p == placed) break;
    }
    return false;
}

// What a clerk reads or uses in a window.
bool isControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QProgressBar*>(w) ||
           qobject_cast<QGroupBox*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractScrollArea*>(w);
}

std::string nameOf(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    return std::string(w->metaObject()->className()) + (text.isEmpty() ? "" : " \"" + text.toStdString() + "\"");
}

// The controls of a window that are cut: clipped by what holds them, a button narrower
// than its text, a line of text narrower than itself, a list's cell narrower than its text.
std::vector<std::string> cutsIn(QWidget* window, QWidget* placed) {
    std::vector<std::string> cuts;
    for (auto* w : window->findChildren<QWidget*>())
        // A control placed by hand (a column group's heading over a list that scrolls
        // sideways) is its window's design.
        if (w->isVisibleTo(window) && isControl(w) && (laidOut(w) || qobject_cast<QAbstractButton*>(w)) &&
            clipped(w, placed))
            cuts.push_back(nameOf(w) + " is cut by its window at " + std::to_string(placed->width()) + "x" +
                           std::to_string(placed->height()));
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        // Room for its text (and its icon) inside the button's frame.
        QString text = b->text();
        text.remove('&');
        const int needed =
            b->fontMetrics().horizontalAdvance(text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 4;
        if (b->width() < needed) cuts.push_back("button \"" + b->text().toStdString() + "\" is cut");
    }
    for (auto* l : window->findChildren<QLabel*>()) {
        // A label placed by hand (a letter of the presentation) is its window's design.
        if (!l->isVisibleTo(window) || l->text().isEmpty() || l->wordWrap() || !laidOut(l)) continue;
        if (l->width() < l->minimumSizeHint().width())
            cuts.push_back("cuts \"" + l->text().toStdString() + "\" at " + std::to_string(l->width()) + " px");
    }
    for (auto* e : window->findChildren<QLineEdit*>()) {
        // An entry squeezed below the width it asks for, so that its text no longer fits.
        if (!e->isVisibleTo(window) || e->text().isEmpty() || !laidOut(e) || e->width() >= e->sizeHint().width())
            continue;
        const int frame = 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 4;
        if (e->fontMetrics().horizontalAdvance(e->text()) + frame > e->width())
            cuts.push_back("cuts the entry \"" + e->text().toStdString() + "\" at " + std::to_string(e->width()) + " px");
    }
    for (auto* t : window->findChildren<QTableWidget*>()) {
        if (!t->isVisibleTo(window)) continue;
        const QFontMetrics metrics = t->fontMetrics();
        // What a cell leaves its text: its margins and the grid line (as the style draws it).
        const int margins = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 1;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (const QTableWidgetItem* item = t->item(r, c); item && !t->isColumnHidden(c)) {
                    const int icon = item->icon().isNull() ? 0 : t->iconSize().width() + 4;
                    // A list that keeps its columns narrow shows a long text whole when pointed at.
                    const bool pointed = sh::browse::cutsLongTexts(t) && item->toolTip() == item->text().trimmed();
                    if (!pointed && metrics.horizontalAdvance(item->text()) + icon + margins > t->columnWidth(c))
                        cuts.push_back("cuts the cell \"" + item->text().toStdString() + "\" at " +
                                       std::to_string(t->columnWidth(c)) + " px");
                }
    }
    return cuts;
}

// The window with every line it shows only at times (a status line, a name beside a field)
// shown with some text: it must make room for them all.
std::vector<std::string> cutsWithHiddenLines(QWidget* window, QWidget* placed) {
    std::vector<std::pair<QLabel*, QString>> hidden;
    for (auto* l : window->findChildren<QLabel*>())
        if (l->isHidden() && laidOut(l) && l->parentWidget()->isVisibleTo(window)) hidden.emplace_back(l, l->text());
    if (hidden.empty()) return {};
    for (auto [l, text] : hidden) {
        if (text.isEmpty() && l->pixmap().isNull()) l->setText(QStringLiteral("Proceso Finalizado"));
        l->show();
    }
    for (int round = 0; round < kSettlingRounds; ++round) QApplication::processEvents();
    std::vector<std::string> cuts = cutsIn(window, placed);
    for (auto [l, text] : hidden) {
        l->hide();
        l->setText(text);
    }
    return cuts;
}

// What is wrong with one window, or nothing.
std::vector<std::string> faultsOf(QWidget* window, const QRect& room) {
    std::vector<std::string> faults;
    if (!holdsControls(window)) faults.push_back("is empty");
    for (const QString& text : textsOf(window))
        for (const QString& word : englishIn(text))
            faults.push_back("shows English \"" + word.toStdString() + "\" in \"" + text.toStdString() + "\"");
    QWidget* placed = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) placed = sub;
    const QRect at = placed->isWindow() ? placed->frameGeometry() : placed->geometry();
    if (at.width() > room.width() || at.height() > room.height())
        faults.push_back("is " + std::to_string(at.width()) + "x" + std::to_string(at.height()));
    else if (!room.contains(at))
        faults.push_back("opens partly outside its room");
    // A list opens tall enough to page through, unless its room is what holds it short.
    if (auto* list = qobject_cast<sh::browse::BrowseView*>(window);
        list && list->visibleRows() < kListRows && at.height() < room.height())
        faults.push_back("shows " + std::to_string(list->visibleRows()) + " rows at " + std::to_string(at.height()) +
                         " px tall");
    // A form keeps its fields out of scroll bars while the screen has room for them: its
    // scrolling part asks for no more than that room.
    for (auto* area : window->findChildren<QScrollArea*>()) {
        if (!area->widgetResizable() || !area->isVisibleTo(window) || !area->widget()) continue;
        const QSize content = area->widget()->sizeHint();
        const bool roomForAll = area->sizeHint().width() >= content.width() && area->sizeHint().height() >= content.height();
        const bool scrolled = area->verticalScrollBar()->isVisibleTo(window) ||
                              area->horizontalScrollBar()->isVisibleTo(window);
        if (scrolled && roomForAll)
            faults.push_back("shows its fields behind scroll bars at " + std::to_string(at.width()) + "x" +
                             std::to_string(at.height()));
    }
    // The caption is read whole beside the caption bar's three buttons.
    QFont bold = placed->font();
    bold.setBold(true);
    const QString caption = window->windowTitle().trimmed();
    if (!caption.isEmpty() && at.width() < QFontMetrics(bold).horizontalAdvance(caption) + 3 * 16)
        faults.push_back("cuts its caption at " + std::to_string(at.width()) + " px");
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        // A button inside a scrolling part can be scrolled to.
        bool scrolls = false;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport()->isAncestorOf(b))
                scrolls = true;
        if (!scrolls && !window->rect().contains(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
            faults.push_back("button \"" + b->text().toStdString() + "\" is out of sight");
    }
    const std::vector<std::string> cuts = cutsIn(window, placed);
    for (const std::string& cut : cuts) faults.push_back(cut);
    for (const std::string& cut : cutsWithHiddenLines(window, placed))
        if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end())
            faults.push_back("with its hidden lines shown: " + cut);
    return faults;
}

// Every message is shown in the box the program shows it in, measured there, and answered
// as the test's script says.
class MeasuredMessages : public rt::MessageService {
public:
    MeasuredMessages(rt::MessageService& script, std::function<void(QWidget*)> measure)
        : script_(script), measure_(std::move(measure)) {}
    int message(std::string_view text, std::string_view title, rt::Icon icon, int buttons,
                int defaultButton) override {
        rt::MessageBox made = rt::makeMessageBox(text, title, icon, buttons, defaultButton, nullptr);
        made.box->show();
        QCoreApplication::sendPostedEvents();
        measure_(made.box.get());
        made.box->hide();
        return script_.message(text, title, icon, buttons, defaultButton);
    }
    void beep() override { script_.beep(); }
    void yieldOnce() override { script_.yieldOnce(); }

private:
    rt::MessageService& script_;
    std::function<void(QWidget*)> measure_;
};

class WindowWalk : public shell_test::ShellFixture {
protected:
    WindowWalk() : startedIn(fs::current_path()) {
        // Some procedures keep files beside the program: in the station's folder here.
        fs::current_path(programFolder());
        savedWindows = rt::ini::windowsFolder();
        fs::create_directories(programFolder() / "WINDOWS");
        rt::ini::setWindowsFolder(programFolder() / "WINDOWS");
        // A new installation's data folder.
        fs::copy(fs::path(TARVIO_SOURCE_DIR) / "shell/basetables", programFolder() / sh::kBaseFolder,
                 fs::copy_options::recursive);
        EXPECT_EQ(sh::seedDataFolder(programFolder(), dataFolder()), std::vector<std::string>{});
        GLO::PathArchivos = dataFolder().string();
        addCentre(12, "CENTRO DE PRUEBA");
        GLO::Cuenta = 12;
        addInvoice();
        addLongNames();
        logOnHoldingEveryDoor();
        sh::registerAllProcedures(registry, state, host, programFolder() / "tarvio.ini");
    }

    ~WindowWalk() override {
        rt::ini::setWindowsFolder(savedWindows);
        fs::current_path(startedIn);
    }

    // One PAMI invoice of October 2024 with two patients.
    static void addInvoice() {
        const auto& M = rec::Mutuales();
        const auto& H = rec::FactCab();
        const auto& L = rec::FacCue();
        auto& coverages = rt::fileOf(M);
        auto& headers = rt::fileOf(H);
        auto& lines = rt::fileOf(L);
        sh::OpenFiles open{&coverages, &headers, &lines};
        coverages.rec().clear();
        coverages.rec().set(M.CODIGO, 27);
        coverages.rec().set(M.NOMBRE, "INSTITUTO NACIONAL DE SERVICIOS SOCIALES PARA JUBILADOS Y PENSIONADOS");
        coverages.rec().set(M.TIPOFACTURACION, 7);
        ASSERT_EQ(coverages.add(), 0);
        for (auto [name, amount] : {std::pair{"GARCIA, ANA", 45210.5}, std::pair{"PEREZ, JUAN", 47800.0}}) {
            lines.rec().clear();
            lines.rec().set(L.CODIGO, 1);
            lines.rec().set(L.NOMBRE, name);
            lines.rec().set(L.IMPORTE, amount);
            lines.rec().set(L.CODIGOMUTUAL, 27);
            lines.rec().set(L.PRESENTACION, 1);
            lines.rec().set(L.SESIONES, 13);
            ASSERT_EQ(lines.add(), 0);
        }
        headers.rec().clear();
        headers.rec().set(H.CODIGO, 1);
        headers.rec().set(H.CENTRO, 12);
        headers.rec().set(H.COBERTURA, 27);
        headers.rec().set(H.TOTAL, 93010.5);
        headers.rec().set(H.NROCOMPROBANTE, "000100000123");
        headers.rec().set(H.ESTADO, 1);
        headers.rec().set(H.PERIODO, rt::date(2024, 10, 1));
        headers.rec().set(H.FECHA, rt::date(2024, 11, 5));
        headers.rec().set(H.PRESENTACION, 1);
        headers.rec().set(H.TIPOCOMPROBANTE, 1);
        ASSERT_EQ(headers.add(), 0);
    }

    // Names as long as a clerk meets them, beside the fields that name them: the centre's
    // association (beside its local unit's code), the patient's and the module's coverage; and an applied update.
    static void addLongNames() {
        const auto& CON = rec::Conductores();
        const auto& CEN = rec::Centros();
        const auto& P = rec::Pacientes();
        const auto& MOD = rec::Modulos();
        const auto& ACT = rec::Actual();
        auto& associations = rt::fileOf(CON);
        auto& centres = rt::fileOf(CEN);
        auto& patients = rt::fileOf(P);
        auto& modules = rt::fileOf(MOD);
        auto& updates = rt::fileOf(ACT);
        sh::OpenFiles open{&associations, &centres, &patients, &modules, &updates};
        associations.rec().clear();
        associations.rec().set(CON.CODIGO, 3);
        associations.rec().set(CON.DESCRIPCION, "ASOCIACIÓN REGIONAL DE DIÁLISIS Y TRASPLANTE DEL NOROESTE ARGENTINO");
        ASSERT_EQ(associations.add(), 0);
        centres.rec().clear();
        centres.rec().set(CEN.CODIGOCENTRO, 12);
        ASSERT_EQ(centres.get(CEN.KeyCodigo), 0);
        centres.rec().set(CEN.CONDUCTOR, 3);
        centres.rec().set(CEN.UGL, "0601");
        ASSERT_EQ(centres.put(), 0);
        patients.rec().clear();
        patients.rec().set(P.CODIGOMUTUAL, 27);
        patients.rec().set(P.NROAFILIADO, 15012345678900LL);
        patients.rec().set(P.CODIGOCENTRO, 12);
        patients.rec().set(P.ESTADO, 1);
        patients.rec().set(P.NOMBRE, "GARCIA, ANA");
        ASSERT_EQ(patients.add(), 0);
        modules.rec().clear();
        modules.rec().set(MOD.COBERTURA, 27);
        modules.rec().set(MOD.MODULO, "01");
        modules.rec().set(MOD.TIPO, 1);
        modules.rec().set(MOD.DESCRIPCION, "MÓDULO HEMODIÁLISIS");
        ASSERT_EQ(modules.add(), 0);
        updates.rec().clear();
        updates.rec().set(ACT.NRO, 1503);
        updates.rec().set(ACT.FECHA, rt::date(2026, 8, 3));
        updates.rec().set(ACT.DESCRIPCION, "ACTUALIZACIÓN COBERTURAS 5701/5702/5704 - VIG. 08/26 (SALTA)");
        ASSERT_EQ(updates.add(), 0);
    }

    // The windows that ask for a right open for a user who holds them all.
    static void logOnHoldingEveryDoor() {
        const auto& A = rec::Access_();
        auto& access = rt::fileOf(A);
        sh::OpenFiles open{&access};
        for (short door = 1; door <= 40; ++door) {
            access.rec().clear();
            access.rec().set(A.USERNO, 1);
            access.rec().set(A.DOORNO, door);
            (void)access.add();  // the seeded rights stay
        }
        glo::setCredentialsPrompt([](const std::string&) { return glo::Credentials{"ADMINISTRADOR", ""}; });
        Logon_();
    }

    // Runs one step of the walk: measures every window it opens, over the frame while the
    // step runs and inside it after; a list opens its form to add and to change.
    void visit(const std::string& step, const std::function<void()>& act, bool keepOpen = false) {
        stepNow = step;
        QTimer watcher;
        watcher.setInterval(1);
        // A window is measured as the clerk sees it: once the events of its opening have run.
        QObject::connect(&watcher, &QTimer::timeout, [&] { closeWhatIsOver(step, true); });
        watcher.start();
        const std::size_t before = messages().shown().size();
        try {
            act();
            settleFrame();
            for (QMdiSubWindow* sub : frame->area()->subWindowList()) {
                if (!sub->widget()) {
                    faults.push_back(step + " \"" + sub->windowTitle().toStdString() + "\": is empty");
                    continue;
                }
                check(step, sub->widget(), frame->area()->viewport()->rect());
                if (auto* list = qobject_cast<sh::browse::BrowseView*>(sub->widget())) openForms(list);
            }
        } catch (...) {
            // A step that ends the program or its run opens no window to measure.
        }
        watcher.stop();
        if (!keepOpen) frame->area()->closeAllSubWindows();
        closeWhatIsOver(step);
        QApplication::processEvents();
        const auto& shown = messages().shown();
        for (std::size_t m = before; m < shown.size(); ++m) {
            if (qEnvironmentVariableIsSet("WINDOW_FIT_LIST"))
                std::printf("%s: message \"%s\" %s\n", step.c_str(), shown[m].title.c_str(), shown[m].text.c_str());
            if (shown[m].title == "Procedimiento no definido") faults.push_back(step + ": " + shown[m].text);
            for (const std::string& text : {shown[m].title, shown[m].text})
                for (const QString& word : englishIn(QString::fromStdString(text)))
                    faults.push_back(step + ": message \"" + text + "\" shows English \"" + word.toStdString() + "\"");
        }
    }

    // The windows inside the frame have run their opening step and laid themselves out.
    void settleFrame() const {
        const auto opening = [this] {
            for (QMdiSubWindow* sub : frame->area()->subWindowList())
                if (auto* w = qobject_cast<rt::ProcedureWindow*>(sub->widget()); w && !w->hasOpened() && !w->hasClosed())
                    return true;
            return false;
        };
        for (int round = 0; round < kSettlingRounds || (opening() && round < 100); ++round)
            QApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    // A list's form, to add a record and on the record the list shows first.
    static void openForms(sh::browse::BrowseView* list) {
        for (auto b : {sh::browse::Button::Insert, sh::browse::Button::Change}) {
            QPushButton* button = list->button(b);
            if (button->isVisible() && button->isEnabled()) button->click();
        }
    }

    // Measures, then closes, whatever window stands over the frame now.
    void closeWhatIsOver(const std::string& step, bool settling = false) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == frame.get() || !w->isVisible() || w->inherits("QMenu") || w->inherits("QToolTip") ||
                w->windowType() == Qt::ToolTip)
                continue;
            if (settling && !settled(w)) continue;
            check(step, w, QRect(QPoint(0, 0), kLaptop));
            // A list over the frame opens its forms from an event of its own, while this
            // watcher goes on measuring, and closes once they are done.
            if (auto* list = qobject_cast<sh::browse::BrowseView*>(w); list && settling) {
                const std::string key = step + "/" + list->windowTitle().toStdString();
                auto [at, first] = formsOpened.try_emplace(key, false);
                if (first)
                    QTimer::singleShot(0, list, [this, list, key] {
                        openForms(list);
                        formsOpened[key] = true;
                    });
                if (!at->second) continue;
            }
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
        }
    }

    // A window is measured as the clerk sees it: once its opening step has run and the
    // events it posted meanwhile (layouts, sizes) are done. Its ticks are kept on the window
    // itself, so that a window made where a closed one stood starts afresh.
    static bool settled(QWidget* w) {
        const int ticks = w->property(kTicksSeen).toInt() + 1;
        w->setProperty(kTicksSeen, ticks);
        if (auto* procedure = qobject_cast<rt::ProcedureWindow*>(w); procedure && !procedure->hasOpened())
            return false;
        if (ticks < kSettlingRounds) return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }

    void check(const std::string& step, QWidget* w, const QRect& room) {
        const std::string title = w->windowTitle().toStdString();
        if (!checked.insert(step + "/" + title).second) return;
        for (const std::string& fault : faultsOf(w, room)) faults.push_back(step + " \"" + title + "\": " + fault);
        ++windows;
        if (qEnvironmentVariableIsSet("WINDOW_FIT_LIST"))
            std::printf("%s \"%s\" %dx%d%s\n", step.c_str(), title.c_str(), w->width(), w->height(),
                        qobject_cast<sh::browse::BrowseView*>(w)
                            ? (" rows " + std::to_string(qobject_cast<sh::browse::BrowseView*>(w)->visibleRows())).c_str()
                            : "");
    }

    // A message's box, once for each text in a step.
    void measureMessage(QMessageBox* box) {
        if (stepNow.empty() || !checked.insert(stepNow + "/" + box->windowTitle().toStdString() + "/" +
                                               box->text().toStdString())
                                    .second)
            return;
        for (const std::string& fault : faultsOf(box, QRect(QPoint(0, 0), kLaptop)))
            faults.push_back(stepNow + " message \"" + box->text().toStdString() + "\": " + fault);
        ++windows;
        if (qEnvironmentVariableIsSet("WINDOW_FIT_LIST"))
            std::printf("%s: box \"%s\" %dx%d\n", stepNow.c_str(), box->windowTitle().toStdString().c_str(),
                        box->width(), box->height());
    }

    // The billing window the menu opened, or null.
    QWidget* billingWindow() const {
        for (QMdiSubWindow* sub : frame->area()->subWindowList())
            if (sub->widget() && sub->widget()->windowTitle() == QStringLiteral("Facturación")) return sub->widget();
        return nullptr;
    }

    fs::path startedIn;
    fs::path savedWindows;
    const sh::SpanishTexts spanish;
    sh::ProcedureRegistry registry;
    std::unique_ptr<sh::FrameWindow> frame =
        std::make_unique<sh::FrameWindow>(sh::mainMenu("HC"), sh::toolbarButtons(), registry, sh::FrameHooks{});
    std::set<std::string> checked;
    std::map<std::string, bool> formsOpened;  // a list over the frame (by step and caption): its forms are done
    std::vector<std::string> faults;
    int windows = 0;
    std::string stepNow;  // the step the walk is on
    MeasuredMessages measured{messages(), [this](QWidget* box) { measureMessage(qobject_cast<QMessageBox*>(box)); }};
    rt::ScopedMessageService measuring{measured};
};

TEST_F(WindowWalk, EveryWindowAClerkReachesIsWholeSpanishAndFitsALaptopScreen) {
    // The test program's screen is the laptop's; the frame fills it, as the program shows it.
    ASSERT_EQ(frame->screen()->geometry().size(), kLaptop);
    frame->showMaximized();
    QApplication::processEvents();

    // The menu, item by item. Items of procedures not built (answering the warning on
    // purpose) are the menu test's; the frame's own actions and outside programs open no
    // window of the system.
    std::set<std::string> reached;
    const std::vector<sh::MenuEntry> menu = sh::mainMenu("HC");
    const sh::MenuEntry* billing = nullptr;
    for (const sh::MenuEntry& e : menu) {
        if ((e.how != sh::How::Start && e.how != sh::How::Call) || !registry.has(e.target)) continue;
        if (e.target == "FACTURA") billing = &e;
        QAction* item = frame->findItem(e.path, e.caption);
        ASSERT_NE(item, nullptr) << e.caption;
        reached.insert(e.target);
        SCOPED_TRACE(e.caption);
        GlobalRequest = 0;
        visit(e.caption, [item] { item->trigger(); });
    }

    // The billing window's buttons, over its one invoice.
    ASSERT_NE(billing, nullptr);
    QAction* billingItem = frame->findItem(billing->path, billing->caption);
    // Its buttons are made in one order every time: a button is known by its place.
    std::set<qsizetype> pressed;
    for (bool more = true; more;) {
        more = false;
        visit("FACTURA", [billingItem] { billingItem->trigger(); }, true);
        QWidget* window = billingWindow();
        ASSERT_NE(window, nullptr) << "the billing window opens from the menu";
        const auto buttons = window->findChildren<QPushButton*>();
        for (qsizetype at = 0; at < buttons.size(); ++at) {
            QPushButton* b = buttons[at];
            if (!b->isVisible() || !b->isEnabled() || pressed.contains(at)) continue;
            pressed.insert(at);
            const std::string name = b->text().trimmed().toStdString();
            SCOPED_TRACE(name);
            visit("FACTURA / " + name, [b] { b->click(); }, true);
            // A button that ended the window: open it again for the others.
            if (!billingWindow()) {
                more = true;
                break;
            }
        }
    }
    frame->area()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_GT(pressed.size(), 8u) << "the billing window's buttons were pressed";

    // The procedures no menu names: the forms and lists the windows call.
    for (const std::string& name : registry.names()) {
        if (reached.contains(name)) continue;
        SCOPED_TRACE(name);
        // A form is opened to add a record, the way its list calls it.
        GlobalRequest = name.starts_with("UP") ? long(glo::InsertRecord) : 0L;
        visit(name, [&] { rt::startProcedure(frame->area(), [&] { registry.invoke(name); }); });
    }
    GlobalRequest = 0;
    EXPECT_GT(windows, 20) << "the procedures opened their windows";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
