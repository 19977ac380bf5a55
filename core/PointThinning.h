#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>

// Thins a long series of lines for drawing without losing what the eye would see: the
// x range of `points` is cut into `columns` columns of equal width, and of
// each column only its lowest and its highest point stay (in x order), so no
// peak and no dip disappears. A series of at most two points per column
// comes back as it is. Every coordinate must be a finite number. With as many columns as the plot
// has pixels across, the thinned trace draws the same as the whole one.
//
// The screen's charts and the reports' charts both thin through here, so the
// two show the same extremes.
QVector<QPointF> thinToColumns(const QVector<QPointF> &points, int columns);

// Thins a long series of points for markers of `size` pixels across (squares,
// or circles when `round`) drawn on `plot` over the values in `values` (x from
// left() to right(), y from top() up to bottom(): top() is the lowest value),
// x to the right and y up as a chart maps them: a point stays only where its
// marker would overlap no marker kept before it, in the order given. No two
// markers kept overlap, so none is drawn that could not be told apart from
// the others, and every point left out lies within a marker's size of one
// kept: its marker would have overlapped that one. Every coordinate must be a
// finite number.
QVector<QPointF> thinToMarkers(const QVector<QPointF> &points, const QRectF &values,
                               const QRectF &plot, double size, bool round);

// The pixels of `plot` on which `points` fall, the values in `values` mapped
// as thinToMarkers maps them (column and row of the pixel), each once, in the
// order first met: a marker drawn centred on each draws the picture of
// markers at every point, at one draw per pixel. Points off the plot fall on
// its pixels continued.
QVector<QPoint> pixelCells(const QVector<QPointF> &points, const QRectF &values,
                           const QRectF &plot);
