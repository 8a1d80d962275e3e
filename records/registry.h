#pragma once
// Every data-file declaration, listed by the declarations themselves: each records/*.cpp
// puts its accessors into a `Registered` at namespace scope, so adding a file adds
// nothing elsewhere:
//   namespace { const Registered registered[] = {Registered(Ciudad)}; }
// The records library is linked whole, so no declaration's object file is left out.
#include <functional>
#include <vector>

#include "runtime/storage/decl.h"

namespace rec {

using FileAccessor = std::function<const rt::FileDef&()>;

class Registered {
public:
    template <class File>
    explicit Registered(const File& (*accessor)()) {
        add([accessor]() -> const rt::FileDef& { return accessor(); });
    }

private:
    static void add(FileAccessor accessor);
};

// The declarations, in order of their names.
std::vector<const rt::FileDef*> allFiles();

}  // namespace rec
