#pragma once
// A change the program made to a point list, carried over to the list its file holds now.
//
// The program read a file's points (`asRead`) and changed its copy (`changed`): points added,
// deleted, edited or moved. Another program may have changed the file meanwhile (`now`). The
// points to write are `now` with the program's change made to it: a point the program left as
// read stays as the file holds it now (the other program's edit kept); a point the program
// deleted goes; a point it edited takes the fields it changed, the others as the file holds them
// now; a point it added stands after the point it followed in its list. A point is recognised
// in `now` by its fields, else by its name, else by its position (an edit of the other program's
// moves neither both). A point the other program deleted that the program left alone stays
// deleted; one the program edited or deleted is no longer there to change: it is named in
// `gone`, and the caller refuses the write (a point another program removed is never written
// back, and one deleted twice is said to be gone already).
//
// Lists read whole and matched in order: the common run of points at either end costs one
// comparison a point, so a change to a long file costs about one pass over it.

#include "waypoints/gpx_point.h"

namespace corvane {

// `now` as the points of the file's elements; `fromNow`, when given, gets for each point written
// the index in `now` of the point it is unchanged, -1 for a point the program added or edited.
// `gone`, when given, gets the index in `asRead` of every point the program edited or deleted
// that `now` no longer holds (by its fields, its name or its position).
PointList carryPointChange(const PointList& asRead, const PointList& changed, const std::vector<const GpxPoint*>& now,
                           std::vector<std::ptrdiff_t>* fromNow = nullptr, std::vector<size_t>* gone = nullptr);
PointList carryPointChange(const PointList& asRead, const PointList& changed, const PointList& now);

} // namespace corvane
