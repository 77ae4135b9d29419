#pragma once
// frmGPSComment: a note of up to five lines placed at the own boat's position; OK stores it on
// the track and, for the log, as the comment sentences written at the next flush. Without a
// current fix it is refused and the window stays open with the lines typed.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::instruments {

class InstrumentService;

class FrmGPSComment : public QDialog {
    Q_OBJECT
public:
    explicit FrmGPSComment(InstrumentService& service, int logIntervalSeconds, QWidget* parent = nullptr);

    QLabel* lblInstr1 = nullptr;
    QLabel* lblInstr2 = nullptr;
    std::array<QLineEdit*, 5> Text1{};
    QLabel* Label3 = nullptr;
    QPushButton* cmdconfigok = nullptr;
    QPushButton* cmdconfigcancel = nullptr;

private:
    void cmdconfigokClick();

    InstrumentService& m_service;
};

} // namespace corvane::instruments
