/*
 * Runs the dialog that imports a GRIB file into the wind file and sets the two wind options.
 * OpenGribFile takes a file name and passes it to ReadGribFile, which saves the settings, imports,
 * fills the list and reports the outcome; LastImport keeps the result for BuildGribGridFile. The
 * option boxes are compared with Config and reach it only through storeWindOptions, which the
 * close guard calls. m_running is shared by the import and the closing and key handlers, which do
 * nothing while it is set.
 */
#include "weather/windows/frm_grib_import.h"

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/windows/close_guard.h"
#include "foundation/windows/text_room.h"
#include "waypoints/windows/waypoints_dialogs.h"
#include "weather/wind_file.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The most notices written out in the closing message; the rest are counted.
constexpr int kNoticesShown = 12;

// With 15 notices the text ends in 12 lines and "(and 3 more)"; with exactly 12 the extra line is
// left out. Without notices the message stands alone, with no blank line after it.
QString importReport(const GribImport& im)
{
    QString text = im.message;
    if (im.notices.isEmpty())
        return text;
    QStringList shown = im.notices.mid(0, kNoticesShown);
    if (im.notices.size() > kNoticesShown)
        shown << QStringLiteral("(and %1 more)").arg(im.notices.size() - kNoticesShown);
    return text + QStringLiteral("\n\n") + shown.join(QLatin1Char('\n'));
}

} // namespace

FrmGribImport::FrmGribImport(QWidget* parent, const QString& windPath)
    : QDialog(parent), m_windPath(windPath.isEmpty() ? WindFilePath() : windPath)
{
    holdOpeningSizeAsMinimum(this);
    setWindowTitle(QStringLiteral("Import Grib Data"));

    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Label2->setText(QStringLiteral("Press the 'OpenGrib File' button and from the window that appears navigate to where you "
                                   "have stored your Grib Files.")
                    + QStringLiteral("\r\n")
                    + QStringLiteral("Note :  GRIB files are complex and take some time to read, this program imports the "
                                     "data into a temporary file and")
                    + QStringLiteral("\r\n")
                    + QStringLiteral("uses this file to obtain the forecasts, the file is used between successive program "
                                     "sessions and only needs to be refreshed whenever a new forecast is downloaded."));

    Frame1 = new QGroupBox(QStringLiteral("Select GRIB Data"), this);
    cmdOpen = new QPushButton(QStringLiteral("Open Grib File"), Frame1);
    Frame2 = new QGroupBox(QStringLiteral("Wind Configuration Options"), Frame1);
    chkUseGrib = new QCheckBox(QStringLiteral("Use Imported GRIB Wind"), Frame2);
    chkShowwind = new QCheckBox(QStringLiteral("Show Wind"), Frame2);
    // The captions stand left of their boxes.
    chkUseGrib->setLayoutDirection(Qt::RightToLeft);
    chkShowwind->setLayoutDirection(Qt::RightToLeft);
    auto* options = new QVBoxLayout(Frame2);
    options->addWidget(chkUseGrib);
    options->addWidget(chkShowwind);
    auto* select = new QVBoxLayout(Frame1);
    select->addWidget(cmdOpen);
    select->addWidget(Frame2);
    select->addStretch();

    // The list's column headings: shown in the colour of a button face and not editable.
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    QPalette headings = Text1->palette();
    headings.setColor(QPalette::Base, headings.color(QPalette::Button));
    Text1->setPalette(headings);
    Text1->setText(QStringLiteral("Rec No\tTime\tParam Number"));
    List1 = new QListWidget(this);
    List1->setUniformItemSizes(true);

    cmdExit = new QPushButton(QStringLiteral("Close"), this);

    auto* right = new QVBoxLayout;
    right->addWidget(Text1);
    right->addWidget(List1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1);
    middle->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Label2);
    column->addLayout(middle, 1);
    column->addLayout(bottom);
    resize(640, 460);

    // Both boxes start out equal to Config, so WindOptionsChanged() is false until the user alters
    // one and an untouched window has nothing to ask about.
    chkUseGrib->setChecked(GribWindInUse(Config));
    chkShowwind->setChecked(Config.ShowWindGrid != 0);

    connect(cmdOpen, &QPushButton::clicked, this, &FrmGribImport::OpenGribFile);
    // Every way out passes the close guard: options ticked but not applied are asked about.
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // The window is there to read a GRIB file: Return opens one, as its button does.
    setWindowKeys(this, cmdOpen, cmdExit);
    m_guard = new CloseGuard(this, CloseGuard::Work{
                                       [this] { return WindOptionsChanged(); },
                                       QStringLiteral("The wind options have been changed but not applied. "
                                                      "Apply them before closing?"),
                                       CloseGuard::Kind::SaveOrDiscard,
                                       [this] {
                                           // The work counts as done even if the settings file
                                           // could not be written: by then Config holds the
                                           // choices and storeWindOptions has shown the reason.
                                           storeWindOptions();
                                           return true;
                                       },
                                   });

    placeWindow(this);
}

