#pragma once
// A scroll area as large as what it holds, up to the room its window has on the screen less
// what the window needs beside it (its buttons): a form laid out taller or wider than a
// laptop's screen scrolls, and its buttons stay in sight.
#include <QScrollArea>

namespace sh {

class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    // `reserve`: the window's room taken by what stands outside the scroll area.
    FittingScrollArea(QWidget* content, QSize reserve, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize reserve_;
};

}  // namespace sh
