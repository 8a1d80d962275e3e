// The data-folder list window of the start-up on the offscreen display: it presses its own
// button, lets the form run and closes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "records/globals.h"
#include "records/path_archivos.h"
#include "shared/browse/browse_view.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/path_archivos_list.h"
#include "shellsvc_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace shellsvc_test;
using Strings = std::vector<std::string>;
using sh::browse::BrowseView;
using sh::browse::Button;

// Returns the first visible BrowseView that has not yet closed, or nullptr so ask can still answer
// when no list is on screen.
BrowseView* openList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<BrowseView*>(w); v && v->isVisible() && !v->hasClosed()) return v;
    return nullptr;
}

// The form's entry: each answer is the text accepted, or nullopt for "Cancelar". While
// it asks, the list window is looked at.
class Prompt : public sh::PathArchivosPrompt {
public:
    // Answers are consumed front first. Once they run out, ask returns nullopt, which acts as
    // Cancelar.
    std::deque<std::optional<std::string>> answers;
    // Each text the form proposes is recorded, in order.
    Strings shown;
    // Called with the open list each time the form asks. looked records that it ran at least once.
    std::function<void(BrowseView&)> look;
    bool looked = false;

    std::optional<std::string> ask(const std::string& text) override {
        shown.push_back(text);
        if (BrowseView* v = openList(); v && look) {
            looked = true;
            look(*v);
        }
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

class PathWindow : public ServicesFixture {
protected:
    // Pairs the fixture's program folder with its settings file, as the window expects.
    sh::DataFolderSetup setup() const { return {programFolder(), settingsFile()}; }
    Strings recorded() {
        // Points the PathArchivos file at the program folder before opening it, so this reads the
        // same file the window wrote. The OpenFiles holder keeps it open for this scope.
        sh::pointPathArchivosAtProgramFolder(programFolder());
        auto& f = rt::fileOf(rec::PathArchivos());
        sh::OpenFiles open{&f};
        rt::FileCursor c(f);
        c.setOrder();
        Strings out;
        while (c.next() == 0) out.push_back(c.rec().getString(rec::PathArchivos().PATH));
        return out;
    }
    static std::string cell(BrowseView& v, int row) {
        auto* item = v.list()->item(row, 0);
        // The first-column text is trimmed, or "" when the row has no item.
        return item ? item->text().trimmed().toStdString() : "";
    }

    Prompt prompt;
};

TEST_F(PathWindow, WithoutADataFolderTheListOpensTheInsertFormAndThenCloses) {
    // With no folder in force, the window opens the insert form straight away.
    GLO::PathArchivos.clear();
    prompt.answers = {dataFolder().string()};
    prompt.look = [](BrowseView& v) {
        EXPECT_EQ(v.windowTitle(), "");
        EXPECT_EQ(v.list()->rowCount(), 0);
        EXPECT_EQ(v.button(Button::Insert)->text(), "&Agregar");
        EXPECT_FALSE(v.button(Button::Delete)->isEnabled());
        // Delete is both disabled and hidden, and it must stay so.
        EXPECT_TRUE(v.button(Button::Delete)->isHidden()) << "no folder is deleted from this list";
    };

    sh::browsePathArchivosWindow(setup(), prompt);

    // The proposed text is the default data folder. The accepted answer becomes both the global
    // setting and the only record, and the window then ends with RequestCancelled.
    EXPECT_TRUE(prompt.looked);
    EXPECT_EQ(prompt.shown, Strings{sh::defaultDataFolder(programFolder()).string()})
        << "the insert proposes a data folder of its own";
    EXPECT_EQ(GLO::PathArchivos, dataFolder().string());
    EXPECT_EQ(recorded(), Strings{dataFolder().string()});
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

TEST_F(PathWindow, WithAFolderInForceTheHighlightedRowIsChanged) {
    {
        // The block ends the OpenFiles holder before the window opens the same file, leaving
        // "/antes" as the only record.
        sh::pointPathArchivosAtProgramFolder(programFolder());
        auto& f = rt::fileOf(rec::PathArchivos());
        sh::OpenFiles open{&f};
        f.rec().clear();
        f.rec().set(rec::PathArchivos().PATH, "/antes");
        ASSERT_EQ(f.add(), 0);
    }
    GLO::PathArchivos = "/antes";
    prompt.answers = {dataFolder().string()};
    prompt.look = [](BrowseView& v) {
        EXPECT_EQ(cell(v, 0), "/antes");
        // The row's popup offers only Agregar and Cambiar, separated by "|".
        EXPECT_EQ(v.logic().popupText(), "&Agregar|&Cambiar");
    };

    sh::browsePathArchivosWindow(setup(), prompt);

    EXPECT_TRUE(prompt.looked);
    // The form proposes the highlighted row's path. Accepting replaces that record rather than
    // adding one, so one record remains.
    EXPECT_EQ(prompt.shown, Strings{"/antes"});
    EXPECT_EQ(recorded(), Strings{dataFolder().string()});
    EXPECT_EQ(GLO::PathArchivos, dataFolder().string());
}

TEST_F(PathWindow, CancelRecordsNothing) {
    GLO::PathArchivos.clear();
    // The single nullopt answer cancels the form. Nothing is recorded, the global stays empty and
    // no message appears.
    prompt.answers = {std::nullopt};
    sh::browsePathArchivosWindow(setup(), prompt);
    EXPECT_TRUE(GLO::PathArchivos.empty());
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(messages().shown().empty());
}

}  // namespace
