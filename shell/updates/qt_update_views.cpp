/*
 * Sends each update-check view to its window: the verifying notice, the download notice for the
 * given mode, and the notice viewer.
 */
#include "shell/updates/qt_update_views.h"

#include "shell/updates/notice_viewer.h"
#include "shell/updates/notice_windows.h"

namespace sh {

void QtUpdateViews::verifyingUpdates() { WINVERIFICANDOACT(); }
void QtUpdateViews::downloadNotice(int mode) { WINDESCARGA(mode); }
void QtUpdateViews::showNotice(const std::filesystem::path& notice) { VERAVISO(notice); }

}  // namespace sh
