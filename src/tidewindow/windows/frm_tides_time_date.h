#pragma once
// frmTidesTimeDate, "Date Entry": day, month and year boxes filled from three lists, the
// weekday of the composed date, and O.K. that hands the date to the tide window.

#include "foundation/locale_date.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace corvane {

class TideWindowService;

class FrmTidesTimeDate : public QDialog {
    Q_OBJECT
public:
    // today: the date the boxes start at.
    FrmTidesTimeDate(TideWindowService* tide, const QDate& today, QWidget* parent = nullptr);

    QLineEdit* selectedday = nullptr;
    QLineEdit* selectedmonth = nullptr;
    QLineEdit* selectedyear = nullptr;
    QLineEdit* Predictedday = nullptr;
    QListWidget* daylist = nullptr;
    QListWidget* monthlist = nullptr;
    QListWidget* yearlist = nullptr;
    QPushButton* datecancel = nullptr;
    QPushButton* date1ok = nullptr;

    // The three boxes joined in the user's date order.
    QString composedText() const;
    void date1okClick();

private:
    void listClick(QListWidget* list, QLineEdit* box, QListWidgetItem* item);
    TideWindowService* m_tide;
    DateOrder m_order;
};

} // namespace corvane
