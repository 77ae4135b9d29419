#pragma once
// Shared test helpers: temporary user folders and file helpers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QComboBox;
class QImage;
class QLineEdit;
class QRect;

namespace corvane::test {

// Points <AppData> and <Documents> at fresh temporary folders for the life of the object
// (CORVANE_APPDATA / CORVANE_DOCUMENTS), and restores the previous values afterwards.
// With withAppCopy, <App> (CORVANE_APP_DIR) also points at a fresh copy of the built
// sample data, so a test may write port, diamond or chart files freely.
class TempFolders {
public:
    explicit TempFolders(bool withAppCopy = false);
    ~TempFolders();
    QString appData() const;
    QString documents() const;
    QString app() const;
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldAppData, m_oldDocuments, m_oldApp;
    bool m_hadApp = false;
};

// How long a test waits for an event it needs (a paint, a fix over a port, a file written on a
// timer) before it gives up: long enough that a test stays green on a machine under heavy load.
// A test waits for the event, never for a time; only a test that fails waits this long.
constexpr int kEventDeadlineMs = 60000;
// Runs the events until `done` holds, or until `deadlineMs` has gone: whether it holds.
bool waitForEvent(const std::function<bool()>& done, int deadlineMs = kEventDeadlineMs);

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// Folder of the built sample data (<build>/app).
QString builtAppFolder();
// tests/data in the source tree.
QString testDataFolder();
// `size` bytes of noise, the same for the same seed (a damaged file that stays the same damage).
QByteArray randomBytes(int size, quint32 seed);
// Copies a folder tree.
bool copyTree(const QString& from, const QString& to);

// Clears an entry box and types `text` into it key by key, as a person would.
void retype(QLineEdit* box, const QString& text);

// Opens a drop-down box's list (Alt+Down) and clicks its entry `entry` there, as a person
// chooses from it. False when the list did not open or the entry is not in it.
bool chooseEntry(QComboBox* box, int entry);

// Where each run of ink starts along the band `band` (window pixels) of `shot`, runs parted by a
// gap of at least `gap` pixels of paper: the columns of a line or of the captions as drawn.
QList<int> inkRunStarts(const QImage& shot, const QRect& band, int gap);

} // namespace corvane::test
