#pragma once
// The upload windows: the points of a GPX file sent to the GPS set on the GPS port, one waypoint
// sentence every 500 ms, and for a route file then the route sentences listing the waypoints.
//   frmWayFileUpload   ("Upload Waypoints", GPS > GPS Upload > Waypoint file)
//   frmRouteFileUpload ("Upload Waypoints", GPS > GPS Upload > Waypoints from Route File)
// Neither opens nor closes a port: they write to the port GPS Enable opened. Every byte written
// is checked; a closed or failing port stops the upload and says so, and only an upload whose
// every sentence went reports the transfer complete.
// The points listed follow the file chosen: changed on the disk, by this program or another, the
// list shows it anew (the chosen line kept by its point, a file gone said under the list); an
// upload under way keeps the points it is sending and says the file changed.

#include "instruments/gps_upload.h"
#include "instruments/serial_library.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace corvane {
class FileFollower;
}

namespace corvane::instruments {

// A point to send: where it is and what it is called.
struct UploadPoint {
    float lat = 0;
    float lon = 0;
    QString name;
};

class GpsUploadWindow : public QDialog {
    Q_OBJECT
public:
    // What the window ended in, for the caller and the tests.
    enum class Outcome { Open, Complete, NothingToTransfer, Failed, Cancelled };

    std::vector<UploadPoint> UploadPoints;
    int UploadIndex = -1;
    QStringList SentIdentities;
    int receiverType = 1;

    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* optnames = nullptr;
    QRadioButton* Optnumbers = nullptr;
    QPushButton* cmdupload = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer Timer1;
    QLabel* lblFollowNote = nullptr;

    ~GpsUploadWindow() override;

    Outcome outcome() const { return m_outcome; }
    // The folder the file list shows.
    QString folder() const { return m_folder; }

    // One waypoint a tick (Timer1's work; the tests call it to step).
    void Timer1Tick();

protected:
    GpsUploadWindow(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText, const QString& folder,
                    QWidget* parent);
    void fillFileList(QListWidget* list, const QString& pattern);
    // Reads the chosen GPX file into UploadPoints and the list; false when the name is unusable.
    void chooseGpxFile(const QString& entry, bool waypointsToo);
    // The list: one row per point, its position and the identity its sentence will carry
    // (plannedIdentities), written again when names or numbers are chosen.
    void listUploadPoints();
    // The identity each point's sentence carries, in order: those sent so far as they went, the
    // rest as uploadIdentity gives them now, each kept to one point (UploadIdentities). The list
    // shows them and the waypoint tick sends them, so a row always reads as its sentence. A name
    // that gives no identity (nothing a set can carry) takes the point's number, unique among the
    // others; `generated` says which points took one.
    QStringList plannedIdentities(std::vector<bool>* generated = nullptr) const;
    bool send(const QString& sentence);
    void sendHandshake();
    void finish(Outcome outcome, const QString& message);
    // After the last waypoint went.
    virtual void waypointsSent() = 0;
    // True while points are on their way to the set (the waypoints, or a route's sentences after
    // them): the points listed are the ones being sent and stay.
    virtual bool uploading() const { return Timer1.isActive() || UploadIndex >= 0; }
    // The file whose points are listed is now `path`, read by `read` (which fills UploadPoints and
    // the list, and is asked again whenever the file changes); read now unless `readNow` is false
    // (the caller has just read it).
    void followChosenFile(const QString& path, std::function<void()> read, bool readNow = true);
    // The chosen file changed on the disk: its points listed anew.
    void chosenFileChanged();
    // The Upload button offered when there is a point to send and no upload runs.
    void offerUpload();
    void closeEvent(QCloseEvent* event) override;

    SerialLibrary& m_serial;
    int m_port = 0;
    QString m_folder;
    Outcome m_outcome = Outcome::Open;
    // The points of this upload sent under an identity made for them, as the closing message names them.
    QStringList m_generatedSent;
    bool m_takeWaypoints = true; // a waypoint file's list also takes <wpt> points

    FileFollower* m_follower = nullptr;
    QString m_chosenPath;
    std::function<void()> m_readChosen;
    // The chosen line carried through a refresh, and UploadPoints as the points it is kept by.
    struct ChosenLine;
    std::unique_ptr<ChosenLine> m_chosenLine;

private:
    void cmduploadClick();
    void cmdCancelClick();
};

class FrmWayFileUpload : public GpsUploadWindow {
    Q_OBJECT
public:
    FrmWayFileUpload(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText, const QString& documents,
                     QWidget* parent = nullptr);

protected:
    void waypointsSent() override;
};

class FrmRouteFileUpload : public GpsUploadWindow {
    Q_OBJECT
public:
    FrmRouteFileUpload(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText, const QString& documents,
                       QWidget* parent = nullptr);

    QListWidget* rtelist = nullptr;
    QLineEdit* txtRouteName = nullptr;
    QStringList RouteSentences;
    QTimer Timer2;

    // Builds RouteSentences from SentIdentities and starts Timer2.
    void BuildRouteSentences(const QString& routeName);
    // Sends every route sentence (Timer2's work, once).
    void Timer2Tick();

protected:
    void waypointsSent() override;
    bool uploading() const override { return GpsUploadWindow::uploading() || Timer2.isActive(); }

private:
    void chooseRteFile(const QString& entry);
    // Reads an older route file's points to send; false (and said) when it holds none.
    bool readRteFile(const QString& path);
};

// frmSingwayup ("Upload Waypoint"): one waypoint, the destination of the window that opened it,
// under the identity typed. The opener's latitude and longitude texts are read when OK is pressed.
class FrmSingwayup : public QDialog {
    Q_OBJECT
public:
    // The opener's boxes as they read; a box still showing a stored position gives that position
    // (a single, sent by the decimal it stands for) instead of its shown text.
    struct Destination {
        QString lat, lon;
        std::optional<float> storedLat = std::nullopt, storedLon = std::nullopt;
    };
    FrmSingwayup(SerialLibrary& serial, int gpsPort, const QString& receiverTypeText,
                 std::function<Destination()> destination, QWidget* parent = nullptr);

    QLineEdit* txtdestname = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    int receiverType = 1;

private:
    void Command1Click();

    SerialLibrary& m_serial;
    int m_port = 0;
    std::function<Destination()> m_destination;
};

} // namespace corvane::instruments
