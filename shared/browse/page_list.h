#pragma once
// The table of a window that lists one page of a browse at a time: the browse logic
// decides the rows and the scrolling, the table shows them and passes the keys, clicks and
// the wheel on. Used by the list windows and by the shell's lists of centres and rights.
#include <optional>

#include <QKeyCombination>
#include <QString>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/browse_logic.h"

class QObject;
class QTableWidget;
class QWheelEvent;

namespace sh::browse {

// No row headings, whole single rows selected, nothing edited in place and no scroll bar
// of its own (the browse scrolls); the mouse events of its rows go to `filter`.
void setUpPageList(QTableWidget* list, QObject* filter);
// Each column as wide as its declaration asks, and never narrower than its picture and its
// heading (already set), though a picture of more than `maxChars` characters (when not 0)
// counts as that many: a window of many columns shows its long texts cut. A text column
// opens at most kOpeningTextChars wide, whatever its declaration, so the list fits the
// screen. Returns the width of them all.
int setColumnWidths(QTableWidget* list, const std::vector<Column>& columns, int maxChars = 0);
// The list was given a `maxChars`: it shows long texts cut, whole when pointed at.
bool cutsLongTexts(const QTableWidget* list);
// The width of all its columns.
int columnsWidth(const QTableWidget* list);
// The rows the table shows at its present height.
int visibleRows(const QTableWidget* list);
// The page's cells, aligned as their columns say, with the browse's current row selected.
// A column narrower than a text of the page widens to it (unless the list cuts long
// texts); true when one did.
bool showPage(QTableWidget* list, const BrowseLogic& logic);
// The scroll a key of the list asks for; none for any other key.
std::optional<Scroll> scrollForKey(int key);
// The scroll a turn of the wheel asks for.
Scroll scrollForWheel(const QWheelEvent& e);
// The scroll a click on a list's own scroll bar asks for (QAbstractSlider's action); none
// for a drag, which acts when the thumb is let go.
std::optional<Scroll> scrollForBar(int action);
// A key of the list handed to the logic as the list event it stands for.
void keyToList(BrowseLogic& logic, QKeyCombination key, const QString& text);

}  // namespace sh::browse
