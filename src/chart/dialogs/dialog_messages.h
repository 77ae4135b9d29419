#pragma once
// Message boxes of the chart windows, through one hook so tests can answer them.

#include <QMessageBox>
#include <QString>
#include <functional>

namespace corvane {

using ChartDialogMessageHook = std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>;

// Replaces the hook (an empty one restores the message box) and returns the old one.
ChartDialogMessageHook setChartDialogMessageHook(ChartDialogMessageHook hook);
// Shows an OK message box (or hands it to the hook).
void chartDialogMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// The program's title on its message boxes.
inline QString chartAppTitle() { return QStringLiteral("Corvane"); }

} // namespace corvane
