#pragma once
// The update check's windows on screen.
#include "shell/updates/update_check.h"

namespace sh {

class QtUpdateViews : public UpdateViews {
public:
    void verifyingUpdates() override;
    void downloadNotice(int mode) override;
    void showNotice(const std::filesystem::path& notice) override;
};

}  // namespace sh
