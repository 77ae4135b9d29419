#include "waypoints/point_change.h"

#include <QHash>

#include <cstring>

namespace corvane {

namespace {

// Each point of `a` matched to one of `b` equal in its fields, in order (-1: none): the common
// runs at either end first, the rest by a table of name and position.
struct Matching {
    std::vector<std::ptrdiff_t> aToB, bToA;
};

// Two texts alike; one text shared by both (a point copied, not changed) is alike at once.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// A point's fields alike (GpxPoint::operator==), quickly for a copy of the same point.
bool samePoint(const GpxPoint& a, const GpxPoint& b)
{
    return a.Lat == b.Lat && a.Lon == b.Lon && a.Ele == b.Ele && a.Kind == b.Kind && sameText(a.Name, b.Name)
           && sameText(a.Desc, b.Desc) && sameText(a.Time, b.Time) && sameText(a.Sym, b.Sym) && sameText(a.Cmt, b.Cmt)
           && sameText(a.Type, b.Type);
}

const GpxPoint& at(const PointList& list, size_t i) { return list[i]; }
const GpxPoint& at(const std::vector<const GpxPoint*>& list, size_t i) { return *list[i]; }

QString pointKey(const GpxPoint& p)
{
    quint32 lat = 0, lon = 0;
    std::memcpy(&lat, &p.Lat, sizeof lat);
    std::memcpy(&lon, &p.Lon, sizeof lon);
    const char16_t bits[] = {char16_t(lat >> 16), char16_t(lat), char16_t(lon >> 16), char16_t(lon)};
    return QString(reinterpret_cast<const QChar*>(bits), 4) + p.Name;
}

template <class A, class B>
Matching matchInOrder(const A& a, const B& b)
{
    Matching m{std::vector<std::ptrdiff_t>(a.size(), -1), std::vector<std::ptrdiff_t>(b.size(), -1)};
    size_t head = 0;
    while (head < a.size() && head < b.size() && samePoint(at(a, head), at(b, head))) {
        m.aToB[head] = std::ptrdiff_t(head);
        m.bToA[head] = std::ptrdiff_t(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && samePoint(at(a, a.size() - 1 - tail), at(b, b.size() - 1 - tail))) {
        m.aToB[a.size() - 1 - tail] = std::ptrdiff_t(b.size() - 1 - tail);
        m.bToA[b.size() - 1 - tail] = std::ptrdiff_t(a.size() - 1 - tail);
        ++tail;
    }
    const size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    if (head == aEnd || head == bEnd)
        return m;
    QHash<QString, std::vector<size_t>> byKey;
    for (size_t k = head; k < bEnd; ++k)
        byKey[pointKey(at(b, k))].push_back(k);
    size_t from = head;
    for (size_t i = head; i < aEnd; ++i) {
        const auto found = byKey.constFind(pointKey(at(a, i)));
        if (found == byKey.constEnd())
            continue;
        for (auto k = std::lower_bound(found->begin(), found->end(), from); k != found->end(); ++k) {
            if (samePoint(at(b, *k), at(a, i))) {
                m.aToB[i] = std::ptrdiff_t(*k);
                m.bToA[*k] = std::ptrdiff_t(i);
                from = *k + 1;
                break;
            }
        }
    }
    return m;
}

// Points of `a` left unmatched matched to unmatched ones of `b` by `same`, in order.
template <class Same>
void matchLeftOver(const PointList& a, const std::vector<const GpxPoint*>& b, Matching& m, Same same)
{
    size_t from = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (m.aToB[i] >= 0) {
            from = std::max(from, size_t(m.aToB[i]) + 1);
            continue;
        }
        for (size_t k = from; k < b.size(); ++k) {
            if (m.bToA[k] < 0 && same(a[i], *b[k])) {
                m.aToB[i] = std::ptrdiff_t(k);
                m.bToA[k] = std::ptrdiff_t(i);
                from = k + 1;
                break;
            }
            if (m.bToA[k] >= 0 && size_t(m.bToA[k]) > i)
                break; // past the next matched point: not this one's place
        }
    }
}

// The point as the file holds it now with the fields the program changed put in.
GpxPoint withChangedFields(const GpxPoint& asRead, const GpxPoint& changed, const GpxPoint& now)
{
    GpxPoint out = now;
    if (changed.Lat != asRead.Lat || changed.Lon != asRead.Lon) {
        out.Lat = changed.Lat;
        out.Lon = changed.Lon;
    }
    if (changed.Name != asRead.Name)
        out.Name = changed.Name;
    if (changed.Desc != asRead.Desc)
        out.Desc = changed.Desc;
    if (changed.Ele != asRead.Ele)
        out.Ele = changed.Ele;
    if (changed.Time != asRead.Time)
        out.Time = changed.Time;
    if (changed.Sym != asRead.Sym)
        out.Sym = changed.Sym;
    if (changed.Cmt != asRead.Cmt)
        out.Cmt = changed.Cmt;
    if (changed.Type != asRead.Type)
        out.Type = changed.Type;
    return out;
}

} // namespace

PointList carryPointChange(const PointList& asRead, const PointList& changed, const PointList& now)
{
    std::vector<const GpxPoint*> points;
    points.reserve(now.size());
    for (const GpxPoint& p : now)
        points.push_back(&p);
    return carryPointChange(asRead, changed, points);
}

PointList carryPointChange(const PointList& asRead, const PointList& changed, const std::vector<const GpxPoint*>& now,
                           std::vector<std::ptrdiff_t>* fromNow, std::vector<size_t>* gone)
{
    // What the program did: each point of its list kept from the read, an edit of one, or new.
    Matching mine = matchInOrder(changed, asRead);
    // An edited point stands where its point stood: between the same kept points, in order.
    {
        std::ptrdiff_t lastRead = -1;
        for (size_t i = 0; i < changed.size(); ++i) {
            if (mine.aToB[i] >= 0) {
                lastRead = mine.aToB[i];
                continue;
            }
            const size_t j = size_t(lastRead + 1);
            if (j < asRead.size() && mine.bToA[j] < 0) {
                mine.aToB[i] = std::ptrdiff_t(j);
                mine.bToA[j] = std::ptrdiff_t(i);
                lastRead = std::ptrdiff_t(j);
            }
        }
    }
    // Where each point read stands in the file now: by its fields, else its name, else its place.
    Matching file = matchInOrder(asRead, now);
    matchLeftOver(asRead, now, file, [](const GpxPoint& x, const GpxPoint& y) { return x.Name == y.Name; });
    matchLeftOver(asRead, now, file, [](const GpxPoint& x, const GpxPoint& y) { return x.Lat == y.Lat && x.Lon == y.Lon; });
    // The points the program edited or deleted that the file no longer holds: nothing to change.
    if (gone) {
        gone->clear();
        for (size_t j = 0; j < asRead.size(); ++j) {
            const std::ptrdiff_t i = mine.bToA[j];
            if (file.aToB[j] < 0 && (i < 0 || !samePoint(changed[size_t(i)], asRead[j])))
                gone->push_back(j);
        }
    }

    // The program's new points (and edits of points gone from the file) after the point they
    // followed: the nearest point before them that the file still holds; -1 the list's start.
    std::vector<std::vector<size_t>> after(now.size() + 1);
    std::ptrdiff_t anchor = -1; // in `now`
    for (size_t i = 0; i < changed.size(); ++i) {
        const std::ptrdiff_t j = mine.aToB[i];
        const std::ptrdiff_t k = j >= 0 ? file.aToB[size_t(j)] : -1;
        if (k >= 0)
            anchor = k;
        else if (j < 0 || !samePoint(changed[i], asRead[size_t(j)]))
            after[size_t(anchor + 1)].push_back(i);
    }

    PointList out;
    out.reserve(now.size() + changed.size());
    std::vector<std::ptrdiff_t> origin; // for each point written, its index in `now` when unchanged
    origin.reserve(now.size() + changed.size());
    const auto put = [&](const GpxPoint& p, std::ptrdiff_t k) {
        out.push_back(p);
        origin.push_back(k);
    };
    for (size_t i : after[0])
        put(changed[i], -1);
    // The program's new points after a point go after the other program's own points that follow
    // it too (a point saved at the end of the list stays at the end of the file).
    std::vector<size_t> pending;
    const auto flush = [&] {
        for (size_t i : pending)
            put(changed[i], -1);
        pending.clear();
    };
    for (size_t k = 0; k < now.size(); ++k) {
        const std::ptrdiff_t j = file.bToA[k];
        if (j >= 0)
            flush();
        if (j < 0) {
            put(*now[k], std::ptrdiff_t(k)); // the other program's own point
        } else if (const std::ptrdiff_t i = mine.bToA[size_t(j)]; i < 0) {
            // deleted by the program
        } else if (samePoint(changed[size_t(i)], asRead[size_t(j)])) {
            put(*now[k], std::ptrdiff_t(k));
        } else {
            put(withChangedFields(asRead[size_t(j)], changed[size_t(i)], *now[k]), -1);
        }
        pending.insert(pending.end(), after[k + 1].begin(), after[k + 1].end());
    }
    flush();
    if (fromNow)
        *fromNow = std::move(origin);
    return out;
}

} // namespace corvane
