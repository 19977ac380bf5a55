#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a data file's JSON text holds, counted on the text itself before it is
// parsed, and the memory that reading, showing and reporting it may take:
// a file is refused before that memory is spent (FileMemoryBound), not once
// the system runs out of it.
//
// Every array element is counted as an object of its own, whatever it holds:
// the models make an object of each element of their lists (a sample, a
// band, a quantity) even of a bare number, which a file holds in two bytes.
// A run (an object of "Body") is counted apart, at what its model's objects
// take (VfFile::runBytes).
struct DataFileCensus
{
    // The objects of "Body" (or "Body" itself when it is an object).
    qint64 runs = 0;
    // The elements of every array but "Body" (its elements that are no
    // object among them), of any kind, but those of the text lists.
    qint64 elements = 0;
    // The elements of a run's arrays under the text key (at any depth of
    // the run): values the model keeps as plain texts, no object each.
    qint64 textElements = 0;
    // Objects and arrays.
    qint64 containers = 0;
    // Strings, numbers, true, false and null that are no key.
    qint64 values = 0;
    qint64 keys = 0;
    // The bytes of every string's text, keys included.
    qint64 stringBytes = 0;
    // The most elements that one run lists under the shown key (of the
    // model's list whose every element its results page shows as items of
    // its own: a "RUMO" run's quantities); a page shows one run at a time.
    qint64 mostShownElements = 0;

    // What a decoded document and what the models make of it take, at most,
    // for each of the things counted (measured on Qt's documents and the
    // models' objects, with room to spare; bench_list_memory shows the
    // figures).
    // An object or array of the document.
    static constexpr qint64 ContainerBytes = 160;
    // An array element made an object of the model's (with Qt's private part
    // of a QObject, the list's pointer and the allocator's own), and the
    // object a page's script makes of it when it shows the list (a band).
    static constexpr qint64 ElementBytes = 512;
    // A value: its place in the document, the text or number the model keeps
    // of it, the number a page's sample column and the cell a report's table
    // make of it.
    static constexpr qint64 ValueBytes = 128;
    // A key's place in its object.
    static constexpr qint64 KeyBytes = 32;
    // A byte of a string: held once by the document, once more (as UTF-16)
    // by the model.
    static constexpr qint64 StringByteBytes = 4;

    // Counts `json`, with the arrays of a run under `shownKey` (at any depth
    // of the run; none for an empty key) as shown lists, and those under
    // `textKey` as text lists. A text that is not JSON is counted as far as
    // it reads like it: its parse refuses it.
    static DataFileCensus of(const QByteArray &json, const QString &shownKey = QString(),
                             const QString &textKey = QString());

    // The memory the file's content may take once read, shown and reported,
    // when a run of its model takes `runBytes` beside what its lists and
    // values take, each element of a shown list `shownElementBytes` on its
    // page beside that, and each element of a text list `textElementBytes`.
    qint64 memoryBytes(qint64 runBytes, qint64 shownElementBytes = 0,
                       qint64 textElementBytes = ElementBytes) const;
};
