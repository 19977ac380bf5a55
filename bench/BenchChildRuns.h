#pragma once

// What the benchmarks that measure each file in a process of its own share:
// the files a filter keeps, and this program run again on one of them.

#include <QString>
#include <QStringList>

// Whether the file `name` is kept by `filters`: every file when there is
// none, else those whose name holds one of them.
bool keptByFilters(const QString &name, const QStringList &filters);

// This program run again with `arguments`, for at most `timeoutMinutes`: the
// fields of the line it printed after "RESULT" (at least `fieldCount` of
// them), or none with why in `failure` ("failed (exit 1)", "stopped after
// 60 min").
QStringList resultOfChild(const QStringList &arguments, int timeoutMinutes, int fieldCount,
                          QString *failure);

// A figure with `decimals` decimals.
QString benchFigure(double value, int decimals = 0);
