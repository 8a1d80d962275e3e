#pragma once
// A workstation for tests: a temporary data folder with its storage made current (and its
// INI files' folder, as the program's current folder is), the scripted message service
// recording every message, and halts thrown as rt::HaltCalled.
#include <memory>

#include "runtime/messages/scripted_messages.h"
#include "runtime/process/halt.h"
#include "runtime/storage/storage.h"
#include "support/temp_folder.h"

namespace testing_support {

class Station {
public:
    Station();
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    const std::filesystem::path& folder() const { return dir_.path(); }
    rt::Storage& storage() { return *storage_; }
    rt::ScriptedMessages& messages() { return messages_; }
    rt::DataFile& file(const rt::FileDef& def) { return storage_->file(def); }

private:
    TempFolder dir_;
    std::unique_ptr<rt::Storage> storage_;
    rt::ScriptedMessages messages_;
    rt::MessageService* previous_ = nullptr;
    std::filesystem::path previousWindows_;
};

}  // namespace testing_support
