#pragma once
// frmTrackDelete, "Delete a Track File": one file of the Tracks folder (NMEA logs and the older
// track files alike) chosen from the list and deleted after a question.

#include "platform/gui/name_label.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane::instruments {

class InstrumentService;

class FrmTrackDelete : public QDialog {
    Q_OBJECT
public:
    explicit FrmTrackDelete(InstrumentService& service, QWidget* parent = nullptr);

    corvane::NameLabel* lblFileToUse = nullptr;
    QListWidget* chtFileBox = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void ok();
    InstrumentService& m_service;
};

} // namespace corvane::instruments
