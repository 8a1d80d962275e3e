// The postings' small windows on the screen.
#include "factura/accounting/posting_windows.h"
#include "factura/run/billing_dialogs.h"
#include "records/globals.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/notice_window.h"

#include <QLineEdit>

namespace factura::accounting {

namespace {

// Each window keeps the caller's request for itself and answers "cancelled".
struct Request {
    Request() {
        GlobalRequest = 0;
        GlobalResponse = 0;
    }
    ~Request() { GlobalResponse = glo::RequestCancelled; }
};

class PostingDialogs : public PostingWindows {
public:
    void WINCONCEPTOFACTURA(const std::string& proposed) override {
        Request r;
        CONCEPTOFACTURA = std::string(rt::cut(proposed, 30));
        PromptDialog d("CONCEPTO DE LA FACTURA A CONTABILIZAR", {});
        QLineEdit* entry = d.addEntry("Concepto de la Factura:", CONCEPTOFACTURA);
        entry->setMaxLength(30);
        entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * 34);  // the 30 characters in view
        entry->setToolTip(QString::fromUtf8("Concepto de Contabilización de la factura "));
        entry->setStatusTip(entry->toolTip());
        entry->setFocus();
        d.addButtons({"Continuar"});
        d.exec();
        // However it closed, the entry's text is the answer.
        CONCEPTOFACTURA = std::string(rt::cut(entry->text().toStdString(), 30));
    }
    void WINFACTURACONTABILIZADA() override {
        Request r;
        rt::showNotice("FACTURA CONTABILIZADA", 300);
    }
    void WININFCONTA(const std::string& text) override {
        Request r;
        // Its three seconds alone end it: no key or click.
        rt::showNotice("CONTABILIZACIÓN|" + std::string(rt::cut(text, 40)) + "|EFECTIVIZADA !!", 300, nullptr,
                       rt::NoticeClicks::Ignored);
    }
};

}  // namespace

PostingWindows& postingDialogs() {
    static PostingDialogs dialogs;
    return dialogs;
}

}  // namespace factura::accounting
