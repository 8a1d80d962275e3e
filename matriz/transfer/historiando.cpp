#include "matriz/transfer/historiando.h"

#include "records/globals.h"
#include "runtime/window/notice_window.h"
// Qt after the storage headers.
#include <QFont>

namespace matriz::transfer {

// Shows the HISTORIANDO notice in bold Arial Black after clearing the global request and response.
// Once the notice closes, the response is set to cancelled.
void HISTOREANDO() {
    GlobalRequest = 0;
    GlobalResponse = 0;
    rt::NoticeWindow notice(kHistoriandoText, 300);
    QFont heavy(QStringLiteral("Arial Black"), 10);
    heavy.setBold(true);
    notice.setFont(heavy);
    notice.exec();
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace matriz::transfer
