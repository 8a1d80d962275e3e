#pragma once
// A short note for the user in the frame's status bar, where the runtime tells what an entry
// takes: the frame that holds the widget, or, for a window over it, the frame open behind.
#include <QString>

class QWidget;

namespace rt {

// Shows `text` for a while in the status bar of the frame of `from`; false when no frame
// with a status bar is open.
bool showStatus(const QWidget* from, const QString& text);

}  // namespace rt
