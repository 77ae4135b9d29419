#pragma once
// The Google Earth export commands in the running program: the user's folders made as the
// start-up form makes them, and a written KML file read back.

#include "app/sample_program_fixture.h"
#include "foundation/user_folders.h"
#include "support/test_support.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace corvane::test {

class KmlWiringTest : public SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        // The user's folders, as the start-up form makes them on "Accept".
        CreateUserFolders(folders->appData(), folders->documents());
    }
    QString earth() const { return folders->documents() + QStringLiteral("/CorvaneVexa/Google Earth"); }
};

// The placemark names of a written file and the vertex count of each line; fails on a file
// that is not well-formed.
inline void readBackKml(const QString& path, QStringList& names, QList<int>& lineVertices)
{
    const QByteArray bytes = readFile(path);
    ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
    QXmlStreamReader xml(bytes);
    bool inPlacemark = false, inLine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("Placemark"))
            inPlacemark = false;
        if (xml.isEndElement() && xml.name() == QLatin1String("LineString"))
            inLine = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Placemark"))
            inPlacemark = true;
        else if (xml.name() == QLatin1String("LineString"))
            inLine = true;
        else if (inPlacemark && xml.name() == QLatin1String("name"))
            names << xml.readElementText();
        else if (inLine && xml.name() == QLatin1String("coordinates"))
            lineVertices << int(xml.readElementText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

} // namespace corvane::test
