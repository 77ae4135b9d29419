#pragma once
// The program's multi-line text box: every box of more than one line in any window is a
// PlainTextBox, never a bare QPlainTextEdit or QTextEdit.
//
// What it adds: a paste of a clipboard that holds no format at all is taken as nothing. That is
// the clipboard of a fresh desktop, or of a program that copied and has since ended, and Qt
// 6.4's own insertion of such data into a multi-line box ends the program (a single-line box
// and an editable combo box take it as nothing already). Every way text reaches the box goes
// through insertFromMimeData: Ctrl+V and Shift+Insert, the context menu's Paste, a middle click
// (the selection clipboard, where the desktop has one) and a drop, so this one override guards
// them all. Anything that carries a format (text, even empty text) goes on to Qt as before.
//
// Tab and Shift+Tab move the focus on and back, as from every other control of a window: a
// person passing through the window by the keyboard never types a tab into its text.

#include <QPlainTextEdit>

class QMimeData;

namespace corvane {

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace corvane
