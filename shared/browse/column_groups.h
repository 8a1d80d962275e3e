#pragma once
// The headings over groups of a list's columns: a row above the list whose labels stand
// over the columns they group, and stay there as the columns are resized or the list
// scrolls sideways. Used by the list windows and by the lists a window fills itself.
#include <vector>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/declaration.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace sh::browse {

// The columns' own headings; a group's heading stands over its first column when that
// column has none, and then needs no row above.
QStringList columnHeadings(const std::vector<Column>& columns);

class ColumnGroups : public QWidget {
public:
    // The row over `list` (to be laid out right above it), or null when no group needs one.
    static ColumnGroups* over(QTableWidget* list, const std::vector<Column>& columns, QWidget* parent);
    // Puts each heading over its columns again.
    void place();

private:
    ColumnGroups(QTableWidget* list, QWidget* parent);

    struct Heading {
        int first, last;
        QLabel* label;
    };
    QTableWidget* list_;
    std::vector<Heading> headings_;
};

}  // namespace sh::browse
