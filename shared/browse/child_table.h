#pragma once
// The table of a child list (a second list tied to a record), shared by the form and list
// windows: its headings and widths as declared, rows shown from its ChildRows.
// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/child_list.h"

class QIcon;
class QTableWidget;
class QWidget;

namespace sh::browse {

QTableWidget* childTable(const ChildList& list, QWidget* parent);
void showChildRows(QTableWidget* table, const ChildRows& rows);

// The picture an icon name stands for ("Aceptar.ico"); a null icon for none.
QIcon iconNamed(const std::string& name);

}  // namespace sh::browse
