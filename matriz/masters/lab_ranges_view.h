#pragma once
// The static window of the laboratory ranges considered: fixed texts, no caption, closes
// itself on its first timer tick. Written by hand: it lists no file and edits no record,
// so neither a list nor a form declaration describes it.
#include "matriz/masters/lab_ranges.h"
#include "runtime/window/procedure_window.h"

namespace matriz::lab_ranges {

class StaticRangesWindow : public rt::ProcedureWindow {
    Q_OBJECT
public:
    explicit StaticRangesWindow(int closeAfterMs = kStaticWindowMs, QWidget* parent = nullptr);

protected:
    void windowOpened() override;

private:
    int closeAfterMs_;
};

}  // namespace matriz::lab_ranges
