#pragma once
// The frame's caption: the centre, the last applied update and the data folder, read
// afresh at every tick of the frame's timer.
#include <optional>
#include <string>
#include <string_view>

namespace sh {

// The last row of the update log in record order (not the largest number): 0 and no
// date when the log is empty.
struct LastUpdate {
    long nro = 0;
    long fecha = 0;
};
LastUpdate lastUpdate();

// The centre `cuenta` as Centros holds it; nullopt when it has no record.
struct CentreRow {
    std::string name;              // CEN:NOMBREEST without trailing blanks
    long authorisationExpiry = 0;  // 0: none recorded
};
std::optional<CentreRow> readCentre(short cuenta);

// "SISTEMA TARVIO CENTROS //  CUENTA: 27 (CENTRO NORTE) // Act.: 1504 - 01/02/2024 // Path: /datos"
std::string captionText(short cuenta, std::string_view centreName, const LastUpdate& update,
                        std::string_view dataFolder);

// The caption for the current centre and data folder; nullopt when the centre has no
// record, and the caption then stays as it was.
std::optional<std::string> currentCaption();

}  // namespace sh
