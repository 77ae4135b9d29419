#pragma once
// A window's background brush.

#include <QBrush>
#include <cstdint>

class QWidget;

namespace corvane {

// The window's background brush (mode 1, the only one used).
void SetWindowBackgroundBrush(QWidget* window, const QBrush& brush, int32_t mode = 1);

} // namespace corvane
