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

    // Checks the depth boxes against their settings fields' ranges, then writes the boxes into
    // the settings record; a box refused, or a settings file that cannot be written, shows a
    // message and changes nothing.
    void optionsokClick();

signals:
    // The tide window's menus that the double-click shows.
    void showAdvancedMenus();

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override;
};

} // namespace corvane
