#pragma once
// The small report windows of ticks: a prompt, check boxes one under the other, "Cancelar"
// and "Imprimir". What the ticks mean is the caller's; the window only shows them.
#include <functional>
#include <string>
#include <vector>

namespace factura::reports {

struct CheckBox {
    std::string text;
    bool checked = false;
    bool visible = true;
    std::function<void(bool)> toggled;
    std::string tip{};
};

// Runs the window modally until "Cancelar" (after `cancel`) or an "Imprimir" that `print`
// accepts (true) closes it.
void runCheckWindow(const std::string& caption, const std::string& prompt, const std::vector<CheckBox>& boxes,
                    const std::function<void()>& cancel, const std::function<bool()>& print);

}  // namespace factura::reports
