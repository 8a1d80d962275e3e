#pragma once
// A notice: a small window that shows a text and closes by itself when its timer runs
// out, or at once on a mouse click (left, double or right); no key closes it. The caller
// waits for it. One without a timer says, below its text, that a click closes it.
#include <string_view>

#include <QDialog>

class QLabel;
class QTimer;

namespace rt {

class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    // `hundredths`: the timer in hundredths of a second, as the system gives it; 0 keeps
    // the notice until a click. "|" in the text starts a new line.
    NoticeWindow(std::string_view text, int hundredths, QWidget* parent = nullptr);

    QString text() const;
    // A notice that waits for its timer alone: clicks leave it open too.
    void ignoreClicks() { clicksClose_ = false; }

    // The line that tells how to close a notice that waits for a click.
    static constexpr const char* kClickHint = "Haga clic sobre el aviso para continuar";
    // That line, once the notice is shown; null for a notice that closes by itself.
    QLabel* clickHint() const { return hint_; }

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* label_ = nullptr;
    QLabel* hint_ = nullptr;
    QTimer* timer_ = nullptr;
    bool clicksClose_ = true;
};

enum class NoticeClicks { Close, Ignored };

// Shows the notice modally and returns when it has closed.
void showNotice(std::string_view text, int hundredths, QWidget* parent = nullptr,
                NoticeClicks clicks = NoticeClicks::Close);

}  // namespace rt
