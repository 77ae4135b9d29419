/*
 * Builds the tide settings dialog and carries its values both ways. The constructor makes the
 * widgets, fills them from the global Config record and wires the buttons. O.K. goes back the
 * other way: optionsokClick reads the radio buttons and both depth boxes, checks the depths, and
 * hands the values to ChangeConfig as one change. The window closes with an accepted result only
 * after that change has succeeded; Cancel leaves without storing.
 */
#include "tidewindow/windows/frm_tide_options.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/position_text.h"
#include "platform/number_text.h"
#include "platform/gui/window_keys.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
// Seven significant digits suit a float: 0.1f widened to double is 0.10000000149, and is shown
// here as 0.1. The decimal sign follows the user's default locale.
QString metresText(float v) { return QLocale().toString(double(v), 'g', 7); }
} // namespace

FrmTideOptions::FrmTideOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTideOptions"));
    setWindowTitle(QStringLiteral("Tide Configurations Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* summer = new QGroupBox(QStringLiteral("Daylight Savings (This affects the entire program)"), this);
    auto* sl = new QVBoxLayout(summer);
    optNonDaylightsavings = new QRadioButton(QStringLiteral("Results Displayed for Standard Time"), summer);
    optDaylightSavings = new QRadioButton(QStringLiteral("Results Adjusted for Summer Time "), summer);
    optNonDaylightsavings->setObjectName(QStringLiteral("optNonDaylightsavings"));
    optDaylightSavings->setObjectName(QStringLiteral("optDaylightSavings"));
    sl->addWidget(optNonDaylightsavings);
    sl->addWidget(optDaylightSavings);
    // The group makes the two buttons exclusive, so checking one clears the other. The display
    // options below have their own group, so the two choices do not disturb each other.
    auto* summerGroup = new QButtonGroup(this);
    summerGroup->addButton(optNonDaylightsavings);
    summerGroup->addButton(optDaylightSavings);
    layout->addWidget(summer);

    auto* display = new QGroupBox(QStringLiteral("Display Options"), this);
    auto* dl = new QVBoxLayout(display);
    Option1 = new QRadioButton(QStringLiteral("Heights to chart datum only"), display);
    Option2 = new QRadioButton(QStringLiteral("Heights to include users charted depth"), display);
    Option3 = new QRadioButton(QStringLiteral("As above with allowance for Draught and Under Keel clearance  "), display);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    // Hidden, but still a full member of the group. A stored option of 2 checks it, so the window
    // then opens with no visible choice marked, and O.K. stores 2 again unless another button is
    // picked.
    Option2->setVisible(false);
    dl->addWidget(Option1);
    dl->addWidget(Option2);
    dl->addWidget(Option3);
    dl->addWidget(new QLabel(QStringLiteral("(Second dotted curve)"), display));
    auto* displayGroup = new QButtonGroup(this);
    displayGroup->addButton(Option1);
    displayGroup->addButton(Option2);
    displayGroup->addButton(Option3);
    layout->addWidget(display);

    auto* draft = new QGroupBox(QStringLiteral("Draft and Under Keel Clearance"), this);
    auto* fl = new QHBoxLayout(draft);
    fl->addWidget(new QLabel(QStringLiteral("Under Keel Clearance"), draft));
    ukctext = new QLineEdit(draft);
    ukctext->setObjectName(QStringLiteral("ukctext"));
    fl->addWidget(ukctext);
    fl->addWidget(new QLabel(QStringLiteral("M"), draft));
    fl->addWidget(new QLabel(QStringLiteral("Vessel Draft"), draft));
    draughttext = new QLineEdit(draft);
    draughttext->setObjectName(QStringLiteral("draughttext"));
    fl->addWidget(draughttext);
    fl->addWidget(new QLabel(QStringLiteral("M"), draft));
    layout->addWidget(draft);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    optionsok = new QPushButton(QStringLiteral("O.K."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    optionsok->setObjectName(QStringLiteral("optionsok"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(optionsok);
    layout->addLayout(buttons);

    // Set-up from the settings record.
    optDaylightSavings->setChecked(Config.PCClockSummerTime == -1);
    // Summer time is stored as -1 for on and 0 for off. With any other stored value neither button
    // is checked, and O.K. then writes 0.
    optNonDaylightsavings->setChecked(Config.PCClockSummerTime == 0);
    draughttext->setText(metresText(Config.Draught));
    ukctext->setText(metresText(Config.UnderKeelClearance));
    // Values other than 2 and 3 fall back to Option1, so one of the three is checked whenever the
    // window opens.
    switch (Config.TideDisplayOption) {
    case 2: Option2->setChecked(true); break;
    case 3: Option3->setChecked(true); break;
    default: Option1->setChecked(true); break;
    }

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(optionsok, &QPushButton::clicked, this, &FrmTideOptions::optionsokClick);
    setWindowKeys(this, optionsok, Command1);
}

void FrmTideOptions::optionsokClick()
{
    const bool summer = optDaylightSavings->isChecked();
    // 0 stands for no button checked; the change below then leaves the stored option as it was.
    const int option = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 0;
    // Each depth is checked against the range its settings field reads back with, before
    // anything is stored: a refusal names the box and keeps the window open.
    const struct {
        QLineEdit* box;
        const char* name;
        const FieldRange& range;
    } depths[] = {{ukctext, "Under Keel Clearance", config_fields::kUnderKeelClearance},
                  {draughttext, "Vessel Draft", config_fields::kDraught}};
    // Filled in the order of the table above: index 0 is the clearance, index 1 the draught.
    // Reordering the rows means changing the two reads after the loop as well.
    float values[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The first refused box ends the whole method, so with two bad entries the second is
        // reported only once the first has been corrected.
        const EntryCheck check = CheckFieldEntry(depths[i].range, depths[i].box->text());
        if (!check.ok) {
            ShowMessage(EntryRefusal(QString::fromLatin1(depths[i].name), depths[i].box->text(), check),
                        QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
            depths[i].box->setFocus();
            return;
        }
        values[i] = check.value;
    }
    const float ukc = values[0], draught = values[1];
    QString error;
    // The lambda holds the locals by reference and sets the fields together, so the depths and the
    // choices are saved or refused as one. The result and the error text are read straight
    // afterwards.
    const bool ok = ChangeConfig(
        [&](ConfigRecord& c) {
            c.PCClockSummerTime = summer ? -1 : 0;
            if (option != 0)
                c.TideDisplayOption = int16_t(option);
            c.Draught = draught;
            c.UnderKeelClearance = ukc;
        },
        &error);
    // Returning before accept() keeps the window open with the entries still in the boxes, so O.K.
    // can be tried again.
    if (!ok) {
        ShowMessage(QStringLiteral("The tide settings could not be saved:\r") + error, QStringLiteral("Corvane"),
                    MessageIcon::Exclamation, this);
        return;
    }
    accept();
}

// Reached by double-clicks that no child widget has taken for itself; a line edit, for example,
// uses them to select a word.
void FrmTideOptions::mouseDoubleClickEvent(QMouseEvent*) { emit showAdvancedMenus(); }

} // namespace corvane
