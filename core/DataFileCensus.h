#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// What a data file's JSON text holds, counted on the text itself before it is
// parsed, and the memory that reading, showing and reporting it may take:
// a file is refused before that memory is spent (FileMemoryBound), not once
// the system runs out of it.
//
// The estimate counts each part of the opening at what it takes at most, in
// the order the parts are made and let go of:
// - while the file is read: the decoded text, with the slices it is decoded
//   through, then with the reader's first pass over it (its brackets and
//   the elements of its arrays), then with Qt's document of whatever the
//   reader parses with Qt; then that document with the runs' objects made
//   of it, the text let go of (but where a maker makes samples from the
//   text as it is read: it is held with them). The document is worked out
//   container by container as Qt 5's document lays it out (a block of its
//   own, its elements' vector and its strings' bytes, each grown to a power
//   of two, and an eighth more for what is not counted block by block), for
//   the way JsonReader reads the text: cut at the arrays it cuts (the
//   samples of a model that makes them from their text left out, the
//   content outside the arrays copied once, without its blanks), or whole;
//   and a few megabytes any reading takes;
// - once it is read (its document let go of, Core): what the models, the
//   page and the report make of the runs, samples and lists
//   (VfFile::runBytes, sampleCost, shownList, textList), and what any
//   file's page and report take (PageBytes).
//
// Every array element is counted as an object of its own, whatever it holds:
// the models make an object of each element of their lists (a sample, a
// band, a quantity) even of a bare number, which a file holds in two bytes.
// A run (an object of "Body") is counted apart, at what its model's objects
// take (VfFile::runBytes), and so are its samples (the elements of its
// samples list), at what the model makes of them (VfFile::sampleCost): they
// are nearly all of a day's file.
struct DataFileCensus
{
    // Things of the text, as counted below: inside the samples, the
    // elements are those of their own arrays (the samples themselves and
    // the text lists' elements are not among them).
    struct Tally
    {
        qint64 containers = 0;
        qint64 elements = 0;
        qint64 values = 0;
        qint64 keys = 0;
        qint64 stringBytes = 0;
    };

    // The objects of "Body" (or "Body" itself when it is an object).
    qint64 runs = 0;
    // The elements of every array but "Body" (its elements that are no
    // object among them), of any kind, but those of the text lists; the
    // samples among them.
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
    // The elements of the runs' own arrays under the samples key, and the
    // most of them that one run lists (the run a page shows).
    qint64 samples = 0;
    qint64 mostSamples = 0;
    // What the samples hold and are, each sample's object (or value)
    // included: a part of the counts above.
    Tally inSamples;
    // The short strings inside the samples that are no key, and those a
    // reader that keeps each short text once (SharedTexts, one pool) would
    // make, with their bytes: a day's samples repeat a few hundred texts, a
    // file made otherwise may hold a new one in every value. The longer ones
    // are each made.
    qint64 sampleTexts = 0;
    qint64 newTexts = 0;
    qint64 newTextBytes = 0;
    qint64 longTexts = 0;
    qint64 longTextBytes = 0;
    // The bytes of the text but the whitespace between its tokens: the size
    // of its content, the same however it is laid out; and of the whole text.
    qint64 contentBytes = 0;
    qint64 textBytes = 0;

    // The arrays JsonReader cuts the text at (the offsets of their opening
    // brackets, in text order), by its rules (JsonReader::CutElements and
    // the arrays under the maker's key); none when it reads the text whole.
    std::vector<int> cutArrays;
    // Whether a maker makes the elements of some of them from their text.
    bool madeFromText = false;
    // What the reader's document of the text takes at most: read whole by
    // Qt, or cut at `cutArrays` (the documents of the pieces and of the
    // outline, the outline's text, the arrays' marks and elements; nothing
    // for the elements a maker makes from their text).
    qint64 wholeDocumentBytes = 0;
    qint64 cutDocumentBytes = 0;
    // What the reader's first pass over a text it may cut takes (a note of
    // each bracket, and of each element of an array that is an object or
    // array), let go of before the document is made.
    qint64 scanBytes = 0;

