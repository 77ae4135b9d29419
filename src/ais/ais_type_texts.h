#pragma once
// The words a sailor reads for AIS codes: ship and cargo type, aid-to-navigation type and the
// navigational status of a target.

#include <QString>
#include <cstdint>

namespace corvane::ais {

QString ShipTypeText(int32_t type);
QString AtoNTypeText(int16_t type);
// Status 1 (how class B targets are kept) is the empty text; 100 marks an aid to navigation.
QString NavStatusText(int16_t status);

} // namespace corvane::ais
