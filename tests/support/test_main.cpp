// Test entry point: a QApplication on the offscreen platform (windows are tested for real)
// and a fixed C locale unless a test pins another one.
// The windows ask for Arial; which face fontconfig gives for it depends on the fonts a machine
// happens to have, so pictures compared against control images always get DejaVu Sans, which
// the build's own set-up installs.
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
