#pragma once
// The "wait" mouse cursor for the life of a scope. Without a GUI application (logic under
// test) it only counts, so that tests can see where the cursor would show "wait".

namespace rt {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // How many wait cursors are in force now.
    static int depth();

private:
    bool shown_ = false;
};

}  // namespace rt
