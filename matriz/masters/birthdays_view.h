#pragma once
// The birthday windows in Qt: the list and form windows of the browse machinery with
// their pictures, enlarged by the user through the window resizer. Once a window opens,
// its layout has placed the controls; from then on the resizer moves them.
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"
#include "shared/widgets/window_resizer.h"

class QLabel;

namespace matriz::birthdays {

class CumplesView : public sh::browse::BrowseView {
    Q_OBJECT
public:
    explicit CumplesView(std::unique_ptr<sh::browse::BrowseLogic> logic, QWidget* parent = nullptr);
    const sh::ResizerState& resizer() const { return resizer_; }

protected:
    void windowOpened() override;
    void windowResized() override;
    void windowClosed() override;

private:
    sh::ResizerState resizer_;
    QLabel* balloons_ = nullptr;
    QLabel* gift_ = nullptr;
};

class CumplesFormView : public sh::browse::FormView {
    Q_OBJECT
public:
    explicit CumplesFormView(std::unique_ptr<sh::browse::FormLogic> logic, QWidget* parent = nullptr);
    const sh::ResizerState& resizer() const { return resizer_; }

protected:
    void windowOpened() override;
    void windowResized() override;
    void windowClosed() override;

private:
    sh::ResizerState resizer_;
    QLabel* cake_ = nullptr;
};

}  // namespace matriz::birthdays
