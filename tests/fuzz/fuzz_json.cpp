// Any bytes as JSON text: the reader that parses long arrays in pieces gives
// Qt's document, or Qt's error at Qt's offset, whatever the pieces' size; and
// taking the text whole, giving it back as its pieces are parsed, Qt's
// document and whether Qt read it, also when the arrays under a key are made
// from their text (with the made arrays in the place of their marks; a text
// refused leaves nothing made). The census a data file's memory is estimated
// from, counted on the text, counts no fewer runs, elements, objects and
// arrays, values and keys than the document Qt reads holds, and of them no
// more inside the samples than in all; it tells the arrays the reader cuts
// (a text the reader reads in pieces is cut where the census says, without
// its whole reading asked for), and the reader given them, with a maker or
// without, still gives Qt's document.

#include "DataFileCensus.h"
#include "JsonReader.h"
#include "JsonValueMaker.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The census of a document Qt read, counted on its values.
void countValue(const QJsonValue &value, DataFileCensus &census)
{
    if (value.isArray()) {
        ++census.containers;
        const QJsonArray array = value.toArray();
        census.elements += array.size();
        for (const QJsonValue &element : array)
            countValue(element, census);
    } else if (value.isObject()) {
        ++census.containers;
        const QJsonObject object = value.toObject();
        census.keys += object.size();
        for (const QJsonValue &member : object)
            countValue(member, census);
    } else {
        ++census.values;
    }
}

// The reader within an admission of the arrays the census counts as cut,
// with a maker of the arrays under a key or without.
void admittedAsCounted(const QByteArray &json, const QJsonDocument &expected, bool parsed,
                       int piece)
{
    QJsonParseError error;
    bool inPieces = false;
    JsonReader::document(json, &error, piece, &inPieces);
    for (const QString &makerKey : {QString(), QStringLiteral("a")}) {
        const DataFileCensus census =
            DataFileCensus::of(json, QString(), QString(), QString(), makerKey, piece);
        bool askedWhole = false;
        const JsonReader::Admission admission{census.cutArrays, [&askedWhole] {
                                                  askedWhole = true;
                                                  return true;
                                              }};
        JsonValueMaker maker(makerKey);
        maker.prepare({1});
        JsonReader::Reading reading = JsonReader::Reading::Refused;
        const QJsonDocument admitted = JsonReader::takeDocument(
            json, &reading, piece, makerKey.isEmpty() ? nullptr : &maker, admission);
        if ((makerKey.isEmpty() ? admitted : maker.withArrays(admitted)) != expected ||
            (reading == JsonReader::Reading::Parsed) != parsed ||
            reading == JsonReader::Reading::Refused) {
            std::fprintf(stderr, "pieces of %d admitted as counted: not Qt's document\n", piece);
            std::abort();
        }
        if (makerKey.isEmpty() && inPieces && (askedWhole || !census.cut())) {
            std::fprintf(stderr, "pieces of %d: the census does not tell where the reader cuts\n",
                         piece);
            std::abort();
        }
    }
}

DataFileCensus countDocument(const QJsonDocument &document)
{
    DataFileCensus census;
    if (document.isArray()) {
        countValue(document.array(), census);
        return census;
    }
    countValue(document.object(), census);
    const QJsonValue body = document.object().value(QStringLiteral("Body"));
    const QJsonArray runs = body.toArray();
    for (const QJsonValue &run : runs)
        census.runs += run.isObject() ? 1 : 0;
    census.runs += body.isObject() ? 1 : 0;
    // The runs of an array are counted apart from its elements.
    census.elements -= body.isArray() ? census.runs : 0;
    return census;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    QJsonParseError expectedError;
    const QJsonDocument expected = QJsonDocument::fromJson(json, &expectedError);
    if (expectedError.error == QJsonParseError::NoError) {
        const DataFileCensus counted = DataFileCensus::of(json);
        const DataFileCensus read = countDocument(expected);
        if (counted.runs < read.runs || counted.elements < read.elements ||
            counted.containers < read.containers || counted.values < read.values ||
            counted.keys < read.keys) {
            std::fprintf(stderr, "the census counts less than Qt's document holds\n");
            std::abort();
        }
        // Lists under the shown and text keys (a "RUMO" file's, which the
        // seeds hold) are counted apart, never dropped: the shown ones among
        // the elements, the texts beside them.
        const DataFileCensus keyed = DataFileCensus::of(json, QStringLiteral("quantitiesInfoList"),
                                                        QStringLiteral("physicalQuantitiesList"));
        if (keyed.elements + keyed.textElements != counted.elements ||
            keyed.mostShownElements > keyed.elements || keyed.runs != counted.runs ||
            keyed.containers != counted.containers || keyed.values != counted.values) {
            std::fprintf(stderr, "the census with lists' keys counts other than without\n");
            std::abort();
        }
        // The samples and what they hold are a part of what it counts, and
        // its content is the text but its whitespace.
        const DataFileCensus sampled =
            DataFileCensus::of(json, QString(), QString(), QStringLiteral("logList"));
        const DataFileCensus::Tally &in = sampled.inSamples;
        if (sampled.elements != counted.elements || sampled.containers != counted.containers ||
            sampled.samples + in.elements > sampled.elements ||
            sampled.mostSamples > sampled.samples || in.containers > sampled.containers ||
            in.values > sampled.values || in.keys > sampled.keys ||
            in.stringBytes > sampled.stringBytes || sampled.newTexts > sampled.sampleTexts ||
            sampled.sampleTexts + sampled.longTexts > in.values ||
            sampled.contentBytes > json.size() || sampled.textBytes != json.size()) {
            std::fprintf(stderr, "the census of the samples counts more than the text holds\n");
            std::abort();
        }
    }
    for (int piece : {1, 2, 3}) {
        QJsonParseError error;
        const QJsonDocument document = JsonReader::document(json, &error, piece);
        if (document != expected || error.error != expectedError.error ||
            error.offset != expectedError.offset) {
            std::fprintf(
                stderr, "pieces of %d: not Qt's document (error %d at %d, Qt's %d at %d)\n", piece,
                int(error.error), error.offset, int(expectedError.error), expectedError.offset);
            std::abort();
        }
        bool parsed = expectedError.error != QJsonParseError::NoError;
        const QJsonDocument taken = JsonReader::takeDocument(json, &parsed, piece);
        if (taken != expected || parsed != (expectedError.error == QJsonParseError::NoError)) {
            std::fprintf(stderr, "pieces of %d taken: not Qt's document (read %d, Qt's error %d)\n",
                         piece, int(parsed), int(expectedError.error));
            std::abort();
        }
        JsonValueMaker maker(QStringLiteral("a"));
        maker.prepare({1});
        bool madeParsed = !parsed;
        const QJsonDocument made = JsonReader::takeDocument(json, &madeParsed, piece, &maker);
        if (maker.withArrays(made) != expected || madeParsed != parsed ||
            (!madeParsed && !maker.holdsNothing())) {
            std::fprintf(stderr, "pieces of %d made: not Qt's document (read %d)\n", piece,
                         int(madeParsed));
            std::abort();
        }
        admittedAsCounted(json, expected, parsed, piece);
    }
    return 0;
}
