/*
 * Keeps the last path picked in the file dialog; a pick does not close the window, so it can be
 * replaced by another until the window closes.
 */
#include "streams/windows/frm_select_l25.h"

#include "foundation/config.h"
#include "platform/folders.h"
#include "streams/windows/streams_dialogs.h"
#include "platform/gui/window_keys.h"
#include "platform/gui/window_place.h"

#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

FrmSelectL25::FrmSelectL25(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(this);
    m_load = new QPushButton(QStringLiteral("Load TidalStream (l25)"), this);
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    layout->addWidget(m_load);
    layout->addWidget(m_exit);
    connect(m_load, &QPushButton::clicked, this, &FrmSelectL25::choose);
    // Exit accepts with or without a file chosen, so only an empty chosenPath() tells that none
    // was.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    // Return chooses the file to load, from the window's first showing on.
    setWindowKeys(this, m_load);
    resize(280, 120);
    placeWindow(this);
}

QString FrmSelectL25::startFolder()
{
    // A setting of spaces alone counts as empty and gives the TS folder.
    const QString charts = Config.ChartsFolder.trimmed();
    return charts.isEmpty() ? joinPath(appFolder(), QStringLiteral("TS")) : charts;
}

QString FrmSelectL25::fileTitle() const { return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName(); }

void FrmSelectL25::choose()
{
    // The start folder is worked out at each click, from the setting and not from the file chosen
    // before.
    const QString chosen = streamsDialogs().openFile(this, startFolder(), QStringLiteral("*.l25"));
    if (!chosen.isEmpty())
        m_path = chosen; // a cancelled dialog keeps the earlier choice
}

} // namespace corvane
