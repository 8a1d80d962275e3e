#pragma once
// The sheet list in Qt: the list window with the check box "Actualizar Solo Autorizados a
// Facturar", which the refresh reads.
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/browse_view.h"

class QCheckBox;

namespace matriz::sessions {

class SheetsView : public sh::browse::BrowseView {
    Q_OBJECT
public:
    explicit SheetsView(std::unique_ptr<sh::browse::BrowseLogic> logic, QWidget* parent = nullptr);
    QCheckBox* authorisedOnly() const { return authorisedOnly_; }

private:
    QCheckBox* authorisedOnly_ = nullptr;
};

}  // namespace matriz::sessions
