/*
 * Keeps the process-wide button captions in one mutex-guarded array, built from
 * kDefaultButtonCaptions on first use and overwritten by setButtonCaptions. Each button is a
 * single bit, 1 << n, whose index n picks its caption. shownCaption swaps a caption still equal to
 * its default for the Spanish one. offeredButtons and effectiveDefaultButton turn a mask into the
 * buttons shown and the one preselected.
 */
#include "runtime/messages/buttons.h"

#include <array>
#include <mutex>

namespace rt {

namespace {

struct Captions {
    std::mutex lock;
    std::array<std::string, kButtonCount> text;
    Captions() { apply(kDefaultButtonCaptions); }

    // An empty or missing piece leaves that caption as it was: "A,,C" sets captions 0 and 2 and
    // keeps 1 and the rest.
    void apply(std::string_view all) {
        std::size_t start = 0;
        for (int n = 0; n < kButtonCount && start <= all.size(); ++n) {
            std::size_t comma = all.find(',', start);
            std::string_view entry =
                all.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            if (!entry.empty()) text[n] = std::string(entry);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
};

Captions& captions() {
    static Captions c;
    return c;
}

// Entry n of a comma-separated caption text.
std::string_view entry(std::string_view all, int n) {
    for (; n > 0; --n) {
        const std::size_t comma = all.find(',');
        if (comma == std::string_view::npos) return {};
        all.remove_prefix(comma + 1);
    }
    return all.substr(0, all.find(','));
}

// Only a single bit below 1 << kButtonCount has an index; a combination gives -1 and so an empty
// caption.
int indexOf(int button) {
    for (int n = 0; n < kButtonCount; ++n)
        if (button == (1 << n)) return n;
    return -1;
}

}  // namespace

std::string buttonCaptions() {
    auto& c = captions();
    std::lock_guard g(c.lock);
    std::string out;
    for (int n = 0; n < kButtonCount; ++n) {
        if (n) out += ',';
        out += c.text[n];
    }
    return out;
}

std::string buttonCaption(int button) {
    int n = indexOf(button);
    if (n < 0) return {};
    auto& c = captions();
    std::lock_guard g(c.lock);
    return c.text[n];
}

std::string shownCaption(int button) {
    const int n = indexOf(button);
    if (n < 0) return {};
    const std::string caption = buttonCaption(button);
    return caption == entry(kDefaultButtonCaptions, n) ? std::string(entry(kSpanishButtonCaptions, n)) : caption;
}

void setButtonCaptions(std::string_view text) {
    auto& c = captions();
    std::lock_guard g(c.lock);
    c.apply(text);
}

std::vector<int> offeredButtons(int buttons) {
    buttons &= kAllButtons;
    // Bits outside kAllButtons are dropped, and a mask left empty means ButtonOk alone.
    if (buttons == 0) buttons = ButtonOk;
    std::vector<int> out;
    for (int n = 0; n < kButtonCount; ++n)
        if (buttons & (1 << n)) out.push_back(1 << n);
    return out;
}

int effectiveDefaultButton(int buttons, int defaultButton) {
    auto offered = offeredButtons(buttons);
    for (int b : offered)
        if (b == defaultButton) return b;
    // A default that is not offered falls back to the first offered button in bit order.
    return offered.front();
}

}  // namespace rt
