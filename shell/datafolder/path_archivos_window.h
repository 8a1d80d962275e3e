#pragma once
// The data-folder form on screen: "Path de Archivos" with its one entry.
#include "shell/datafolder/path_archivos.h"

namespace sh {

class QtPathArchivosPrompt : public PathArchivosPrompt {
public:
    std::optional<std::string> ask(const std::string& text) override;
};

}  // namespace sh
