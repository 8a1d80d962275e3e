#pragma once
// VERAVISO: the maker's notice in a list that can be printed. It loads the notice copy
// on its first showing behind a progress window, closes on Escape or by itself after
// 100 seconds, and prints every line to the default printer without a preview.
#include <filesystem>
#include <string>

#include <QDialog>
#include <QTimer>

class QListWidget;

namespace sh {

class NoticeViewer : public QDialog {
    Q_OBJECT
public:
    explicit NoticeViewer(std::filesystem::path notice, QWidget* parent = nullptr);

    const QListWidget* list() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void print();

    std::filesystem::path notice_;
    std::string loaded_;
    QListWidget* list_ = nullptr;
    QTimer timer_;
};

void VERAVISO(const std::filesystem::path& notice);

}  // namespace sh
