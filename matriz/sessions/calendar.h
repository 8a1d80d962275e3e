#pragma once
// A sheet's dialysis calendar without its window: one or two month grids whose buttons are
// ticked where the sheet has a session day, clicks that tick and clear, and "Actualizar",
// which adds the row of every ticked day that has none and deletes the row of every
// cleared day, in one transaction. A day is looked up by the exact key (sheet, period,
// date), so a row of the same day in another year or period neither ticks a button nor is
// touched; the day marks belong to this calendar, not to the library.
#include <array>
#include <string>
#include <vector>

#include "matriz/sessions/calendar_grid.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

namespace calendar_texts {
inline constexpr const char* kCaption = "  Calendario de Diálisis";
inline constexpr const char* kNoTransaction = "Error al loguear tablas...El Proceso Abortará";
inline constexpr const char* kNoSheet = "Error al localizar paciente.. El Proceso abortará..";
inline constexpr const char* kAddFailed = "Error al agregar Registro seleccionado...";
inline constexpr const char* kDeleteFailed = "Error al Eliminar Registro Deseleccionado...";
inline constexpr const char* kCommitFailed = "Error al grabar los cambios del calendario...El Proceso Abortará";
inline constexpr const char* kNoPeriod = "Ingrese el periodo sobre el cual desea visualizar el calendario";
}  // namespace calendar_texts

class Calendar {
public:
    // One grid per period given; each period is taken as the first day of its month. A
    // blank period shows an empty grid.
    Calendar(long sheet, std::vector<long> periods);

    // Opens PacSesiones and PacSesionesMov, reads the sheet's name and ticks the days
    // that have a row. Shows no message.
    void open();
    // Lets the files go (also on destruction).
    void close() { files_.release(); }

    long sheet() const { return sheet_; }
    const std::string& patient() const { return patient_; }
    int grids() const { return static_cast<int>(grids_.size()); }
    long period(int grid) const { return grids_.at(std::size_t(grid)).period; }
    const MonthGrid& buttons(int grid) const { return grids_.at(std::size_t(grid)).buttons; }
    // The day mark of button 1..37: its day while ticked, 0 while free.
    int mark(int grid, int button) const { return grids_.at(std::size_t(grid)).marks.at(std::size_t(button - 1)); }
    bool ticked(int grid, int button) const { return mark(grid, button) != 0; }

    // A click ticks a free day and clears a ticked one; hidden buttons take no clicks.
    void click(int grid, int button);

    // "Actualizar": true when the rows were written. A failure shows its message, rolls
    // everything of the step back and sounds the error beep (not when the sheet is gone).
    // Either way the calendar is done.
    bool update();

private:
    struct Grid {
        long period = 0;
        MonthGrid buttons{};
        std::array<int, kDayButtons> marks{};
    };

    bool fail(const char* text, bool beep);

    long sheet_;
    std::vector<Grid> grids_;
    std::string patient_;
    sh::OpenFiles files_;
};

}  // namespace matriz::sessions
