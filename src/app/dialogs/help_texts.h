#pragma once
// Fixed texts of the help windows and the list of the manuals.

#include <QString>
#include <QStringList>
#include <vector>

namespace corvane {

// The 60 lines of the quick instructions. A tab starts the text column; a line of the form
// tab, key, tab, text names a key in the first column; two tabs continue the line before.
QStringList QuickInstructionLines();

// The about box.
QString AboutCaption();       // "About Corvane Planner Vexa"
QString AboutTitleText();     // "Corvane Planner Vexa v6"
QString AboutVersionText();   // "Version  (v8.0.0.0)"

// One entry of Help > Manual: the menu caption, the menu item's name and the PDF file name
// (with extension, without folder) in the program's PDF folder.
struct ManualEntry {
    QString caption;
    QString itemName;
    QString documentName;
    bool separatorBefore = false;
};
// The eleven entries in menu order; a separator stands before the last ("Full Manual").
const std::vector<ManualEntry>& ManualEntries();

} // namespace corvane
