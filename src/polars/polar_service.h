#pragma once
// PolarService: the boat polars' program state and its operations, owned where the program is
// wired and handed to the wind entry window and the polar windows. It holds the open polar
// database with its selected set-up (PolarTable), the set-up list, PolarRows and the lookup's
// PolarRowIndex / NextPolarRowIndex / PolarLookupError / PolarAngleStep.
//
// Nothing here shows a message: each operation returns the text for the window to show in a box
// titled "Corvane" (an empty text: nothing to show). The service does not touch WindSettings;
// the wind entry window stores the selected list index in WindSettings.SetUpIndex itself.

#include "polars/boat_speed.h"
#include "polars/polar_geometry.h"
#include "polars/polar_store.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace corvane {

class PolarService {
public:
    PolarService() = default;
    PolarService(const PolarService&) = delete;
    PolarService& operator=(const PolarService&) = delete;

    // ---- The database and the set-ups ----

    // Loading the set-up list: opens the database (an empty path: PolarDatabasePath(), the
    // user's own copy, made from the shipped one when missing) and lists the `SetUps` names in
    // rowid order, as stored. A database that is missing, cannot be opened or has no `SetUps`
    // table gives an empty list and no selection; the reason, naming the file and its path, is
    // kept in lastLoadError() for the window to say. The file is only read: one that cannot be
    // read is left exactly as it is, never made again over. Any selection made before is dropped.
    // Returns SetUpList().
    const QStringList& LoadSetUps(const QString& databasePath = QString());
    const QStringList& SetUpList() const { return m_setUps; }
    QString lastLoadError() const { return m_loadError; }
    // What a command that needs a set-up says while none is selected: "Select a set up" when
    // the list holds set-ups to select, else why there are none (the database's reason).
    QString NoSetUpText() const;

    // Selecting a set-up by its 0-based index in SetUpList(): SelectedSetUp := the entry trimmed
    // (also when its table cannot be opened, as the window shows it); PolarTable := that table.
    // An index outside the list selects nothing and leaves SelectedSetUp as it was. Returns an
    // empty text, or the message when the index is outside or the table cannot be opened (the
    // previous table then stays current). The caller stores `index` in WindSettings.SetUpIndex.
    QString SelectSetUp(int index);
    // The last loading step: selects the stored index when it lies inside the list; outside it
    // nothing is selected and nothing is reported. True when a set-up is selected.
    bool SelectStoredSetUp(int16_t storedIndex);

    // The selected set-up name (trimmed); empty: no set-up is selected.
    const QString& SelectedSetUp() const { return m_selected; }
    // A set-up is selected and its own table is open. After a selection whose table could not
    // be opened the table open before is still current in the store, but nothing reads or
    // writes it under the new name.
    bool HasSetUp() const
    {
        return !m_selected.isEmpty() && m_store.hasTable()
               && m_store.tableName().compare(m_selected, Qt::CaseInsensitive) == 0;
    }

    // The database changed on the disk (another program, or another window of this one): the
    // file opened again as it stands and the selected set-up's table read again, found by its
    // name. Empty text when it was; otherwise the message (the set-up is gone or the file cannot
    // be read), and no other set-up is selected in its place.
    QString ReadSelectedAgain();

    PolarStore& store() { return m_store; }
    const PolarStore& store() const { return m_store; }

    // ---- Columns (the diagram, the graphs, the editor) ----

    // ReadPolarColumn2kn ... ReadPolarColumn30kn by wind speed: fills PolarRows, returns the
    // largest speed (from -1). See PolarStore::readColumn.
    float ReadPolarColumn(int windKnots);
    PolarRowTable PolarRows{};

    // "Accept Change": SavePolarColumn2kn ... SavePolarColumn30kn by wind speed. `boxes` are the
    // editor's 31 speed box texts; empty text on success (nothing is read back into PolarRows),
    // the first refused box's refusal (CheckPolarColumnBoxes: "Empty Data field", "Invalid Data
    // (Zero Entry)" or "Invalid Data", its angle and why) or a database message otherwise,
    // nothing written.
    QString SavePolarColumn(int windKnots, const QStringList& boxes);

    // "Change Data" by wind speed: the record whose `windangle` rounded down to whole degrees is
    // `wholeAngle` (the last if several) gets `text` in the wind column of `windKnots` (2..30).
    // `record` (when given) receives its position from 1 (0 when none matched). Refused with a
    // message when no record matches or the speed is not 2..30; "Invalid entry for boat speed" when
    // `text` is not a boat speed above 0 by PolarSpeedNumber.
    QString ChangeCellByWindSpeed(int wholeAngle, int windKnots, const QString& text, int* record = nullptr);
    // "Change Data" by angle: the record whose `windangle` equals `angle` gets `speed` (its
    // shortest single-precision text) in the wind column of `windKnots`. Refused when no record
    // matches, or the speed is not above 0 or is above kPolarSpeedMaxKnots.
    QString ChangeCellByAngle(float angle, int windKnots, float speed, int* record = nullptr);

    // ---- The boat speed lookup ----

    PolarLookupState lookup;
    // References to the lookup's program-wide numbers, under the names the windows know.
    int16_t& PolarRowIndex() { return lookup.PolarRowIndex; }
    int16_t& NextPolarRowIndex() { return lookup.NextPolarRowIndex; }
    int16_t& PolarLookupError() { return lookup.PolarLookupError; }
    int16_t& PolarAngleStep() { return lookup.PolarAngleStep; }

    // CalcRouteElement over the selected set-up with the given closest sailing angle
    // (Config.ClosestSailingAngle). See boat_speed.h.
    BoatSpeedEstimate CalcRouteElement(float windSpeed, float windDir, float heading, float closestSailingAngle);
    // The same with the outputs as the windows use them: `sngRetSpeed` the speed text ("0.0",
    // locale separator) and `intRetWindside` 1 or 2. On failure the outputs keep what they held,
    // except that the side is set when it was known before the failure. Returns the message.
    QString CalcRouteElement(float windSpeed, float windDir, float heading, float closestSailingAngle,
                             QString& sngRetSpeed, int16_t& intRetWindside);
    // BoatSpeedFromWindEntryAndSpeed over the selected set-up (sets PolarLookupError).
    QString BoatSpeedFromWindEntryAndSpeed(int16_t& intEntryNo, float sngSpeedIn, QString& strDataOut);

private:
    PolarStore m_store;
    QStringList m_setUps;
    QString m_selected;
    QString m_loadError;
};

} // namespace corvane
