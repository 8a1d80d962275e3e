#pragma once
// The small windows of the postings: the concept prompt and the two notices. The billing
// library shows them on the screen (posting_dialogs.h); tests script them.
#include <string>

namespace factura::accounting {

// The concept the prompt hands back: the library's value of old, blank at start.
extern std::string CONCEPTOFACTURA;

class PostingWindows {
public:
    virtual ~PostingWindows() = default;
    // WINCONCEPTOFACTURA: shows the first 30 characters of `proposed` for editing and
    // leaves the text in CONCEPTOFACTURA when it closes, however it closes.
    virtual void WINCONCEPTOFACTURA(const std::string& proposed) = 0;
    // "FACTURA CONTABILIZADA", after an invoice posting was committed.
    virtual void WINFACTURACONTABILIZADA() = 0;
    // "CONTABILIZACIÓN", the part's text, "EFECTIVIZADA !!", after each part committed.
    virtual void WININFCONTA(const std::string& text) = 0;
};

// The windows on the screen.
PostingWindows& postingDialogs();

}  // namespace factura::accounting
