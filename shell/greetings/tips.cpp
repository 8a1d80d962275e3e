/*
 * Reads help topics from Ayuda by number and keeps a topic's heading and text. It pages through
 * them in a ring, and on leave may clear the tips switch in every Parametros row before releasing
 * the files the constructor took.
 */
#include "shell/greetings/tips.h"

#include <random>

#include "records/actual.h"
#include "records/ayuda.h"
#include "records/parametros.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace sh {

namespace {
constexpr std::size_t kTextShown = 2000;
}

Tips::Tips(std::function<long()> draw) {
    files_.take(rt::fileOf(rec::Ayuda()));
    files_.take(rt::fileOf(rec::Parametros()));
    number_ = draw();
    read(number_);
}

Tips::~Tips() = default;

bool Tips::read(long topic) {
    const auto& A = rec::Ayuda();
    rt::FileCursor help(rt::fileOf(A));
    help.rec().set(A.ORDEN, topic);
    // A missing topic returns before assigning, so the previous heading and text stay.
    if (help.get(A.KeyOrden) != 0) return false;
    heading_ = help.rec().getString(A.CABEZAL);
    text_ = std::string(rt::cut(help.rec().getString(A.TEXTO), kTextShown));
    return true;
}

void Tips::next() {
    // With number 20, or any larger draw, the next is 1; otherwise it is number + 1, so 7 gives 8.
    number_ = number_ >= kTopics ? 1 : number_ + 1;
    read(number_);
}

void Tips::leave(bool doNotShowAgain) {
    if (doNotShowAgain) {
        const auto& P = rec::Parametros();
        rt::FileCursor rows(rt::fileOf(P));
        rows.setOrder();
        while (rows.next() == 0) {
            rows.rec().set(P.MOSTRARTIPS, 0.0);
            if (rows.put() != 0) rt::message("Error al actualizar PARAMETRO...");
        }
    }
    files_.release();
}

long Tips::randomTopic() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<long>(1, kTopics)(engine);
}

}  // namespace sh
