/*
 * Compares two read results from the outside in and stops at the first mismatch, returned as text.
 * The result's own values come first, then its points pair by pair, then the XML each point keeps,
 * walked recursively. Each level passes down a `where` string, so the message tells which point
 * and which nested element differed. An empty string means agreement at every level, and callers
 * test for that to decide whether to go on.
 */
#pragma once
// The first difference between two readings of one GPX file, field by field and down to every
// node of what the points keep of their elements; empty when they agree. Header only, so the
// fuzz targets can use it without the test library.

#include "waypoints/gpx_reader.h"

#include <string>

namespace corvane::test {

// Compares the node itself, then its attributes, then its children depth first. Attributes and
// children are paired by position, so the same ones in another order count as a difference.
inline std::string gpxNodeDifference(const GpxXmlNode& a, const GpxXmlNode& b, const std::string& where)
{
    // QString's == treats a null and an empty string as equal, so isNull is compared separately to
    // tell them apart.
    if (a.type != b.type || a.namespaceUri != b.namespaceUri || a.name != b.name || a.prefix != b.prefix || a.text != b.text
        || a.text.isNull() != b.text.isNull() || a.namespaces != b.namespaces)
        return where + ": node " + a.name.toStdString() + " [" + a.text.toStdString() + "] against " + b.name.toStdString()
               + " [" + b.text.toStdString() + "]";
    // Equal sizes are settled before the loop, which indexes both lists with one counter.
    if (a.attributes.size() != b.attributes.size())
        return where + ": " + std::to_string(a.attributes.size()) + " attributes against " + std::to_string(b.attributes.size());
    for (size_t i = 0; i < a.attributes.size(); ++i) {
        const auto& x = a.attributes[i];
        const auto& y = b.attributes[i];
        if (x.namespaceUri != y.namespaceUri || x.name != y.name || x.value != y.value || x.prefix != y.prefix)
            return where + ": attribute " + x.name.toStdString() + "=" + x.value.toStdString() + " against "
                   + y.name.toStdString() + "=" + y.value.toStdString();
    }
    if (a.children.size() != b.children.size())
        return where + ": " + std::to_string(a.children.size()) + " children against " + std::to_string(b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i) {
        // The path grows by the parent's name, so a differing node is reported under the path of
        // its parent, with its own name in the message.
        const std::string d = gpxNodeDifference(a.children[i], b.children[i], where + "/" + a.name.toStdString());
        if (!d.empty())
            return d;
    }
    return {};
}

inline std::string gpxPointDifference(const GpxPoint& a, const GpxPoint& b, const std::string& where)
{
    // The message gives only the two names, so they may read the same when another field, such as
    // the time, is what differs.
    if (!(a == b) || a.Time != b.Time || a.Type != b.Type)
        return where + ": fields " + a.Name.toStdString() + " against " + b.Name.toStdString();
    if (!(a.PositionText == b.PositionText))
        return where + ": position as read " + a.PositionText.lat().toStdString() + " " + a.PositionText.lon().toStdString()
               + " against " + b.PositionText.lat().toStdString() + " " + b.PositionText.lon().toStdString();
    // The negations turn both into bools: this is true when exactly one is set. Past the next
    // check both are set and can be dereferenced.
    if (!a.Source != !b.Source)
        return where + ": one keeps its element, the other not";
    if (!a.Source)
        return {};
    const GpxPointSource& s = *a.Source;
    const GpxPointSource& t = *b.Source;
    if (s.name != t.name || s.desc != t.desc || s.sym != t.sym || s.wholeName != t.wholeName || s.wholeDesc != t.wholeDesc
        || s.wholeSym != t.wholeSym)
        return where + ": texts as read " + s.wholeName.toStdString() + " against " + t.wholeName.toStdString();
    if (s.nameAt != t.nameAt || s.descAt != t.descAt || s.symAt != t.symAt)
        return where + ": places of name, desc, sym";
    if (s.namespaces != t.namespaces || s.gpxNamespace != t.gpxNamespace || gpxPointScope(s) != gpxPointScope(t))
        return where + ": namespaces";
    // The other members of x and y stay at their defaults and so compare equal. Their empty name
    // leaves only a slash in the path: a differing child of point 3 is reported at "point 3/".
    GpxXmlNode x, y; // the elements' attributes and content, as one node each
    x.attributes = s.attributes;
    y.attributes = t.attributes;
    x.children = gpxPointContent(s);
    y.children = gpxPointContent(t);
    return gpxNodeDifference(x, y, where);
}

inline std::string gpxReadDifference(const GpxReadResult& a, const GpxReadResult& b)
{
    if (a.status != b.status)
        return "status " + std::to_string(int(a.status)) + " against " + std::to_string(int(b.status));
    // A difference in detail alone also returns here, though the text shows only the two messages.
    if (a.message != b.message || a.detail != b.detail)
        return "message [" + a.message.toStdString() + "] against [" + b.message.toStdString() + "]";
    if (a.otherPoints != b.otherPoints || a.refused != b.refused)
        return "points of other kinds or refused";
    // Must come before the loop, which reads b.points at a's indexes. Points are paired by
    // position and numbered from 0 in the message.
    if (a.points.size() != b.points.size())
        return std::to_string(a.points.size()) + " points against " + std::to_string(b.points.size());
    for (size_t i = 0; i < a.points.size(); ++i) {
        const std::string d = gpxPointDifference(a.points[i], b.points[i], "point " + std::to_string(i));
        if (!d.empty())
            return d;
    }
    return {};
}

} // namespace corvane::test
