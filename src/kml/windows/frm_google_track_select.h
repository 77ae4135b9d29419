#pragma once
// frmGoogleTrackSelect, "Export Historical Track to Google Earth File": an NMEA log of the
// Tracks folder chosen from the list, its good fixes and comments shown, and the log written as
// a Google Earth file (ExportTrackToKML) under the name typed, which must be a bare file name.
// The log's own name (without its extension) is suggested. Export (or Return) before a log is
// chosen says so and writes nothing. The window stays open after an export.

#include "kml/windows/google_export_window.h"

namespace corvane {

class FrmGoogleTrackSelect : public GoogleExportWindow {
    Q_OBJECT
public:
    // `documents` is <Documents>; the logs are those of its CorvaneVexa/Tracks folder.
    explicit FrmGoogleTrackSelect(const QString& documents, QWidget* parent = nullptr);

    QListWidget* fillist = nullptr; // the Tracks folder's "*.nmea" files

    // The chosen log's file name as listed; empty until a log is chosen.
    QString SelectedLogFile;

    // The pane filled from a log of the Tracks folder.
    void ShowTrackDetails(const QString& logFileName);
    void ExportClick() override;

protected:
    void Activate() override;
    void fileChosen(const QString& name, const QString& path) override;

private:
    QString tracksFolder() const;
};

} // namespace corvane
