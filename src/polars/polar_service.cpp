/*
 * Keeps the open polar store, the set-up list and the selected name in step, and passes reads,
 * edits and speed estimates on to the store and the lookup functions. LoadSetUps comes first, then
 * a selection; the column and cell operations refuse to run until HasSetUp holds. Refusals mostly
 * travel back as message texts, with an empty text for success. Both estimate calls and the single
 * cell read share the public lookup state, so each can change what the windows see there.
 */
#include "polars/polar_service.h"

#include <cmath>

namespace corvane {

const QStringList& PolarService::LoadSetUps(const QString& databasePath)
{
    // Everything is dropped before the new path is tried, so each early return leaves an empty
    // list, no selection and the reason in m_loadError.
    m_setUps.clear();
    m_selected.clear();
    m_loadError.clear();
    m_store.close();
    QString error;
    const QString path = databasePath.isEmpty() ? PolarDatabasePath(&error) : databasePath;
    if (path.isEmpty()) {
        m_loadError = error;
        return m_setUps;
    }
    if (!m_store.open(path, &error)) {
        m_loadError = error;
        return m_setUps;
    }
    m_setUps = m_store.setUpNames(&error);
    if (m_setUps.isEmpty())
        m_loadError = error;
    return m_setUps;
}

QString PolarService::NoSetUpText() const
{
    // If the list came back empty without a reason, the plain prompt is returned instead.
    if (m_setUps.isEmpty() && !m_loadError.isEmpty())
        return m_loadError + QStringLiteral("\r\nThere is no set up to select: the boat speed cannot be estimated.");
    return QString::fromLatin1(kSelectASetUpMessage);
}

QString PolarService::SelectSetUp(int index)
{
    if (index < 0 || index >= m_setUps.size())
        return QStringLiteral("Select a set up");
    // The name changes before the table is tried, so after a failure HasSetUp compares the new
    // name with the old table's.
    m_selected = m_setUps[index].trimmed();
    QString error;
    if (!m_store.selectTable(m_selected, &error))
        return error;
    return QString();
}

bool PolarService::SelectStoredSetUp(int16_t storedIndex)
{
    if (storedIndex < 0 || storedIndex >= m_setUps.size())
        return false;
    // False here means the table could not be opened; the message is dropped, but m_selected
    // already holds the new name.
    return SelectSetUp(storedIndex).isEmpty();
}

float PolarService::ReadPolarColumn(int windKnots)
{
    // This returns before PolarRows is touched, so the rows of an earlier read stay in place.
    if (!HasSetUp())
        return -1.0f;
    return m_store.readColumn(windKnots, PolarRows);
}

QString PolarService::SavePolarColumn(int windKnots, const QStringList& boxes)
{
    // The boxes are checked before the selection, so a bad entry is reported even when no set-up
    // is selected.
    const QString check = CheckPolarColumnBoxes(boxes);
    if (!check.isEmpty())
        return check;
    if (!HasSetUp())
        return QStringLiteral("Select a set up");
    return m_store.writeColumn(windKnots, boxes);
}

QString PolarService::ChangeCellByWindSpeed(int wholeAngle, int windKnots, const QString& text, int* record)
{
    if (record)
        *record = 0;
    const std::optional<double> speed = PolarSpeedNumber(text);
    // PolarSpeedNumber accepts 0, so zero needs its own test: "0" and "7,5" are both refused, the
    // second because it yields no number.
    if (!speed || *speed <= 0.0)
        return QStringLiteral("Invalid entry for boat speed");
    if (!IsWritableWindColumn(windKnots))
        return QStringLiteral("Wind speed must be a multiple of 2");
    if (!HasSetUp())
        return QStringLiteral("Select a set up");
    // The flag asks for the match on whole degrees, so 47 finds a row stored as 47.5. Positions
    // start at 1, which leaves 0 free to mean no match.
    const int row = m_store.findRecord(double(wholeAngle), true);
    if (row == 0)
        return QStringLiteral("Choose a wind angle on the polar diagram first: there is no row for %1°.").arg(wholeAngle);
    const QString error = m_store.writeCell(row, windKnots, text);
    // The position is handed out only after a successful write; on any refusal it stays 0.
    if (error.isEmpty() && record)
        *record = row;
    return error;
}

QString PolarService::ChangeCellByAngle(float angle, int windKnots, float speed, int* record)
{
    if (record)
        *record = 0;
    if (!IsWritableWindColumn(windKnots))
        return QStringLiteral("No wind speed selected");
    // NaN compares false with everything and would pass the <= 0 test, hence the finite check.
    if (!std::isfinite(speed) || speed <= 0.0f)
        return QStringLiteral("Boat Speed of 0kn Detected ! - Entry must be greater than 0kn");
    if (double(speed) > kPolarSpeedMaxKnots)
        return QStringLiteral("Check Boat Speed Entry)");
    if (!HasSetUp())
        return QStringLiteral("Select a set up");
    const int row = std::isfinite(angle) ? m_store.findRecord(double(angle)) : 0;
    if (row == 0)
        return QStringLiteral("The polar table has no row for the wind angle %1° - Entry not accepted")
            .arg(QString::number(double(angle), 'g', 6));
    const QString error = m_store.writeCell(row, windKnots, speed);
    if (error.isEmpty() && record)
        *record = row;
    return error;
}

BoatSpeedEstimate PolarService::CalcRouteElement(float windSpeed, float windDir, float heading,
                                                 float closestSailingAngle)
{
    // The corvane:: qualifier is needed because the member of the same name hides the free
    // function.
    return corvane::CalcRouteElement(m_store, m_selected, windSpeed, windDir, heading, closestSailingAngle, lookup);
}

QString PolarService::CalcRouteElement(float windSpeed, float windDir, float heading, float closestSailingAngle,
                                       QString& sngRetSpeed, int16_t& intRetWindside)
{
    const BoatSpeedEstimate e = CalcRouteElement(windSpeed, windDir, heading, closestSailingAngle);
    // The side is copied before success is checked, since it can be known even when a cell cannot
    // be read; the speed text changes only on success.
    if (e.sideSet)
        intRetWindside = e.windSide;
    if (e.ok())
        sngRetSpeed = e.speedText();
    return e.error;
}

QString PolarService::BoatSpeedFromWindEntryAndSpeed(int16_t& intEntryNo, float sngSpeedIn, QString& strDataOut)
{
    return corvane::BoatSpeedFromWindEntryAndSpeed(m_store, intEntryNo, sngSpeedIn, strDataOut,
                                                   lookup.PolarLookupError);
}

QString PolarService::ReadSelectedAgain()
{
    const QString path = m_store.path();
    // An empty result can also mean that no database path is held or, further down, that nothing
    // is selected. The set-up list itself is not reloaded here.
    if (path.isEmpty())
        return QString();
    // A file renamed over the one open is another file: the connection is made again.
    QString error;
    if (!m_store.open(path, &error))
        return error;
    if (m_selected.isEmpty())
        return QString();
    if (!m_store.selectTable(m_selected, &error))
        return QStringLiteral("The set-up %1 is no longer in the polar database: %2").arg(m_selected, error);
    return QString();
}

} // namespace corvane
