#pragma once
// The sun and moon month windows: Frmsunrise ("Sunrise & set") takes the position, its
// "Calculate" fills the month of sun times; Frmriseresults shows one day of it at a time,
// chosen with a scroll bar (by the mouse, or by the keys as platform/gui/stepped_keys.h gives them), with the daylight hours and the month's lunar phases.

#include "platform/gui/name_label.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace corvane {


class TideWindowService;

class Frmriseresults : public QDialog {
    Q_OBJECT
public:
    Frmriseresults(TideWindowService* tide, const QString& port, const QString& lat, const QString& lon,
                   QWidget* parent = nullptr);

    NameLabel* port = nullptr;
    QLineEdit* latitude = nullptr;
    QLineEdit* longitude = nullptr;
    QLabel* risedate = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* daylighthours = nullptr;
    QLabel* twilighthours = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr; // lunar phases
    QLabel* risetime = nullptr;
    QLabel* settime = nullptr;
    QLabel* civildawn = nullptr;
    QLabel* civildusk = nullptr;
    QLabel* nautdawn = nullptr;
    QLabel* nautdusk = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* cmdsunprint = nullptr;
    QPushButton* cancel = nullptr; // "O.K."

    void showDay(int position);
    // The day the scroll bar shows (1 to the month's last).
    int shownDay() const;
    // The print command of the tide window.
    std::function<void()> printSunMonth;

private:
    TideWindowService* m_tide;
};

class Frmsunrise : public QDialog {
    Q_OBJECT
public:
    // portName: the tide port's name; lat and lon its position.
    Frmsunrise(TideWindowService* tide, QWidget* parent = nullptr);

    NameLabel* port = nullptr;
    QLineEdit* latitude = nullptr;
    QLineEdit* longitude = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr; // "Calculate"

    void okClick();
    // Shows the day window (modal by default; tests replace it).
    std::function<void(Frmriseresults&)> showResults;
    std::function<void()> printSunMonth;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The position is the person's own, no longer the port's.
    void markUserEntry();
    TideWindowService* m_tide;
};

} // namespace corvane
