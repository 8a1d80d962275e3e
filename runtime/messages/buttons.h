#pragma once
// The runtime's message buttons and their captions.
//
// Button n of the caption text (OK first, Help eighth) has the value 2^(n-1); a message
// offers the sum of its buttons and answers with the value of the one pressed.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum Button : int {
    ButtonOk = 1,
    ButtonYes = 2,
    ButtonNo = 4,
    ButtonAbort = 8,
    ButtonRetry = 16,
    ButtonIgnore = 32,
    ButtonCancel = 64,
    ButtonHelp = 128,
};

inline constexpr int kButtonCount = 8;
inline constexpr int kAllButtons = 255;

inline constexpr std::string_view kDefaultButtonCaptions = "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help";
// The same buttons in the language of the system's windows.
inline constexpr std::string_view kSpanishButtonCaptions = "&Aceptar,&Si,&No,A&bortar,&Reintentar,&Ignorar,&Cancelar,A&yuda";

// The captions in force, process-wide, as one comma-separated text in button order.
std::string buttonCaptions();
// The caption of one button value (ButtonYes ...); empty for anything else.
std::string buttonCaption(int button);
// The caption a message box shows on that button: the one in force, except that a button
// left at the runtime's English default shows its Spanish caption.
std::string shownCaption(int button);
// Relabels later messages. Entry n names button n; an empty or missing entry leaves that
// caption as it is, so ",Si,,,,,," changes only the Yes button.
void setButtonCaptions(std::string_view text);

// The buttons a message offers, in button order; no button at all means OK alone.
std::vector<int> offeredButtons(int buttons);
// The default a message really gets: the one asked for when it is offered, else the first.
int effectiveDefaultButton(int buttons, int defaultButton);

}  // namespace rt
