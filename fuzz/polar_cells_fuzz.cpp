// Polar database cells: every speed cell of a polar table is read by the one rule for numbers from
// outside files (the whole text a plain decimal number of knots within the bound, else no value),
// the editor tells empty and zero entries by the leading number, and its 31 speed boxes are
// checked before a wind column is written. The input is taken as cell texts, one a line.

#include "polars/polar_geometry.h"
#include "polars/polar_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void checkCell(const QString& text)
{
    // A cell's number: a finite boat speed within its bound, or no value.
    if (const std::optional<double> speed = corvane::PolarSpeedNumber(text)) {
        if (!std::isfinite(*speed) || *speed < 0.0 || *speed > corvane::kPolarSpeedMaxKnots)
            std::abort();
    }

    bool found = true;
    const double v = corvane::PolarLeadingNumber(text, &found);
    if (!std::isfinite(v))
        std::abort();
    if (!found && v != 0.0)
        std::abort();
    // A character that cannot continue a number never changes what the text reads as.
    bool foundAgain = !found;
    if (corvane::PolarLeadingNumber(text + QStringLiteral("kn"), &foundAgain) != v || foundAgain != found)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkCell(QString::fromLatin1(bytes));
    checkCell(QString::fromUtf8(bytes));
    const QStringList cells = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (const QString& cell : cells)
        checkCell(cell);

    // The editor's boxes: the first 31 lines (padded with a valid speed). What passes the check
    // has no empty box and no box that reads as 0.
    QStringList boxes = cells.mid(0, corvane::kPolarTableRows);
    while (boxes.size() < corvane::kPolarTableRows)
        boxes << QStringLiteral("5.5");
    if (corvane::CheckPolarColumnBoxes(boxes).isEmpty()) {
        for (const QString& box : boxes) {
            if (box.isEmpty() || corvane::PolarLeadingNumber(box) == 0.0)
                std::abort();
            const std::optional<double> speed = corvane::PolarSpeedNumber(box);
            if (!speed || *speed <= 0.0)
                std::abort();
        }
    }
    return 0;
}