void FrmGribImport::OpenGribFile()
{
    if (m_running)
        return;
    const QString chosen =
        waypointsDialogs().openFile(this, Config.GribFolder.trimmed(), QStringLiteral("GRIB file (*.grb)"));
    // A cancelled dialog, or a path that ends without a file name, leaves the earlier GribFileName
    // and folder as they were.
    if (chosen.trimmed().isEmpty() || QFileInfo(chosen).fileName().trimmed().isEmpty())
        return;
    GribFileName = chosen;
    // The folder keeps its closing separator, so the next dialog starts there.
    Config.GribFolder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    // The new folder must be in Config before this call, because ReadGribFile writes the settings
    // at its start; the folder is therefore kept even when the import fails.
    ReadGribFile();
}

void FrmGribImport::ReadGribFile()
{
    if (m_running)
        return;
    m_running = true;
    setControlsEnabled(false);

    QString why;
    // The outcome is held back until after the import: a failure to save the settings does not
    // stop the file from being read, and is reported just before the import's own message.
    const bool settingsSaved = WriteConfig(&why);
    List1->clear();
    // Cleared before the name is checked, so after a refused name neither the list nor
    // BuildGribGridFile works from the previous import.
    LastImport = GribImport{};

    // Five characters is the shortest name with something before the extension: "a.grb" passes,
    // while ".grb" alone, or an empty name, is refused.
    if (GribFileName.size() < 5) {
        // This early way out has to undo the running state itself; with m_running left set the
        // window would refuse to import again or to close.
        m_running = false;
        setControlsEnabled(true);
        ShowMessage(QStringLiteral("Select a file"), ApplicationTitle(), MessageIcon::None, this);
        return;
    }

    // The whole file in one go, the controls disabled meanwhile: nothing of the window can run
    // while it is read.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LastImport = ImportGribFile(GribFileName, m_windPath);
    QApplication::restoreOverrideCursor();
    List1->addItems(LastImport.read.lines);

    m_running = false;
    setControlsEnabled(true);

    // Sent only when a new wind file was written, and ahead of the message boxes, so directly
    // connected receivers learn of it before the user is told the result.
    if (LastImport.windFileWritten)
        emit windFileReplaced();
    if (!settingsSaved)
        ShowMessage(QStringLiteral("The settings could not be saved: ") + why, ApplicationTitle(),
                    MessageIcon::Exclamation, this);
    ShowMessage(importReport(LastImport), ApplicationTitle(),
                LastImport.windFileWritten ? MessageIcon::None : MessageIcon::Exclamation, this);
}

// Works from the messages of the last import held in memory and does not read the GRIB file again;
// before any import that list is empty. An empty gridPath selects the default grid file.
bool FrmGribImport::BuildGribGridFile(const QString& gridPath, QString* error)
{
    const std::vector<GribGridRecord> records = BuildGribGridRecords(LastImport.read.GribMessages);
    return WriteGribGridFile(records, gridPath.isEmpty() ? GribGridFilePath() : gridPath, error);
}

void FrmGribImport::setControlsEnabled(bool on)
{
    cmdOpen->setEnabled(on);
    cmdExit->setEnabled(on);
    chkUseGrib->setEnabled(on);
    chkShowwind->setEnabled(on);
}

// Both sides are reduced to yes or no before comparing, so a stored ShowWindGrid of 1 and a ticked
// box count as equal, although storeWindOptions would write -1.
bool FrmGribImport::WindOptionsChanged() const
{
    return chkUseGrib->isChecked() != GribWindInUse(Config)
        || (chkShowwind->checkState() != Qt::Unchecked) != (Config.ShowWindGrid != 0);
}

void FrmGribImport::storeWindOptions()
{
    // A ticked box means the wind file, which UseManualWind stores as 0, so the values run
    // opposite to those of ShowWindGrid below, where ticked is -1.
    const int16_t useManual = chkUseGrib->isChecked() ? 0 : -1;
    const int16_t showGrid = chkShowwind->checkState() != Qt::Unchecked ? -1 : 0;
    // Has to be worked out before the two assignments below, after which the old values are gone.
    const bool changed = useManual != Config.UseManualWind || showGrid != Config.ShowWindGrid;
    Config.UseManualWind = useManual;
    Config.ShowWindGrid = showGrid;
    QString why;
    if (!WriteConfig(&why))
        ShowMessage(QStringLiteral("The settings could not be saved: ") + why, ApplicationTitle(),
                    MessageIcon::Exclamation, this);
    // Sent even when the settings could not be saved, because the new values already apply in
    // Config for this session.
    if (changed)
        emit windSettingsChanged();
}

void FrmGribImport::done(int result)
{
    // Never closed under a running import.
    if (m_running)
        return;
    QDialog::done(result);
}

void FrmGribImport::reject()
{
    // The order matters: while an import runs the first test settles it and the guard asks no
    // question. QDialog::closeEvent calls reject() for a visible dialog, so the Close button and
    // the window frame reach the guard here too.
    if (m_running || !m_guard->mayClose())
        return;
    QDialog::reject();
}

void FrmGribImport::closeEvent(QCloseEvent* event)
{
    // Refusing the event keeps the window open during an import; otherwise the base class takes
    // over and leads to reject().
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmGribImport::keyPressEvent(QKeyEvent* event)
{
    // Keeps Escape and Return from reaching QDialog during an import, where they would reject the
    // dialog or press its default button.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace corvane
