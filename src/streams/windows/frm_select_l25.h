#pragma once
// The window in which F8 chooses a second diamond file: "Load TidalStream (l25)" opens the file
// dialog, "Exit" closes the window.

#include <QDialog>

class QPushButton;

namespace corvane {

class FrmSelectL25 : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectL25(QWidget* parent = nullptr);
    // The file chosen (its path as chosen) and its name without folder; empty while none.
    QString chosenPath() const { return m_path; }
    QString fileTitle() const;
    QPushButton* loadButton() const { return m_load; }
    QPushButton* exitButton() const { return m_exit; }
    // The folder the dialog starts in: Config.ChartsFolder, or <App>/TS when that is empty.
    static QString startFolder();

private:
    void choose();
    QString m_path;
    QPushButton* m_load = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace corvane
