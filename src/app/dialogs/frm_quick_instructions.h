#pragma once
// The quick instructions: a fixed list of short instructions, printed by "Print".

#include <QDialog>

class QListWidget;
class QPushButton;

namespace corvane {

class FrmQuickInstructions : public QDialog {
    Q_OBJECT
public:
    explicit FrmQuickInstructions(QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QPushButton* cmdPrint() const { return m_cmdPrint; }
    QPushButton* cmdOK() const { return m_cmdOK; }

    // Prints six empty lines, then every line of the list at one fifteenth of the page width,
    // on the program's printer. A failure shows "Printer Error". Returns true when printed.
    bool printInstructions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdOK = nullptr;
};

} // namespace corvane
