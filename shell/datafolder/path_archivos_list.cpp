#include "shell/datafolder/path_archivos_list.h"

#include <memory>

#include "records/globals.h"
#include "records/path_archivos.h"
#include "runtime/values/fixed_string.h"
// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/browse_view.h"

#include <QPushButton>
#include <QTimer>

namespace sh {

namespace {

using browse::Button;

// The list window of the start-up: once its first page shows, it presses its own button
// and then "Salir".
class PathListView : public browse::BrowseView {
public:
    using BrowseView::BrowseView;

protected:
    void windowOpened() override {
        BrowseView::windowOpened();
        QTimer::singleShot(0, this, [this] {
            const Button first = rt::clip(GLO::PathArchivos).empty() ? Button::Insert : Button::Change;
            button(first)->click();
            if (!hasClosed()) button(Button::Exit)->click();
        });
    }
};

browse::BrowseDecl pathListDecl(const DataFolderSetup& setup, PathArchivosPrompt& prompt) {
    using namespace browse;
    const auto& P = rec::PathArchivos();
    BrowseDecl d;
    d.file = &P;
    d.shape = Shape::Abm;
    d.hasSelectButton = false;
    d.hasDeleteButton = false;
    d.orders = {Order{}};  // record order: the last row names the data folder
    d.columns = {Column{.field = P.PATH, .picture = "@s200", .width = 400, .align = Align::Left}};
    // No data folder is ever deleted from here.
    d.offers = [](long request) { return request != glo::DeleteRecord; };
    d.popup = "&Agregar|&Cambiar";
    d.form = [&setup, &prompt] { UPDATEPATHARCHIVOS(setup, prompt); };
    return d;
}

}  // namespace

void browsePathArchivosWindow(const DataFolderSetup& setup, PathArchivosPrompt& prompt) {
    pointPathArchivosAtProgramFolder(setup.programFolder);
    const browse::BrowseDecl decl = pathListDecl(setup, prompt);
    auto logic = std::make_unique<browse::BrowseLogic>(decl);
    logic->open();
    // A start-up window: it runs before the frame and the caller waits for it.
    PathListView view(std::move(logic));
    view.runModal();
}

}  // namespace sh