    // What the models make of each thing counted, at most (with room to
    // spare; bench_list_memory shows the figures), beside what Qt's document
    // of it takes, which is worked out apart.
    // An object or array.
    static constexpr qint64 ContainerBytes = 160;
    // An array element made an object of the model's (with Qt's private part
    // of a QObject, the list's pointer and the allocator's own), and the
    // object a page's script makes of it when it shows the list (a band).
    static constexpr qint64 ElementBytes = 512;
    // A value: the text or number the model keeps of it, the number a page's
    // sample column and the cell a report's table make of it.
    static constexpr qint64 ValueBytes = 128;
    static constexpr qint64 KeyBytes = 32;
    // A byte of a string, as UTF-16 in the model and in a page.
    static constexpr qint64 StringByteBytes = 4;
    // What a file's results page and report take whatever it holds (their
    // pages, charts and fonts): what bench_file_memory's needs have beside
    // their runs (some 48 MB), with a quarter more.
    static constexpr qint64 PageBytes = qint64(60) << 20;

    // A text a sample keeps that no sample read before on the thread held
    // (a string and its place in the thread's pool), beside its bytes (two
    // each, as UTF-16).
    static constexpr qint64 NewTextBytes = 64;

    // What a model makes of a sample (an element of a run's samples list)
    // beside what it holds, once read, shown and reported.
    struct SampleCost
    {
        // Every sample of every run: its object and its part of the report.
        // None: the model's samples are counted as any list's elements.
        qint64 sampleBytes = 0;
        // Each sample of the run a page shows: its columns and charts.
        qint64 shownSampleBytes = 0;
        // What the model keeps of each thing inside a sample beside the
        // sample's cost (Qt's document of it is counted apart): nothing but
        // the texts counted apart, for a model that reads fixed members.
        Tally inSample = Tally();
    };

    // What each thing counted takes for a model.
    struct Costs
    {
        // A run of the model beside what its lists and values take.
        qint64 runBytes = 4096;
        // Each element of a shown list on its page beside what it takes.
        qint64 shownElementBytes = 0;
        // Each element of a text list.
        qint64 textElementBytes = ElementBytes;
        SampleCost sample;
        // The threads that read the samples, each keeping its own texts.
        int readingThreads = 1;
    };

    // Counts `json`, with the arrays of a run under `shownKey` (at any depth
    // of the run; none for an empty key) as shown lists, those under
    // `textKey` as text lists, and the run's own array under `samplesKey`
    // as its samples; the arrays under `makerKey` are made from their text
    // when the reader cuts them (JsonElementMaker). A text that is not JSON
    // is counted as far as it reads like it: its parse refuses it.
    static DataFileCensus of(const QByteArray &json, const QString &shownKey = QString(),
                             const QString &textKey = QString(),
                             const QString &samplesKey = QString(),
                             const QString &makerKey = QString());
    // The same for a reader that cuts arrays of any text into pieces of at
    // least `piece` elements (JsonReader's own for tests).
    static DataFileCensus of(const QByteArray &json, const QString &shownKey,
                             const QString &textKey, const QString &samplesKey,
                             const QString &makerKey, int piece);

    // Whether the reader cuts the text as counted, rather than reading it
    // whole.
    bool cut() const { return !cutArrays.empty(); }
    // The memory the file may take once read, shown and reported with a
    // model of `costs`, its text, page and report included, read as counted
    // (cut()) or whole.
    qint64 memoryBytes(const Costs &costs) const;
    qint64 memoryBytes(const Costs &costs, bool whole) const;
    // What its content takes, the same however the text is laid out, for
    // the bound of its content's size (FileMemoryBound): the most it takes
    // as the reader's document or as what the models make of it, without
    // the page and report that any file has (PageBytes) and the text itself.
    qint64 contentMemoryBytes(const Costs &costs) const;
    qint64 contentMemoryBytes(const Costs &costs, bool whole) const;
    // What the runs' objects take, made of the document before it is let
    // go of (but what the page makes of them).
    qint64 runObjectBytes(const Costs &costs) const;

private:
    // What the models make of the content, beside the reader's document.
    qint64 modelBytes(const Costs &costs) const;
};
