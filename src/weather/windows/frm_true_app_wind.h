#pragma once
// "True and Apparent Wind": a small calculator. From a true wind and the boat's speed it gives
// the apparent wind, from an apparent wind and the boat's speed the true wind (directions from
// the bow, the engine is weather/apparent_wind.h). "Calculate True Wind" also makes its result
// the program's current true wind; "Exit" keeps the window's texts and option choices in the
// wind settings (so its true wind becomes the manually entered wind) and writes their file.
// Every other way out (the title bar, Esc) passes the window's close guard: once a box or an
// option changed what Exit would keep, it asks whether to save first (Yes saves as Exit does, No
// keeps nothing).

#include "weather/apparent_wind.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvane {

class CloseGuard;

class FrmTrueAppWind : public QDialog {
    Q_OBJECT
public:
    // `trueWindSpeed` and `trueWindDirection` are the program's current true wind (knots,
    // degrees true), which the window sets.
    FrmTrueAppWind(float& trueWindSpeed, float& trueWindDirection, QWidget* parent = nullptr);

    QGroupBox* fraTrueDirection = nullptr;
    QGroupBox* fraTrueStrength = nullptr;
    QGroupBox* fraAppDirection = nullptr;
    QGroupBox* fraAppStrength = nullptr;
    // Index 0 of the direction groups is never shown.
    std::array<QRadioButton*, 17> optDirTrue{};
    std::array<QRadioButton*, 8> optTrueForce{};
    std::array<QRadioButton*, 17> optDirApp{};
    std::array<QRadioButton*, 8> optForceApp{};
    QLineEdit* txtWindDir = nullptr;
    QLineEdit* txtWindSpeed = nullptr;
    QLineEdit* txtAppWindDir = nullptr;
    QLineEdit* txtAppWindSpeed = nullptr;
    QLineEdit* txtBoatSpeed = nullptr;
    QPushButton* cmdCalcApparent = nullptr;
    QPushButton* cmdCalcTrueWind = nullptr;
    QPushButton* cmdExit = nullptr;

    // What "Exit" keeps: the option last clicked in each group (the saved index for a group not
    // clicked) and the four texts.
    TrueAppWindEntries entries() const;

    void CalculateApparentWind();
    void CalculateTrueWind();
    void Exit();

    // The title bar, Esc and a caller's reject() pass the close guard.
    void reject() override;

private:
    // Exit's work: the entries checked, kept in the wind settings and written. False (the refusal
    // said) when a box holds what its field cannot.
    bool keepEntries();

    void optDirTrue_Click(int index);
    void optTrueForce_Click(int index);
    void optDirApp_Click(int index);
    void optForceApp_Click(int index);

    float& m_trueWindSpeed;
    float& m_trueWindDirection;
    int16_t m_trueDirectionIndex = 0;
    int16_t m_trueForceIndex = 0;
    int16_t m_appDirectionIndex = 0;
    int16_t m_appForceIndex = 0;
    TrueAppWindEntries m_opened; // what Exit would have kept as the window opened
    CloseGuard* m_guard = nullptr;
};

} // namespace corvane
