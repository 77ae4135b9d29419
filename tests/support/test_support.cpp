/*
 * Gives tests temporary user folders, file helpers, event waiting, simulated input and a reader of
 * drawn columns. The folder object redirects the program through environment variables, which
 * belong to the whole process, so two such objects must end in the reverse order of their
 * creation. The input helpers send key and mouse events through QTest.
 */
#include "support/test_support.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace corvane::test {

bool waitForEvent(const std::function<bool()>& done, int deadlineMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        // Asks once more at the deadline, since the last wait may have brought the event.
        if (waited.elapsed() >= deadlineMs)
            return done();
        QTest::qWait(10);
    }
    return true;
}

TempFolders::TempFolders(bool withAppCopy)
{
    m_oldAppData = qgetenv("CORVANE_APPDATA");
    m_oldDocuments = qgetenv("CORVANE_DOCUMENTS");
    // qgetenv gives an empty array for both an unset and an empty variable, so this flag tells the
    // destructor whether to unset it.
    m_hadApp = qEnvironmentVariableIsSet("CORVANE_APP_DIR");
    m_oldApp = qgetenv("CORVANE_APP_DIR");
    QDir(m_dir.path()).mkpath(QStringLiteral("AppData"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Documents"));
    qputenv("CORVANE_APPDATA", appData().toLocal8Bit());
    qputenv("CORVANE_DOCUMENTS", documents().toLocal8Bit());
    if (withAppCopy) {
        copyTree(builtAppFolder(), app());
        qputenv("CORVANE_APP_DIR", app().toLocal8Bit());
    }
}

TempFolders::~TempFolders()
{
    qputenv("CORVANE_APPDATA", m_oldAppData);
    qputenv("CORVANE_DOCUMENTS", m_oldDocuments);
    if (m_hadApp)
        qputenv("CORVANE_APP_DIR", m_oldApp);
    else
        qunsetenv("CORVANE_APP_DIR");
}

QString TempFolders::appData() const { return m_dir.path() + QStringLiteral("/AppData"); }
QString TempFolders::documents() const { return m_dir.path() + QStringLiteral("/Documents"); }
QString TempFolders::app() const { return m_dir.path() + QStringLiteral("/App"); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that can't be opened and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString builtAppFolder() { return QStringLiteral(CORVANE_APP_DATA_DIR); }
QString testDataFolder() { return QStringLiteral(CORVANE_TEST_DATA); }

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDir().mkpath(to);
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName() == QLatin1String("corvane"))
            continue; // the program itself
        const QString rel = src.relativeFilePath(f);
        const QString dst = to + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        // QFile::copy refuses to overwrite, so an older file must go first.
        QFile::remove(dst);
        // The copy stands before `&& ok` so that one failure doesn't stop the remaining files from
        // being copied.
        ok = QFile::copy(f, dst) && ok;
        // The copy takes over the source's permissions; a read-only sample would otherwise stay
        // read-only for the test.
        QFile(dst).setPermissions(QFile::permissions(dst) | QFile::WriteOwner);
    }
    return ok;
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
}

bool chooseEntry(QComboBox* box, int entry)
{
    if (!box || entry < 0 || entry >= box->count())
        return false;
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box->view();
    if (!list->isVisible())
        return false;
    const QModelIndex index = list->model()->index(entry, box->modelColumn(), list->rootIndex());
    // Scrolling comes first because visualRect depends on the scroll position, and the click needs
    // a point inside the viewport.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The list closing is taken as the sign that the click chose an entry.
    return !list->isVisible();
}

QList<int> inkRunStarts(const QImage& shot, const QRect& band, int gap)
{
    const qreal ratio = shot.devicePixelRatio();
    const int top = int(band.top() * ratio), bottom = int(band.bottom() * ratio);
    const int left = int(band.left() * ratio), right = std::min(int(band.right() * ratio), shot.width() - 1);
    // The paper colour is read near the band's right end at mid-height, so the band must be blank
    // there.
    const QColor paper = shot.pixelColor(right - 1, (top + bottom) / 2);
    QList<int> starts;
    // Far enough left that the first ink column always opens a run.
    int lastInk = -1000000;
    for (int x = left; x <= right; ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && y < shot.height() && !ink; ++y) {
            const QColor c = shot.pixelColor(x, y);
            ink = std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) +
                      std::abs(c.blue() - paper.blue()) > 150;
        }
        if (!ink)
            continue;
        // Columns are device pixels, the results window pixels. With ratio 2 and gap 5, ink at 100
        // then 110 is one run, but ink at 111 starts another, reported as 55.
        if (x - lastInk > gap * ratio)
            starts << int(x / ratio);
        lastInk = x;
    }
    return starts;
}

} // namespace corvane::test
