#pragma once
// The preview window: shows the pages, moves between them, zooms, saves a PDF, and lets
// the user choose a printer and the copies. exec() returns Accepted when the user chose
// to print; the caller then prints on printer() with copies().
#include <memory>

#include <QDialog>

#include "runtime/report/document.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace rt::report {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Document document, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const { return page_; }  // from 0
    void showPage(int page);
    // Scale of the page to its real size on the screen; 0 fits the page's width.
    void setZoom(double zoom);

    void setCopies(int copies);
    int copies() const;
    QPrinter& printer();

    // "Página 2 de 5"
    QString pageCaption() const;
    // The width the current page is drawn at, in pixels.
    int pageWidthShown() const;
    // The room the page has across the scroll area, in pixels.
    int roomAcross() const;

signals:
    void pageShown(int page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void choosePrinter();
    void savePdf();

    Document document_;
    std::unique_ptr<QPrinter> printer_;
    int page_ = 0;
    double zoom_ = 0;
    QScrollArea* scroll_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* caption_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

}  // namespace rt::report
