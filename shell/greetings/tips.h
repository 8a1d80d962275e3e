#pragma once
// The tips window's logic: one of the help topics 1 to 20, paged forwards in a ring, and
// the switch that stops the window from opening at later starts.
#include <functional>
#include <string>

#include "shared/files/checkopen.h"

namespace sh {

class Tips {
public:
    static constexpr long kTopics = 20;

    // Opens Ayuda and Parametros through their counters and shows the topic drawn by
    // `draw` (1 to 20). A topic without a record leaves heading and text blank.
    explicit Tips(std::function<long()> draw);
    ~Tips();
    Tips(const Tips&) = delete;
    Tips& operator=(const Tips&) = delete;

    long number() const { return number_; }
    const std::string& heading() const { return heading_; }
    const std::string& text() const { return text_; }  // the topic's first 2000 characters

    // "Próximo ": the next topic, 1 after 20; one without a record keeps the tip shown.
    void next();

    // Leaving: with the box " No Volver a mostrar esta ventana" ticked, every Parametros
    // row gets its tips switch 0 (a row that cannot be written says so, the rest go on).
    void leave(bool doNotShowAgain);

    // A draw from 1 to 20, uniform.
    static long randomTopic();

private:
    bool read(long topic);

    OpenFiles files_;
    long number_ = 0;
    std::string heading_;
    std::string text_;
};

}  // namespace sh
