// "6.6 Parámetros" as the clerk meets it: the list "PARAMETROS FACTURA" opens the centre's
// row at once in its form (an insert the first time, a change afterwards, with the other
// button hidden) and closes as the form returns; the accounting folder the form names is
// the system's from "Aceptar" on, while the form is still up; a user without the right is
// left at the list.
#include <gtest/gtest.h>

#include "factura/admin/admin_doors.h"
#include "factura/admin/parameters.h"
#include "factura/support/billing_folder.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "runtime/values/fixed_string.h"
// Qt after the storage headers.
#include "shared/files/checkopen.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"
#include "support/qt_environment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace factura::admin;
using sh::browse::BrowseView;
using sh::browse::Button;
using sh::browse::FormView;

class ParametersWindow : public testing_support::BillingFolder {
protected:
    const rec::ParametrosFile& PAR = rec::Parametros();
    void SetUp() override {
        GLO::Cuenta = 12;
        GLO::PathSCont.clear();
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        GLO::PathSCont.clear();
        BillingFolder::TearDown();
    }

    // What the clerk sees while the form is up, and the folder the system works with
    // right after "Aceptar" was pressed in it.
    struct Seen {
        std::string form;
        bool insertShown = false, changeShown = false;
        std::string folderOnAccept;
    };
    Seen open(const char* path) {
        Seen seen;
        testing_support::whenOpen<FormView>([&](FormView& form) {
            seen.form = form.windowTitle().toStdString();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* list = qobject_cast<BrowseView*>(w); list && list->windowTitle() == "PARAMETROS FACTURA") {
                    seen.insertShown = list->button(Button::Insert)->isVisibleTo(list);
                    seen.changeShown = list->button(Button::Change)->isVisibleTo(list);
                }
            form.entry(form.logic().index(PAR.PATHCONTABLE))->setText(QString::fromUtf8(path));
            form.okButton()->click();
            seen.folderOnAccept = GLO::PathSCont;
        });
        BROWSEPARAMETROS();
        return seen;
    }
    int listsOpen() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<BrowseView*>(w); list && list->isVisible()) ++n;
        return n;
    }
};

TEST_F(ParametersWindow, TheListOpensTheCentresRowInItsFormAndClosesWithIt) {
    logOnHolding({kParametersDoor});
    const Seen first = open("/datos/Contable");
    EXPECT_EQ(first.form, "Agregando Registro");
    EXPECT_TRUE(first.insertShown);
    EXPECT_FALSE(first.changeShown);
    EXPECT_EQ(first.folderOnAccept, "/datos/Contable") << "the folder is the system's from Aceptar on";
    EXPECT_EQ(listsOpen(), 0) << "the list closed with its form";

    const Seen second = open("/datos/Otro");
    EXPECT_EQ(second.form, "Modificando Registro");
    EXPECT_FALSE(second.insertShown);
    EXPECT_TRUE(second.changeShown);
    EXPECT_EQ(second.folderOnAccept, "/datos/Otro");
    sh::OpenFiles held{&file(PAR)};
    EXPECT_EQ(file(PAR).records(), 1);
    EXPECT_EQ(listsOpen(), 0);
}

TEST_F(ParametersWindow, WithoutTheRightTheListStaysAndNoFormOpens) {
    logOnHolding({});
    bool formOpened = false;
    std::string listShown;
    testing_support::whenOpen<BrowseView>(
        [&](BrowseView& list) {
            listShown = list.windowTitle().toStdString();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<FormView*>(w) && w->isVisible()) formOpened = true;
            list.close();
        },
        "PARAMETROS FACTURA");
    BROWSEPARAMETROS();
    EXPECT_EQ(listShown, "PARAMETROS FACTURA");
    EXPECT_FALSE(formOpened);
    sh::OpenFiles held{&file(PAR)};
    EXPECT_EQ(file(PAR).records(), 0);
}

}  // namespace
