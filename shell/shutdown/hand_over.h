#pragma once
// The hand-over to the updater: "PassPtro.tps" with the number of the update to install
// and "PhSytem.tps" with the main program's folder, each deleted and written afresh in
// the data folder. A file that cannot be deleted keeps what it held; the updater then
// reads that. The update check writes them the same way before its own hand-over.
namespace sh {

struct ShellState;

// Writes both files into the data folder with `updateNumber` and the program folder, and
// makes sure the data folder's PathArchivos ends with the data folder, since the updater
// finds the data folder there.
void writeHandOver(long updateNumber, ShellState& state);

}  // namespace sh
