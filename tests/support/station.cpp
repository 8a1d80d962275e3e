#include "support/station.h"

#include "runtime/errors.h"
#include "runtime/ini/ini.h"
#include "runtime/messages/buttons.h"

namespace testing_support {

Station::Station() : storage_(std::make_unique<rt::Storage>(dir_.path())) {
    rt::Storage::setCurrent(storage_.get());
    previous_ = rt::setMessageService(&messages_);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    rt::setHaltHandler([](int code, std::string_view text) { throw rt::HaltCalled{code, std::string(text)}; });
    rt::clearError();
    // An INI a test writes by a bare name stays in its folder, never where the tests run.
    previousWindows_ = rt::ini::windowsFolder();
    rt::ini::setWindowsFolder(dir_.path());
}

Station::~Station() {
    rt::ini::setWindowsFolder(previousWindows_);
    rt::setHaltHandler({});
    rt::setMessageService(previous_);
    if (storage_->inTransaction()) storage_->rollback();
    rt::Storage::setCurrent(nullptr);
}

}  // namespace testing_support
