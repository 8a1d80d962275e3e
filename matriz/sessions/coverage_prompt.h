#pragma once
// "Selección Cobertura": the coverage of the haemodialysis sheet, kept in
// CoberturaPlanillaHD for the run of the program; 0 prints every coverage after asking.
// Closing the window cancels the printing (GlobalResponse 2); "  Continuar" answers 1.
#include <functional>
#include <string>

namespace matriz::sessions {

// True when the user went on ("  Continuar"); false when the window was closed.
bool WINCOBERTURA();

namespace coverage_prompt {

inline constexpr const char* kCaption = "Selección Cobertura";
inline constexpr const char* kAllCoveragesTitle = "ATENCIÓN !!!";
inline constexpr const char* kAllCoverages =
    "NO ha especificado cobertura alguna ... Se imprimirán las planillas de todas las coberturas "
    "...||ESTÁ UD. DE ACUERDO?";

class CoveragePrompt {
public:
    // `picker`: the coverage lookup, called with GlobalRequest 4 (the coverage list).
    explicit CoveragePrompt(long code, std::function<void()> picker);

    long code() const { return code_; }
    const std::string& name() const { return name_; }
    bool nameShown() const { return nameShown_; }

    // The entry took `typed`: a code that is not a coverage goes to the lookup; false when
    // the lookup was cancelled (the cursor stays in the entry).
    bool accepted(long typed);
    // The lookup button.
    void lookup();
    // "  Continuar": true closes the window and prints with the code.
    bool proceed();

private:
    bool pick();  // the lookup; true when completed (the code is the picked one)
    void describe();

    long code_;
    std::string name_;
    bool nameShown_ = false;
    std::function<void()> picker_;
};

}  // namespace coverage_prompt

}  // namespace matriz::sessions
