#pragma once
// Every field of the settings record (`ConfigRecord`, config.h), in file order, as the record
// layout reads and writes it: its offset and size in the file's record, and where it lies in a
// ConfigRecord in memory, so a table of fields kept elsewhere, naming them as members, can be
// checked against the record. An array's entries are fields of their own.

#include <cstddef>
#include <vector>

namespace corvane {

struct ConfigFieldPlace {
    int fileOffset = 0;
    int size = 0;
    std::ptrdiff_t memoryOffset = 0;
};

std::vector<ConfigFieldPlace> configFieldPlaces();

} // namespace corvane
