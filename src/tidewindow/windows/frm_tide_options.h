#pragma once
// frmTideOptions, "Tide Configurations Settings": summer time, the heights shown, and the
// draught and clearance under the keel. O.K. stores them in the settings file.

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QPushButton;

namespace corvane {

class FrmTideOptions : public QDialog {
    Q_OBJECT
public:
    explicit FrmTideOptions(QWidget* parent = nullptr);

    QRadioButton* optNonDaylightsavings = nullptr;
    QRadioButton* optDaylightSavings = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr; // hidden
    QRadioButton* Option3 = nullptr;
    QLineEdit* ukctext = nullptr;
    QLineEdit* draughttext = nullptr;
    QPushButton* Command1 = nullptr; // Cancel
    QPushButton* optionsok = nullptr;

    // Reads the boxes into the settings record and writes it; false (message shown, nothing
    // changed) when the settings file cannot be written.
    void optionsokClick();

signals:
    // The tide window's menus that the double-click shows.
    void showAdvancedMenus();

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override;
};

// A draught or clearance box read back in the user's number format ("0,5" under a comma
// locale), "." always accepted too; leading number only ("1.2m" is 1.2); no number gives 0.
float readMetresBox(const QString& text);

} // namespace corvane
