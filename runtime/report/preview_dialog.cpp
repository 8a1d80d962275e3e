/*
 * Shows a Document in a dialog: a toolbar of page buttons, a "Página n de m" caption, a zoom
 * choice, a copies box and the print, PDF and close buttons, above a scroll area whose QLabel
 * holds the current page as a pixmap. Each page change, zoom change or viewport resize in fit mode
 * goes through render(), which draws the page with pageImage at a dots-per-inch worked out from
 * the zoom. choosePrinter only picks the printer and the copies and accepts the dialog; the caller
 * does the printing.
 */
#include "runtime/report/preview_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "runtime/report/render.h"

namespace rt::report {

PreviewDialog::PreviewDialog(Document document, QWidget* parent)
    : QDialog(parent), document_(std::move(document)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // A document without a title still gets a caption for the window.
    setWindowTitle(document_.title().empty() ? tr("Vista previa") : QString::fromStdString(document_.title()));
    auto* tools = new QHBoxLayout;
    first_ = new QPushButton(QStringLiteral("|<"), this);
    previous_ = new QPushButton(QStringLiteral("<"), this);
    next_ = new QPushButton(QStringLiteral(">"), this);
    last_ = new QPushButton(QStringLiteral(">|"), this);
    caption_ = new QLabel(this);
    zoomBox_ = new QComboBox(this);
    // Item data 0.0 means fit to width, the same value zoom_ starts with, so the first entry
    // matches the initial state without the signal having to fire.
    zoomBox_->addItem(tr("Ancho de página"), 0.0);
    for (int pct : {50, 75, 100, 150, 200}) zoomBox_->addItem(QStringLiteral("%1 %").arg(pct), pct / 100.0);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, 999);
    auto* print = new QPushButton(tr("&Imprimir..."), this);
    auto* pdf = new QPushButton(tr("&Guardar PDF..."), this);
    auto* close = new QPushButton(tr("&Cerrar"), this);
    for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(caption_),
                       static_cast<QWidget*>(next_), static_cast<QWidget*>(last_)})
        tools->addWidget(w);
    tools->addSpacing(12);
    tools->addWidget(new QLabel(tr("Ampliación:"), this));
    tools->addWidget(zoomBox_);
    tools->addSpacing(12);
    tools->addWidget(new QLabel(tr("Copias:"), this));
    tools->addWidget(copies_);
    tools->addStretch();
    tools->addWidget(print);
    tools->addWidget(pdf);
    tools->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel;
    scroll_->setWidget(image_);
    // "Ancho de página" follows the room the scroll area really has, which it learns only
    // once it is shown and laid out, long after this constructor.
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(document_.pageCount() - 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    connect(print, &QPushButton::clicked, this, &PreviewDialog::choosePrinter);
    connect(pdf, &QPushButton::clicked, this, &PreviewDialog::savePdf);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    resize(900, 1000);
    // This first render happens before the dialog is shown, so its fit-to-width size is
    // provisional; the viewport's resize event later renders it again at the real width.
    showPage(0);
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showPage(int page) {
    // The upper bound is kept at 0 or more so that an empty document does not pass clamp a high
    // bound below its low one; with 5 pages, showPage(7) shows page 4 and showPage(-1) shows page
    // 0.
    page_ = std::clamp(page, 0, std::max(document_.pageCount() - 1, 0));
    caption_->setText(pageCaption());
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < document_.pageCount());
    last_->setEnabled(page_ + 1 < document_.pageCount());
    render();
    emit pageShown(page_);
}

void PreviewDialog::setZoom(double zoom) {
    zoom_ = zoom;
    render();
}

void PreviewDialog::setCopies(int copies) { copies_->setValue(copies); }

int PreviewDialog::copies() const { return copies_->value(); }

QPrinter& PreviewDialog::printer() { return *printer_; }

QString PreviewDialog::pageCaption() const {
    // An empty document reads "Página 0 de 0" rather than "Página 1 de 0".
    return tr("Página %1 de %2").arg(document_.empty() ? 0 : page_ + 1).arg(document_.pageCount());
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(page_ + 1); return;
    case Qt::Key_PageUp: showPage(page_ - 1); return;
    case Qt::Key_Home: showPage(0); return;
    case Qt::Key_End: showPage(document_.pageCount() - 1); return;
    default: QDialog::keyPressEvent(event);
    }
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only the fit-to-width mode depends on the viewport's size; a fixed zoom ignores resizes. The
    // base filter still sees the event.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoom_ == 0) render();
    return QDialog::eventFilter(watched, event);
}

int PreviewDialog::roomAcross() const {
    // The vertical scroll bar may come and go with the page's height; leave it its room.
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // When the bar is hidden, its width is subtracted anyway, so a page that becomes tall enough
    // to show the bar still fits across. When it is shown, the viewport already excludes it. The
    // last 8 pixels are spare room.
    return scroll_->viewport()->width() - (bar->isVisible() ? 0 : bar->sizeHint().width()) - 8;
}

int PreviewDialog::pageWidthShown() const { return image_->pixmap().isNull() ? 0 : image_->pixmap().width(); }

void PreviewDialog::render() {
    if (document_.empty()) {
        image_->clear();
        return;
    }
    const double screenDpi = logicalDpiX();
    // A zoom of 1.0 draws at the screen's logical resolution, which is the page's real size; 2.0
    // doubles it.
    double dpi = screenDpi * zoom_;
    if (zoom_ == 0) {
        const int room = roomAcross();
        const double paperInches = document_.setup().paperWidth() / (25.4 * kUnitsPerMm);
        // For example, A4 portrait is 210 mm, about 8.27 inches, so 800 pixels of room gives about
        // 97 dpi. The floor of 100 pixels keeps the resolution positive when the viewport is tiny
        // or not yet laid out.
        dpi = std::max(room, 100) / paperInches;
    }
    image_->setPixmap(QPixmap::fromImage(pageImage(document_, page_, dpi)));
    // The label takes the pixmap's size so that the scroll area knows how far to scroll.
    image_->resize(image_->pixmap().size());
}

void PreviewDialog::choosePrinter() {
    // The print dialog opens with the copies from the spin box.
    printer_->setCopyCount(copies());
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The copies are made when the document prints, not by the dialog's printer setting.
    setCopies(std::max(printer_->copyCount(), 1));
    printer_->setCopyCount(1);
    // Accepting ends exec() with Accepted, which tells the caller to print on printer() with
    // copies().
    accept();
}

void PreviewDialog::savePdf() {
    QString file = QFileDialog::getSaveFileName(this, tr("Guardar como PDF"), QString(), tr("Documentos PDF (*.pdf)"));
    if (file.isEmpty()) return;
    // The suffix check ignores case, so "Informe.PDF" is kept as it is.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    std::string error;
    // Writing fails when the PDF painter cannot begin on the file; the reason is shown in a
    // warning box with the window's caption.
    if (!writePdf(document_, file.toStdString(), &error))
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

}  // namespace rt::report
