#pragma once

// The data files that the benchmarks open: each list a file may make as long
// as it likes (a chain's runs, a vibration run's bands, a "RUMO" run's
// quantities, a run's samples), written as the application writes its files.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTextStream>

class Experiment;

namespace BenchDataFiles {

// A band of distinct frequency: 50, 60 ... 990 Hz, then 1 k, 1.01 k ...,
// so that no two bars of a chart share their category.
QJsonObject band(int i, const char *valueKey, const QString &value);

// The "QUILLON" run `run` with `perAxis` bands on each axis: with every field
// (band()), or band objects holding only their value ("amr").
QJsonObject quillonWithBands(const QJsonObject &run, int perAxis, bool allFields);

// The "RUMO" run `run` whose sensor lists `count` quantities (the codes of
// the simulated sensor's, over and over), with a statistic of each;
// `withValues`: its first `valuedSamples` samples alone, each with a value of
// every quantity, else every sample with the sensor's own few values.
QJsonObject rumoWithQuantities(const QJsonObject &run, int count, bool withValues,
                               int valuedSamples);

// The file name stem of a model: "dravo2", "bemariplus", "tolvar3plus".
QString modelStem(const QString &productName);

// Writes the data file of `productName` at `path` holding `runs`, as the
// application saves it; says what it wrote, or why it could not, on `out`.
bool writeRuns(const QString &path, const QString &productName, const QList<QJsonObject> &runs,
               QTextStream &out);

// The same for one run whose samples are made into JSON as the file is
// written, as the application saves a day's run: the run's samples are never
// all held as JSON.
bool writeRunStreamed(const QString &path, const QString &productName, Experiment &run,
                      QTextStream &out);

// The same for a chain of `count` copies of `run` (numbered 1, 2 ...), as the
// application saves a chain it has open.
bool writeChainStreamed(const QString &path, const QString &productName, Experiment &run, int count,
                        QTextStream &out);

// The data file `from` written again at `to` with its JSON text compact (no
// whitespace between its tokens), as a file made by another program may
// hold the same content.
bool writeCompactCopy(const QString &from, const QString &to, QTextStream &out);

// A chain of `count` runs written a part at a time: each run an empty object
// or, `named`, one holding only its model's name ("deviceName"), the least
// a page shows. Compact, as a file made by hand would be; nothing but a part
// of the file is held at once, so that chains of millions of runs are
// written in a few megabytes.
bool writeChain(const QString &path, const QString &productName, int count, bool named,
                QTextStream &out);

} // namespace BenchDataFiles
