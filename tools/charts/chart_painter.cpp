// Paints one chart picture in Mercator from the GSHHG shoreline as GMT dumps it (see
// make_charts.sh): land is filled as antialiased polygons closed along the region's edge, so the
// coast is smooth at every scale; GMT's land/sea mask only settles which side is land.
//
// Pixel (c, r) of the picture is centred on the Mercator point (c, r): column 0 is longitude
// lon0, column W-1 longitude lon1, row 0 latitude lat1 (north), row H-1 latitude lat0. So the
// chart's calibration (two rows, two columns) is exact.
//
// Usage: chart_painter <mask.raw> <maskLon0> <maskLat1> <maskIncLon> <maskIncLat> <maskCols> <maskRows>
//                      <lon0> <lon1> <lat0> <lat1> <W> <H> <coast.txt> <coastLon0> <coastLon1>
//                      <coastLat0> <coastLat1> <gridMinutes> <labelMinutes>
//                      <out.png> <preview.png> <previewWidth>
// The shoreline was cut by GMT to the region coastLon0..coastLon1, coastLat0..coastLat1 (a little
// larger than the picture). The mask is one unsigned byte per node (1 land, 0 sea), rows from the north, pixel registered,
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
#include <QPolygonF>
#include <algorithm>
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
    if (argc != 24) {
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
    const double cLon0 = std::atof(argv[a++]), cLon1 = std::atof(argv[a++]);
    const double cLat0 = std::atof(argv[a++]), cLat1 = std::atof(argv[a++]);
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

    // Shoreline: GMT's dump, segments separated by lines starting with '>'. GMT cuts the
    // shoreline at its storage bins as well as at the region's edge, so pieces that meet end to
    // end are joined first; what is left either closes on itself (an island, a lake) or runs
    // from the region's edge to the region's edge.
    std::vector<std::vector<QPointF>> pieces; // (lon, lat)
    {
        QFile cf(coastPath);
        if (!cf.open(QIODevice::ReadOnly | QIODevice::Text))
            return 6;
        QTextStream in(&cf);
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
            if (start)
                pieces.emplace_back();
            pieces.back().emplace_back(f[0].toDouble(), f[1].toDouble());
            start = false;
        }
    }
    auto same = [](QPointF a, QPointF b) { return std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9; };
    auto closed = [&](const std::vector<QPointF>& v) { return v.size() > 2 && same(v.front(), v.back()); };
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < pieces.size() && !joined; ++i) {
            if (pieces[i].empty() || closed(pieces[i]))
                continue;
            for (size_t j = 0; j < pieces.size() && !joined; ++j) {
                if (j == i || pieces[j].empty() || closed(pieces[j]))
                    continue;
                std::vector<QPointF> b = pieces[j];
                if (same(pieces[i].back(), b.back()))
                    std::reverse(b.begin(), b.end());
                if (!same(pieces[i].back(), b.front()))
                    continue;
                pieces[i].insert(pieces[i].end(), b.begin() + 1, b.end());
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }

    // GSHHG's full-resolution shoreline comes from a survey digitised for 1:250,000: at the
    // larger scales its vertices show as steps about a hundred metres long. One round of corner
    // cutting (each corner replaced by points a quarter of the way along its two sides) softens
    // them without moving the line by more than a fraction of a step (harbour arms keep their
    // shape); open pieces keep their ends on the region's edge.
    for (auto& piece : pieces) {
        const bool ring = closed(piece);
        for (int round = 0; round < 1 && piece.size() > 2; ++round) {
            std::vector<QPointF> cut;
            const size_t n = piece.size();
            if (!ring)
                cut.push_back(piece.front());
            for (size_t i = 0; i + 1 < n; ++i) {
                const QPointF a = piece[i], b = piece[i + 1];
                if (ring || i > 0)
                    cut.push_back(a * 0.75 + b * 0.25);
                if (ring || i + 2 < n)
                    cut.push_back(a * 0.25 + b * 0.75);
            }
            if (ring)
                cut.push_back(cut.front());
            else
                cut.push_back(piece.back());
            piece.swap(cut);
        }
    }

    // The shoreline was cut to the padded region (cLon0..cLon1, cLat0..cLat1); in picture
    // pixels that region is the rectangle (xl, yt) - (xr, yb).
    const QPointF tl = toPixel(cLat1, cLon0), br = toPixel(cLat0, cLon1);
    const double xl = tl.x(), yt = tl.y(), xr = br.x(), yb = br.y();
    const double rw = xr - xl, rh = yb - yt, perimeter = 2 * (rw + rh);
    // Position along the rectangle's edge, clockwise on the picture from the top-left corner.
    auto edgePos = [&](QPointF q, bool* onEdge) {
        const double dTop = std::fabs(q.y() - yt), dRight = std::fabs(q.x() - xr);
        const double dBottom = std::fabs(q.y() - yb), dLeft = std::fabs(q.x() - xl);
        const double d = std::min({dTop, dRight, dBottom, dLeft});
        *onEdge = d < 0.01;
        if (d == dTop)
            return q.x() - xl;
        if (d == dRight)
            return rw + (q.y() - yt);
        if (d == dBottom)
            return rw + rh + (xr - q.x());
        return 2 * rw + rh + (yb - q.y());
    };
    const double cornerPos[4] = {0, rw, rw + rh, 2 * rw + rh};
    const QPointF cornerPt[4] = {QPointF(xl, yt), QPointF(xr, yt), QPointF(xr, yb), QPointF(xl, yb)};

    struct Open {
        QPolygonF line;
        double entry, exit;
    };
    std::vector<Open> open;
    QPainterPath islands, shore;
    for (const auto& piece : pieces) {
        if (piece.size() < 2)
            continue;
        QPolygonF line;
        for (const QPointF& ll : piece)
            line << toPixel(ll.y(), ll.x());
        shore.addPolygon(line);
        if (closed(piece)) {
            islands.addPolygon(line);
            continue;
        }
        bool a = false, b = false;
        const double entry = edgePos(line.front(), &a), exit = edgePos(line.back(), &b);
        if (!a || !b) {
            std::fprintf(stderr, "a shoreline piece ends inside the region\n");
            return 7;
        }
        open.push_back({line, entry, exit});
    }

    // Land as closed polygons: follow a shoreline piece to where it leaves the region, walk
    // along the region's edge to the next piece that enters, and so on round. Which way round
    // the edge walk goes depends on the shoreline's direction; the way that agrees best with
    // GMT's land mask is the one taken.
    auto landPath = [&](int dir) {
        QPainterPath path = islands;
        path.setFillRule(Qt::OddEvenFill);
        std::vector<bool> used(open.size(), false);
        auto walk = [&](double from, double to) {
            const double d = dir > 0 ? to - from : from - to;
            return d < 0 ? d + perimeter : d;
        };
        for (size_t s = 0; s < open.size(); ++s) {
            if (used[s])
                continue;
            QPolygonF poly;
            size_t cur = s;
            while (true) {
                used[cur] = true;
                poly << open[cur].line;
                const double from = open[cur].exit;
                size_t next = s;
                double best = perimeter + 1;
                for (size_t k = 0; k < open.size(); ++k) {
                    if (used[k] && k != s)
                        continue;
                    const double d = walk(from, open[k].entry);
                    if (d < best) {
                        best = d;
                        next = k;
                    }
                }
                // Corners passed on the way, in walking order.
                std::vector<std::pair<double, QPointF>> corners;
                for (int c = 0; c < 4; ++c) {
                    const double d = walk(from, cornerPos[c]);
                    if (d > 0 && d < best)
                        corners.emplace_back(d, cornerPt[c]);
                }
                std::sort(corners.begin(), corners.end(), [](const auto& u, const auto& v) { return u.first < v.first; });
                for (const auto& c : corners)
                    poly << c.second;
                if (next == s)
                    break;
                cur = next;
            }
            path.addPolygon(poly);
            path.closeSubpath();
        }
        return path;
    };
    auto mismatch = [&](const QPainterPath& path) {
        QImage probe(W, H, QImage::Format_Grayscale8);
        probe.fill(0);
        QPainter q(&probe);
        q.translate(0.5, 0.5);
        q.fillPath(path, Qt::white);
        q.end();
        long long bad = 0;
        for (int r = 0; r < H; ++r) {
            const uchar* pl = probe.constScanLine(r);
            const auto* ml = reinterpret_cast<const QRgb*>(img.constScanLine(r));
            for (int c = 0; c < W; ++c)
                bad += (pl[c] > 127) != (ml[c] == land.rgb());
        }
        return bad;
    };
    const QPainterPath clockwise = landPath(1), anticlockwise = landPath(-1);
    const long long badCw = mismatch(clockwise), badAcw = mismatch(anticlockwise);
    const QPainterPath& landArea = badCw <= badAcw ? clockwise : anticlockwise;
    std::printf("land polygons: %lld of %lld pixels differ from the mask\n", std::min(badCw, badAcw),
                static_cast<long long>(W) * H);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pixel (c, r) is centred on the point (c, r).
    p.translate(0.5, 0.5);
    p.fillRect(QRectF(-0.5, -0.5, W, H), sea);
    p.fillPath(landArea, land);
    p.setPen(QPen(coast, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shore);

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
