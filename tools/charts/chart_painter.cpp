// Paints one chart picture in Mercator from a land/sea mask and shoreline polylines made by
// GMT from the GSHHG coastline (see make_charts.sh).
//
// Pixel (c, r) of the picture is centred on the Mercator point (c, r): column 0 is longitude
// lon0, column W-1 longitude lon1, row 0 latitude lat1 (north), row H-1 latitude lat0. So the
// chart's calibration (two rows, two columns) is exact.
//
// Usage: chart_painter <mask.raw> <maskLon0> <maskLat1> <maskIncLon> <maskIncLat> <maskCols> <maskRows>
//                      <lon0> <lon1> <lat0> <lat1> <W> <H> <coast.txt> <gridMinutes> <labelMinutes>
//                      <out.png> <preview.png> <previewWidth>
// The mask is one unsigned byte per node (1 land, 0 sea), rows from the north, pixel registered,
// its top-left corner at (maskLon0, maskLat1).

#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double mercY(double latDeg)
{
    const double p = latDeg * M_PI / 180.0;
    return std::log(std::tan(M_PI / 4 + p / 2));
}

double invMercY(double y)
{
    return (2 * std::atan(std::exp(y)) - M_PI / 2) * 180.0 / M_PI;
}

QString dm(double v, bool lat)
{
    const char hemi = lat ? (v < 0 ? 'S' : 'N') : (v < 0 ? 'W' : 'E');
    const double a = std::fabs(v);
    int d = static_cast<int>(a);
    int m = static_cast<int>(std::lround((a - d) * 60));
    if (m == 60) {
        ++d;
        m = 0;
    }
    return QStringLiteral("%1°%2'%3").arg(d).arg(m, 2, 10, QLatin1Char('0')).arg(QLatin1Char(hemi));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 20) {
        std::fprintf(stderr, "usage: see the top of chart_painter.cpp\n");
        return 2;
    }
    int a = 1;
    const QString maskPath = QString::fromLocal8Bit(argv[a++]);
    const double mLon0 = std::atof(argv[a++]), mLat1 = std::atof(argv[a++]);
    const double mIncLon = std::atof(argv[a++]), mIncLat = std::atof(argv[a++]);
    const int mCols = std::atoi(argv[a++]), mRows = std::atoi(argv[a++]);
    const double lon0 = std::atof(argv[a++]), lon1 = std::atof(argv[a++]);
    const double lat0 = std::atof(argv[a++]), lat1 = std::atof(argv[a++]);
    const int W = std::atoi(argv[a++]), H = std::atoi(argv[a++]);
    const QString coastPath = QString::fromLocal8Bit(argv[a++]);
    const double gridMin = std::atof(argv[a++]), labelMin = std::atof(argv[a++]);
    const QString outPath = QString::fromLocal8Bit(argv[a++]);
    const QString previewPath = QString::fromLocal8Bit(argv[a++]);
    const int previewWidth = std::atoi(argv[a++]);

    QFile mf(maskPath);
    if (!mf.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray mask = mf.readAll();
    if (mask.size() != static_cast<qsizetype>(mCols) * mRows) {
        std::fprintf(stderr, "mask size %lld, expected %d\n", static_cast<long long>(mask.size()), mCols * mRows);
        return 3;
    }

    const double pxPerDegLon = (W - 1) / (lon1 - lon0);
    const double y1 = mercY(lat1), y0 = mercY(lat0);
    const double pxPerMerc = (H - 1) / (y1 - y0);
    auto toPixel = [&](double lat, double lon) {
        return QPointF((lon - lon0) * pxPerDegLon, (y1 - mercY(lat)) * pxPerMerc);
    };

    const QColor sea(200, 226, 247), land(243, 226, 172), coast(45, 45, 45), grid(110, 120, 135);
    QImage img(W, H, QImage::Format_RGB32);
    for (int r = 0; r < H; ++r) {
        const double lat = invMercY(y1 - r / pxPerMerc);
        const int mr = static_cast<int>(std::floor((mLat1 - lat) / mIncLat));
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(r));
        for (int c = 0; c < W; ++c) {
            const double lon = lon0 + c / pxPerDegLon;
            const int mc = static_cast<int>(std::floor((lon - mLon0) / mIncLon));
            bool isLand = false;
            if (mr >= 0 && mr < mRows && mc >= 0 && mc < mCols)
                isLand = mask[static_cast<qsizetype>(mr) * mCols + mc] != 0;
            line[c] = (isLand ? land : sea).rgb();
        }
    }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pixel (c, r) is centred on the point (c, r).
    p.translate(0.5, 0.5);

    // Shoreline: GMT's dump, segments separated by lines starting with '>'.
    QFile cf(coastPath);
    if (cf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&cf);
        QPainterPath path;
        bool start = true;
        while (!in.atEnd()) {
            const QString l = in.readLine().trimmed();
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            if (l.startsWith(QLatin1Char('>'))) {
                start = true;
                continue;
            }
            const QStringList f = l.split(QRegularExpression(QStringLiteral("\\s+")));
            if (f.size() < 2)
                continue;
            const QPointF pt = toPixel(f[1].toDouble(), f[0].toDouble());
            if (start)
                path.moveTo(pt);
            else
                path.lineTo(pt);
            start = false;
        }
        p.setPen(QPen(coast, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // Graticule with labels inside the edges.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    const double step = gridMin / 60.0, labelStep = labelMin / 60.0;
    auto onStep = [](double v, double s) {
        const double q = v / s;
        return std::fabs(q - std::round(q)) < 1e-6;
    };
    for (double lon = std::ceil(lon0 / step - 1e-9) * step; lon <= lon1 + 1e-9; lon += step) {
        const double x = toPixel(lat0, lon).x();
        p.setPen(QPen(grid, onStep(lon, labelStep) ? 0.9 : 0.5));
        p.drawLine(QPointF(x, 0), QPointF(x, H - 1));
        if (onStep(lon, labelStep)) {
            p.setPen(grid.darker(160));
            p.drawText(QPointF(x + 3, 14), dm(lon, false));
            p.drawText(QPointF(x + 3, H - 6), dm(lon, false));
        }
    }
    for (double lat = std::ceil(lat0 / step - 1e-9) * step; lat <= lat1 + 1e-9; lat += step) {
        const double y = toPixel(lat, lon0).y();
        p.setPen(QPen(grid, onStep(lat, labelStep) ? 0.9 : 0.5));
        p.drawLine(QPointF(0, y), QPointF(W - 1, y));
        if (onStep(lat, labelStep)) {
            p.setPen(grid.darker(160));
            p.drawText(QPointF(4, y - 3), dm(lat, true));
            const QString t = dm(lat, true);
            p.drawText(QPointF(W - 6 - p.fontMetrics().horizontalAdvance(t), y - 3), t);
        }
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawRect(QRectF(0, 0, W - 1, H - 1));
    p.end();

    if (!img.save(outPath, "PNG"))
        return 4;
    const QImage preview = img.scaledToWidth(previewWidth, Qt::SmoothTransformation);
    if (!preview.save(previewPath, "PNG"))
        return 5;
    std::printf("%s %dx%d\n", qPrintable(outPath), W, H);
    return 0;
}
