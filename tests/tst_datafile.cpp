#include "Base64Stream.h"
#include "Base64Text.h"
#include "DataFileCensus.h"
#include "DataFileEnvelope.h"
#include "DataFileStream.h"
#include "Device.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "FileMemoryBound.h"
#include "JsonReader.h"
#include "JsonShape.h"
#include "JsonText.h"
#include "JsonValueMaker.h"
#include "ModelRegistry.h"
#include "VfFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

const QString kModel = QStringLiteral("FILE TEST");
const QString kOtherModel = QStringLiteral("OTHER TEST");

// A text taken whole with a maker of the arrays under each of a few keys:
// the document, with every array the maker made in the place of its mark,
// is Qt's; a text refused leaves the maker with nothing.
void compareMadeWithQt(const QByteArray &json, const QJsonDocument &expected, bool qtRead,
                       int piece)
{
    for (const QString &key :
         {QStringLiteral("logList"), QStringLiteral("a"), QStringLiteral("x")}) {
        JsonValueMaker maker(key);
        maker.prepare({1});
        bool parsed = !qtRead;
        const QJsonDocument document = JsonReader::takeDocument(
            QByteArray(json.constData(), json.size()), &parsed, piece, &maker);
        QCOMPARE(parsed, qtRead);
        QCOMPARE(maker.withArrays(document), expected);
        if (!parsed)
            QVERIFY(maker.holdsNothing());
    }
}

// A text taken within an admission of the arrays the census counts it cut
// at, with a maker of the arrays under a key or without: the document is
// Qt's, and a text the reader reads in pieces without a maker is cut there,
// its whole reading never asked for.
void compareAdmittedWithQt(const QByteArray &json, const QJsonDocument &expected, bool qtRead,
                           int piece, bool inPieces)
{
    for (const QString &key : {QString(), QStringLiteral("logList"), QStringLiteral("a")}) {
        const DataFileCensus census = DataFileCensus::of(json, {}, {}, {}, key, piece);
        bool askedWhole = false;
        const JsonReader::Admission admission{census.cutArrays, [&askedWhole] {
                                                  askedWhole = true;
                                                  return true;
                                              }};
        JsonValueMaker maker(key);
        maker.prepare({1});
        JsonReader::Reading reading = JsonReader::Reading::Refused;
        const QJsonDocument document =
            JsonReader::takeDocument(QByteArray(json.constData(), json.size()), &reading, piece,
                                     key.isEmpty() ? nullptr : &maker, admission);
        QCOMPARE(key.isEmpty() ? document : maker.withArrays(document), expected);
        QCOMPARE(reading == JsonReader::Reading::Parsed, qtRead);
        if (key.isEmpty() && inPieces) {
            QVERIFY(census.cut());
            QVERIFY(!askedWhole);
        }
    }
}

// The reader's document, error and offset are Qt's for `json`, in pieces of
// each size of `pieces` (and of a data file's, 2048); with `inPieces` 1 or 0
// the text was read in pieces of two or whole (-1: either). The reader parses
// pieces where they stand in a text of its own, as a data file's is handed
// over; a text it shares with its caller stays as it was. A text taken whole,
// given back piece by piece, gives Qt's document and whether Qt read it.
void compareWithQt(const QByteArray &json, int inPieces, QList<int> pieces)
{
    QJsonParseError expectedError;
    const QJsonDocument expected = QJsonDocument::fromJson(json, &expectedError);
    const QByteArray unshared(json.constData(), json.size());
    pieces.append(2048);
    for (int piece : qAsConst(pieces)) {
        QJsonParseError error{-1, QJsonParseError::UnterminatedObject};
        bool split = false;
        const QJsonDocument document =
            JsonReader::document(QByteArray(json.constData(), json.size()), &error, piece, &split);
        QCOMPARE(document, expected);
        QCOMPARE(error.error, expectedError.error);
        QCOMPARE(error.offset, expectedError.offset);
        if (inPieces >= 0 && (piece == 2 || json.size() > 1000000))
            QCOMPARE(int(split), inPieces);
        bool parsed = !(expectedError.error == QJsonParseError::NoError);
        QCOMPARE(
            JsonReader::takeDocument(QByteArray(json.constData(), json.size()), &parsed, piece),
            expected);
        QCOMPARE(parsed, expectedError.error == QJsonParseError::NoError);
        compareMadeWithQt(json, expected, parsed, piece);
        compareAdmittedWithQt(json, expected, parsed, piece, split);
    }
    QJsonParseError error;
    QCOMPARE(JsonReader::document(json, &error, 2), expected);
    QCOMPARE(error.error, expectedError.error);
    QCOMPARE(json, unshared);
    QCOMPARE(JsonReader::document(json, &error), expected);
    QCOMPARE(error.error, expectedError.error);
}

// Qt 5.15's JSON parser leaks the container of a key that is repeated after
// it (tests/fuzz/QtJsonLeak.cpp says more): what this thread allocates while
// one lives is left out of the leak check of a sanitizer build.
class QtJsonLeakScope
{
public:
    QtJsonLeakScope()
    {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
    }
    ~QtJsonLeakScope()
    {
#ifdef __SANITIZE_ADDRESS__
        __lsan_enable();
#endif
    }
    QtJsonLeakScope(const QtJsonLeakScope &) = delete;
    QtJsonLeakScope &operator=(const QtJsonLeakScope &) = delete;
};

class NumberedRun : public Experiment
{
public:
    QJsonObject toJson() override { return {{"index", index()}}; }
};

class TestFile : public VfFile
{
public:
    TestFile(const QString &fileName, const QString &model)
        : VfFile(fileName, model)
    {
    }

    // The runs parsed by any TestFile since the count was last set.
    static int runsParsed;

protected:
    Experiment *parseRun(const QJsonObject &object) override
    {
        ++runsParsed;
        if (!object.contains("index"))
            return nullptr;
        auto *run = new NumberedRun;
        run->setIndex(object.value("index").toInt());
        run->setDeviceName(object.value("deviceName").toString());
        return run;
    }
};

int TestFile::runsParsed = 0;

ModelEntry fileModel(const QString &name, const QString &extension)
{
    ModelEntry entry;
    entry.productName = name;
    entry.extension = extension;
    entry.makeDeviceByName = [name] {
        auto *device = new Device;
        device->setProductName(name);
        return device;
    };
    entry.makeFile = [name](const QString &fileName) { return new TestFile(fileName, name); };
    return entry;
}

QJsonObject device(const QString &name = kModel)
{
    return {{"name", name},
            {"manufactory", "valtrix"},
            {"SN", "0042"},
            {"Fw", "2.1"},
            {"calibration", QJsonObject{{"date", "21/10/29,14:20:02-12"}, {"certification", "C1"}}},
            {"scheduleList", QJsonArray()}};
}

QByteArray fileWithRuns(const QList<int> &indexes, const QString &name = kModel)
{
    QList<QJsonObject> runs;
    for (int index : indexes)
        runs.append({{"index", index}, {"deviceName", name}});
    return DataFileEnvelope::encode(DataFileEnvelope::document("57", device(name), runs));
}

QByteArray envelopeOf(const QJsonDocument &document)
{
    const QByteArray line = document.toJson().toBase64();
    return line + '\n' + QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
}

QList<int> chainIndexes(Experiment *head)
{
    QList<int> indexes;
    for (Experiment *run = head; run; run = run->next())
        indexes.append(run->index());
    return indexes;
}

} // namespace

// The data-file envelope, its reader and the file factory.
class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ModelRegistry::instance().add(fileModel(kModel, ".tsx"));
        ModelRegistry::instance().add(fileModel(kOtherModel, ".tso"));
    }

    void cleanupTestCase()
    {
        ModelRegistry::instance().remove(kModel);
        ModelRegistry::instance().remove(kOtherModel);
    }

    void writerBytes()
    {
        const QJsonDocument document = DataFileEnvelope::document("57", device(), {{{"index", 1}}});
        const QByteArray bytes = DataFileEnvelope::encode(document);
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(!bytes.endsWith('\n') && !bytes.endsWith('\r'));
        QCOMPARE(lines.at(0), document.toJson(QJsonDocument::Indented).toBase64());
        QCOMPARE(lines.at(1),
                 QCryptographicHash::hash(lines.at(0), QCryptographicHash::Md5).toHex());
        QVERIFY(QJsonDocument::fromJson(QByteArray::fromBase64(lines.at(0)))
                    .toJson()
                    .contains("\n    \"Body\": ["));

        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(bytes, root), DataFileEnvelope::Ok);
        QCOMPARE(QJsonDocument(root), document);
    }

    // The writer's own JSON text and Base64 give Qt's bytes for every kind
    // of value, and for a document long enough to be written and read in
    // parallel chunks.
    void writerBytesForEveryValue_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("plain text") << QJsonValue("21.5");
        QTest::newRow("escapes") << QJsonValue("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f");
        QTest::newRow("non-ASCII")
            << QJsonValue(QString("Temperatura ") + QChar(0xb0) + "C " + QChar(0x20ac));
        QTest::newRow("surrogates") << QJsonValue(QString(QChar(0xd800)) + QChar(0x41) +
                                                  QString::fromUtf8("\xf0\x9f\x98\x80"));
        QTest::newRow("empty text") << QJsonValue("");
        const QList<double> numbers = {0,
                                       -0.0,
                                       1,
                                       -1,
                                       25,
                                       1000000,
                                       0.1,
                                       -2.75,
                                       1e-7,
                                       123456.789,
                                       1e15,
                                       1e16,
                                       9007199254740991.0,
                                       9007199254740993.0,
                                       1e21,
                                       -1e300,
                                       4.9e-324,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity()};
        for (double number : numbers)
            QTest::newRow(qPrintable(QString::number(number, 'g', 17))) << QJsonValue(number);
        QTest::newRow("large integer") << QJsonValue(qint64(1) << 62);
        QTest::newRow("true") << QJsonValue(true);
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("empty array") << QJsonValue(QJsonArray());
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("nested") << QJsonValue(QJsonArray{
            QJsonObject{{"b", QJsonArray{1, QJsonArray{}}}, {"a", QJsonObject{{"c", "d"}}}}});
        QJsonArray samples;
        for (int i = 0; i < 40000; ++i)
            samples.append(QJsonObject{{"date", QString("26/03/02,08:%1:00-12").arg(i % 60)},
                                       {"level", QString::number(i * 0.25)},
                                       {"list", QJsonArray{i, QJsonObject{{"x", -i}}}}});
        QTest::newRow("samples of a long run") << QJsonValue(samples);
    }

    void writerBytesForEveryValue()
    {
        QFETCH(QJsonValue, value);
        const QJsonDocument document(QJsonObject{{"Info", QJsonObject{{"Sw", "57"}}},
                                                 {"Body", QJsonArray{QJsonObject{{"v", value}}}}});
        const QByteArray bytes = DataFileEnvelope::encode(document);
        QCOMPARE(bytes, envelopeOf(document));
        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(bytes, root), DataFileEnvelope::Ok);
        QCOMPARE(QJsonDocument(root), QJsonDocument::fromJson(document.toJson()));
    }

    // Samples made as the text is written give the bytes of the document
    // that holds them: a long run (written in chunks), a run without
    // samples, and a "logList" elsewhere in a run left as it is.
    void samplesMadeAsWrittenGiveTheSameBytes()
    {
        QList<QJsonArray> samples;
        for (int count : {5000, 0, 3}) {
            QJsonArray run;
            for (int i = 0; i < count; ++i)
                run.append(QJsonObject{{"date", QString("26/03/02,08:%1:00-12").arg(i % 60)},
                                       {"level", i * 0.25},
                                       {"boards", QJsonArray{QJsonObject{{"dryT", "21.5"}}, i}}});
            samples.append(run);
        }
        QList<QJsonObject> whole;
        QList<QJsonObject> summaries;
        std::vector<JsonText::Elements> made;
        for (const QJsonArray &run : qAsConst(samples)) {
            const QJsonObject summary{{"index", whole.size() + 1},
                                      {"logList", QJsonArray()},
                                      {"results", QJsonObject{{"logList", QJsonArray()}}},
                                      {"zeta", "after the samples"}};
            QJsonObject full = summary;
            full.insert("logList", run);
            whole.append(full);
            summaries.append(summary);
            made.push_back({run.size(), [run](int i) { return run.at(i); }});
        }
        const QByteArray expected =
            DataFileEnvelope::line(DataFileEnvelope::document("57", device(), whole));
        const QJsonDocument outline = DataFileEnvelope::document("57", device(), summaries);
        QCOMPARE(DataFileEnvelope::line(outline, "logList", made), expected);
        // Given a part at a time as the file is written, the same bytes
        // follow one another, then the line's end.
        QByteArray parts;
        DataFileEnvelope::writeParts(outline, "logList", made, [&parts](const QByteArray &part) {
            parts += part;
            return true;
        });
        QCOMPARE(parts, expected + DataFileEnvelope::lineEnd(expected));
        // A part refused is the last one given.
        int given = 0;
        DataFileEnvelope::writeParts(outline, "logList", made, [&given](const QByteArray &) {
            ++given;
            return false;
        });
        QCOMPARE(given, 1);
    }

    // The reader gives Qt's document, or Qt's error at Qt's offset, for every
    // text; the texts that split cleanly are read in pieces.
    void readerGivesQtsDocument_data()
    {
        QTest::addColumn<QByteArray>("json");
        // 1 read in pieces, 0 whole, -1 either. The short texts are read on
        // the calling thread, the long runs (in pieces of two elements and of
        // a data file's) on as many threads as the cores allow.
        QTest::addColumn<int>("inPieces");
        const QByteArray four = "[{}, {\"a\": 1}, {\"b\": [2, {}]}, {}]";
        QTest::newRow("array of objects") << four << 1;
        QTest::newRow("white space of every kind")
            << QByteArray("\xef\xbb\xbf { \"x\" :\t[ {} ,\r\n{}\n,{},  [] ]\n}\n") << 1;
        QTest::newRow("two long arrays, one inside a short one")
            << QByteArray("{\"Body\": [{\"logList\": " + four + "}, {\"logList\": " + four +
                          "}], \"n\": 2}")
            << 1;
        QTest::newRow("a long array of long arrays")
            << QByteArray("[" + four + "," + four + "," + four + "," + four + "]") << 1;
        QTest::newRow("brackets and quotes inside strings")
            << QByteArray("[{\"a\": \"]\"}, {\"[{\": \"\\\"]\"}, {\"c\": \"\\\\\"}, [\"}\"]]") << 1;
        QTest::newRow("a line break inside a string")
            << QByteArray("[{\"a\": \"x\ny\"}, {}, {}, {}]") << 1;
        // The scan's ranges start at line starts: here all but the first
        // start inside strings, and the first ends inside one.
        QByteArray lines;
        for (int i = 0; i < 40; ++i)
            lines += "\n ]}[{\\\" [";
        QByteArray strings = "[";
        for (int i = 0; i < 8; ++i)
            strings += QByteArray(i ? "," : "") + "{\"s\": \"" + lines + "\"}";
        QTest::newRow("line breaks inside strings") << strings + "]" << 0;
        QTest::newRow("a number among the objects") << QByteArray("[{}, 1, {}, {}, {}]") << 0;
        QTest::newRow("a number before the objects") << QByteArray("[1, {}, {}, {}, {}]") << 0;
        QTest::newRow("trailing comma") << QByteArray("[{}, {}, {}, {},]") << 0;
        QTest::newRow("two commas") << QByteArray("[{}, {},, {}, {}]") << 0;
        QTest::newRow("no comma") << QByteArray("[{}, {} {}, {}]") << 0;
        QTest::newRow("a bad piece") << QByteArray("[{}, {}, {}, {\"a\" 1}]") << 0;
        QTest::newRow("unbalanced") << QByteArray("[{}, {}, {}, {}}") << 0;
        QTest::newRow("text after the document") << QByteArray("[{}, {}, {}, {}] x") << 0;
        QTest::newRow("the marker in the document")
            << QByteArray("{\"a\": [\"\\u0000valtrix-elements-0\"], \"b\": " + four + "}") << 0;
        QTest::newRow("too deep for pieces")
            << QByteArray(300, '[') + four + QByteArray(300, ']') << 0;
        QTest::newRow("too deep for Qt")
            << QByteArray(1100, '[') + four + QByteArray(1100, ']') << 0;
        QTest::newRow("not JSON") << QByteArray("{[}, {}, {}, {}]") << 0;
        QJsonArray samples;
        for (int i = 0; i < 40000; ++i)
            samples.append(QJsonObject{{"date", QString("26/03/02,08:%1:00-12").arg(i % 60)},
                                       {"level", QString::number(i * 0.25)},
                                       {"list", QJsonArray{i, QJsonObject{{"x", -i}}}}});
        const QJsonDocument run(
            QJsonObject{{"Body", QJsonArray{QJsonObject{{"logList", samples}}}}});
        QTest::newRow("samples of a long run") << run.toJson(QJsonDocument::Indented) << 1;
        QTest::newRow("samples of a long run, compact") << run.toJson(QJsonDocument::Compact) << 1;
    }

    void readerGivesQtsDocument()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, inPieces);
        compareWithQt(json, inPieces, {2});
    }

    // A repeated key keeps the last value of its object, in Qt's document
    // and in the reader's, also where the text holds the reader's own marker
    // in the place of a long array.
    void repeatedKeysGiveQtsDocument_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("inPieces");
        const QByteArray four = "[{}, {\"a\": 1}, {\"b\": [2, {}]}, {}]";
        const QByteArray marker = "[\"\\u0000valtrix-elements-0\"]";
        QTest::newRow("then the marker") << "{\"a\":[[],[]],\"a\":" + marker + "}" << 0;
        QTest::newRow("then the marker, after a long array")
            << "{\"a\": " + four + ", \"a\": " + marker + "}" << 0;
        QTest::newRow("then the marker escaped otherwise")
            << "{\"a\": " + four + ", \"a\": [\"\\u0000\\u0076altrix-elements-0\"]}" << 0;
        QTest::newRow("then the marker as a raw byte")
            << "{\"a\": " + four + ", \"a\": [\"" + QByteArray(1, '\0') + "valtrix-elements-0\"]}"
            << 0;
        QTest::newRow("then the marker inside an element, and again")
            << "{\"a\": [{\"s\": " + marker + "}, {}, {}, {}], \"a\": " + marker + "}" << 0;
        QTest::newRow("long arrays both")
            << "{\"a\": " + four + ", \"a\": [[], {}, [1], {}]}" << -1;
        QTest::newRow("then a number")
            << "{\"a\": " + four + ", \"a\": 1, \"b\": " + four + "}" << -1;
        QTest::newRow("first a number") << "{\"a\": 1, \"a\": " + four + "}" << 1;
        QTest::newRow("inside the elements")
            << QByteArray("[{\"a\": 1, \"a\": [2]}, {}, {\"b\": \"x\", \"b\": {}}, {}]") << 1;
    }

    void repeatedKeysGiveQtsDocument()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, inPieces);
        const QtJsonLeakScope qtLeaks;
        compareWithQt(json, inPieces, {1, 2});
    }

    // Objects made from a shape are the objects Qt makes from the same keys
    // and values, also when a value is undefined or a key repeats; a copy
    // of one leaves the others alone.
    void shapedObjectsAreQtsObjects()
    {
        const JsonShape shape({"z", "a", "m"});
        QJsonObject first = shape.object({"text", 2, QJsonArray{1, "x"}});
        QCOMPARE(first, (QJsonObject{{"z", "text"}, {"a", 2}, {"m", QJsonArray{1, "x"}}}));
        const QJsonObject second = shape.object({QJsonValue(), false, QJsonObject{{"k", 1}}});
        first.insert("a", 3);
        QCOMPARE(second,
                 (QJsonObject{{"z", QJsonValue()}, {"a", false}, {"m", QJsonObject{{"k", 1}}}}));
        QCOMPARE(shape.object({"t", QJsonValue(QJsonValue::Undefined), 1}),
                 (QJsonObject{{"z", "t"}, {"m", 1}}));
        QCOMPARE(JsonShape({"k", "k"}).object({1, 2}), (QJsonObject{{"k", 2}}));
    }

    // The Base64 of bytes in parts of any sizes is Qt's, and reads back.
    void base64OfParts_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("nothing") << QList<int>{};
        QTest::newRow("one byte") << QList<int>{1};
        QTest::newRow("two bytes in two parts") << QList<int>{1, 1};
        QTest::newRow("empty parts between") << QList<int>{2, 0, 0, 3};
        QTest::newRow("bytes carried over several parts") << QList<int>{1, 1, 4, 2, 1, 1};
        QTest::newRow("long, parts across groups") << QList<int>{1000001, 7, 2999999, 1};
        QTest::newRow("long, one byte over groups") << QList<int>{3000001};
        QTest::newRow("long, two bytes over groups") << QList<int>{1500000, 1500002};
    }

    void base64OfParts()
    {
        QFETCH(QList<int>, sizes);
        std::vector<QByteArray> parts;
        QByteArray whole;
        quint32 seed = 7;
        for (int size : sizes) {
            QByteArray part(size, Qt::Uninitialized);
            for (char &byte : part) {
                seed = seed * 1103515245u + 12345u;
                byte = char(seed >> 23);
            }
            parts.push_back(part);
            whole += part;
        }
        const QByteArray text = Base64Text::encode(parts);
        QCOMPARE(text, whole.toBase64());
        Base64Stream stream;
        for (const QByteArray &part : parts)
            stream.append(part);
        QCOMPARE(stream.finish(), text);
        QCOMPARE(stream.finish(), QByteArray());
        const QByteArray::FromBase64Result decoded = Base64Text::decode(text);
        QVERIFY(decoded);
        QCOMPARE(decoded.decoded, whole);
    }

    // A long file whose Base64 text is wrong only in its middle is refused
    // as a short one is.
    void longFileWithBadBase64IsRefused_data()
    {
        QTest::addColumn<QByteArray>("replacement");
        QTest::newRow("padding") << QByteArray("AA==");
        QTest::newRow("character outside the alphabet") << QByteArray("AA!A");
    }

    void longFileWithBadBase64IsRefused()
    {
        QFETCH(QByteArray, replacement);
        QJsonArray samples;
        for (int i = 0; i < 100000; ++i)
            samples.append(QString("26/03/02,08:00:00-12 %1").arg(i));
        QByteArray line = QJsonDocument(QJsonObject{{"Body", samples}}).toJson().toBase64();
        line.replace(line.size() / 2 / 4 * 4, replacement.size(), replacement);
        const QByteArray content =
            line + '\n' + QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(content, root), DataFileEnvelope::Malformed);
    }

    // A data file is two lines, whatever its size and whether its digest
    // would match: a third line or a single one is malformed.
    void fileOfOtherThanTwoLinesIsMalformed_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<QByteArray>("shape");
        for (const int samples : {10, 300000}) {
            const QByteArray size = samples > 10 ? " (long)" : " (short)";
            QTest::newRow("break inside line 1" + size) << samples << QByteArray("inside");
            QTest::newRow("break after the digest" + size) << samples << QByteArray("after");
            QTest::newRow("no break" + size) << samples << QByteArray("none");
        }
    }

    void fileOfOtherThanTwoLinesIsMalformed()
    {
        QFETCH(int, samples);
        QFETCH(QByteArray, shape);
        QJsonArray values;
        for (int i = 0; i < samples; ++i)
            values.append(QString("26/03/02,08:00:00-12 %1").arg(i));
        QByteArray line = QJsonDocument(QJsonObject{{"Body", values}}).toJson().toBase64();
        // The digest of the line without the break: a file told malformed
        // before its digest is compared.
        const QByteArray digest = QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
        if (shape == "inside")
            line.insert(line.size() / 2, '\n');
        QByteArray content = line;
        if (shape != "none")
            content += '\n' + digest;
        if (shape == "after")
            content += '\n';
        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(std::move(content), root), DataFileEnvelope::Malformed);
        QVERIFY(root.isEmpty());
    }

    // A long file handed over whole is let go of as its digest is made: it
    // still reads as the same document, and a wrong digest is still told.
    void longFileHandedOverReads_data()
    {
        QTest::addColumn<bool>("digestRight");
        QTest::newRow("right digest") << true;
        QTest::newRow("wrong digest") << false;
    }

    void longFileHandedOverReads()
    {
        QFETCH(bool, digestRight);
        QJsonArray samples;
        for (int i = 0; i < 300000; ++i)
            samples.append(QString("26/03/02,08:00:00-12 %1").arg(i));
        const QJsonDocument document(QJsonObject{{"Body", samples}});
        QByteArray content = DataFileEnvelope::encode(document);
        if (!digestRight)
            content[content.size() - 1] = content.endsWith('0') ? '1' : '0';
        QVERIFY(content.size() > 2 * (4 << 20));
        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(std::move(content), root),
                 digestRight ? DataFileEnvelope::Ok : DataFileEnvelope::DigestMismatch);
        if (digestRight)
            QCOMPARE(QJsonDocument(root), document);
    }

    // Line 1 read a few bytes at a time decodes as the whole line does,
    // wherever the slices end against its groups; text of another shape is
    // left to be read whole.
    void lineDecodedAcrossSlices_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("plain");
        const QByteArray text = "{\"Body\": [1, 2, 3], \"Info\": \"valtrix \u00e9\"}";
        for (int extra = 0; extra < 3; ++extra) {
            const QByteArray bytes = text + QByteArray(extra, ' ');
            QTest::addRow("%d bytes", int(bytes.size())) << bytes.toBase64() << true;
        }
        QByteArray outside = text.toBase64();
        outside[9] = '!';
        QTest::newRow("character outside the alphabet") << outside << false;
        QByteArray padded = text.toBase64();
        padded.replace(8, 4, "AA==");
        QTest::newRow("padding inside") << padded << false;
        QTest::newRow("not whole groups") << text.toBase64().chopped(1) << false;
        QTest::newRow("empty line") << QByteArray() << false;
    }

    void lineDecodedAcrossSlices()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, plain);
        const QByteArray digest = QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
        QByteArray content = line + '\n' + digest;
        for (int slice : {1, 2, 3, 4, 5, 7, 64, 1 << 20}) {
            QBuffer device(&content);
            QVERIFY(device.open(QIODevice::ReadOnly));
            const DataFileStream::Line read = DataFileStream::read(device, content.size(), slice);
            QCOMPARE(read.plain, plain);
            QCOMPARE(read.decoded, plain ? QByteArray::fromBase64(line) : QByteArray());
            QCOMPARE(read.digest, digest);
            QCOMPARE(read.end, digest);
            QCOMPARE(read.lineBreaks, 1);
            QVERIFY(read.whole);
        }
        QBuffer longer(&content);
        QVERIFY(longer.open(QIODevice::ReadOnly));
        QVERIFY(!DataFileStream::read(longer, content.size() - 1, 5).whole);
    }

    // A data file's samples, however few a run holds, are made from their
    // text by the model that makes them so: each run's list stands in the
    // document as its mark.
    void shortSampleListsAreMade()
    {
        QByteArray json = "{\"Body\": [";
        for (int run = 0; run < 3; ++run)
            json += QByteArray(run ? "," : "") + "{\"logList\": [{\"v\": 1}, {\"v\": 2}]}";
        // Longer than a text read whole for its length.
        json += "], \"Info\": \"" + QByteArray(JsonReader::WholeBelowBytes, 'x') + "\"}";
        const QJsonDocument expected = QJsonDocument::fromJson(json);
        JsonValueMaker maker(QStringLiteral("logList"));
        bool parsed = false;
        const QJsonDocument document = JsonReader::takeDocument(json, &parsed, &maker);
        QVERIFY(parsed);
        const QJsonArray runs = document.object().value("Body").toArray();
        QCOMPARE(runs.size(), 3);
        for (const QJsonValue &run : runs)
            QVERIFY(JsonReader::madeArray(run.toObject().value("logList")) >= 0);
        QCOMPARE(maker.withArrays(document), expected);
        // As the census counts it.
        QCOMPARE(DataFileCensus::of(json, {}, {}, "logList", "logList").cutArrays.size(),
                 size_t(3));
    }

    // A text found not to cut where its admission says is read whole only
    // once its admission lets it: refused, nothing of it is made.
    void wholeReadingIsAdmittedFirst_data()
    {
        QTest::addColumn<bool>("admitted");
        QTest::newRow("let through") << true;
        QTest::newRow("refused") << false;
    }

    void wholeReadingIsAdmittedFirst()
    {
        QFETCH(bool, admitted);
        QByteArray json = "{\"logList\": [{\"v\": 1}, {\"v\": 2}], \"Info\": \"" +
                          QByteArray(JsonReader::WholeBelowBytes, 'x') + "\"}";
        int asked = 0;
        // Counted as cut elsewhere than where the reader cuts it.
        const JsonReader::Admission admission{{1}, [&] {
                                                  ++asked;
                                                  return admitted;
                                              }};
        JsonValueMaker maker(QStringLiteral("logList"));
        JsonReader::Reading reading = JsonReader::Reading::NotJson;
        const QJsonDocument document = JsonReader::takeDocument(json, &reading, &maker, admission);
        QCOMPARE(asked, 1);
        QVERIFY(maker.holdsNothing());
        if (admitted) {
            QCOMPARE(reading, JsonReader::Reading::Parsed);
            QCOMPARE(document, QJsonDocument::fromJson(json));
        } else {
            QCOMPARE(reading, JsonReader::Reading::Refused);
            QVERIFY(document.isNull());
        }
    }

    // A file whose text would not fit is refused before any of it is read
    // and decoded, told by the length of the file alone.
    void textThatWouldNotFitIsRefusedUnread()
    {
        QByteArray content = fileWithRuns({1, 2});
        QBuffer device(&content);
        QVERIFY(device.open(QIODevice::ReadOnly));
        qint64 toldText = -1;
        DataFileEnvelope::Admission admit;
        admit.text = [&](qint64 textBytes, qint64) {
            toldText = textBytes;
            return false;
        };
        admit.json = [](const QByteArray &) -> std::optional<JsonReader::Admission> {
            QTest::qFail("the text was decoded", __FILE__, __LINE__);
            return std::nullopt;
        };
        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(device, content.size(), root, nullptr, admit),
                 std::optional<DataFileEnvelope::Status>(DataFileEnvelope::TooLarge));
        QCOMPARE(device.pos(), qint64(0));
        QVERIFY(toldText >= content.indexOf('\n') / 4 * 3);
        QCOMPARE(DataFileEnvelope::decode(content, root, nullptr, admit),
                 DataFileEnvelope::TooLarge);
        QVERIFY(root.isEmpty());
    }

    // A file read from disk as it is decoded is told as its whole content
    // is: the same document, or the same refusal.
    void fileReadAsDecodedIsTheWholeContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QJsonArray samples;
        for (int i = 0; i < 100000; ++i)
            samples.append(QString("26/03/02,08:00:00-12 %1").arg(i));
        const QByteArray line = QJsonDocument(QJsonObject{{"Body", samples}}).toJson().toBase64();
        const auto envelope = [](const QByteArray &line) {
            return line + '\n' + QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
        };
        QVERIFY(line.size() > 2 * DataFileStream::DefaultSlice);
        QTest::newRow("short") << fileWithRuns({1, 2});
        QTest::newRow("long") << envelope(line);
        QByteArray outside = line;
        outside.replace(line.size() / 2 / 4 * 4, 4, "AA!A");
        QTest::newRow("long, outside the alphabet") << envelope(outside);
        QByteArray padded = line;
        padded.replace(line.size() / 2 / 4 * 4, 4, "AA==");
        QTest::newRow("long, padding inside") << envelope(padded);
        QTest::newRow("long, not whole groups") << envelope(line.chopped(2));
        QTest::newRow("long, wrong digest") << line + '\n' + QByteArray(32, '0');
        QTest::newRow("long, digest and more") << envelope(line) + "0";
        QTest::newRow("long, three lines") << envelope(line) + "\n";
        QTest::newRow("long, line break inside")
            << QByteArray(line).insert(line.size() / 2, '\n') + '\n' +
                   QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
        QTest::newRow("one line") << line;
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not JSON") << envelope(QByteArray("not json").toBase64());
    }

    void fileReadAsDecodedIsTheWholeContent()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("read.tsx");
        QCOMPARE(VfFile::write(path, content), 0);
        QJsonObject whole;
        const int expected = DataFileEnvelope::decode(content, whole);
        TestFile file(path, kModel);
        QVERIFY(file.openForReading());
        QJsonObject root;
        QCOMPARE(file.readDocument(root), expected == 0);
        QCOMPARE(file.status(), expected);
        QCOMPARE(root, whole);
    }

    void headerRebuildsTheInstrument()
    {
        TestFile file("/tmp/x.tsx", kModel);
        std::unique_ptr<Device> instrument(file.readHeader(fileWithRuns({1})));
        QVERIFY(instrument);
        QCOMPARE(file.status(), 0);
        QCOMPARE(instrument->productName(), kModel);
        QCOMPARE(instrument->manufactoryName(), QString("valtrix"));
        QCOMPARE(instrument->sn(), QString("0042"));
        QCOMPARE(instrument->firmware(), QString("2.1"));
        QCOMPARE(instrument->calibration().certification(), QString("C1"));
        QCOMPARE(instrument->calibration().date().offsetFromUtc(), -3 * 3600);
        QCOMPARE(file.path(), QString("/tmp"));
        QCOMPARE(file.baseName(), QString("x"));
    }

    void refusedContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        const QByteArray good = fileWithRuns({1});
        QByteArray changed = good;
        changed[10] = changed.at(10) == 'A' ? 'B' : 'A';
        const QList<QByteArray> lines = good.split('\n');
        QTest::newRow("line feed appended") << good + '\n' << 2;
        QTest::newRow("one line") << lines.at(0) << 2;
        QTest::newRow("three lines") << good + "\nextra" << 2;
        QTest::newRow("empty file") << QByteArray() << 2;
        QTest::newRow("one byte changed") << changed << 1;
        QTest::newRow("upper-case digest") << lines.at(0) + '\n' + lines.at(1).toUpper() << 1;
        QTest::newRow("CR LF line end") << lines.at(0) + "\r\n" + lines.at(1) << 1;
        QTest::newRow("bad Base64") << envelopeOf(QJsonDocument()).replace(0, 0, "!!!!") << 1;
        const QByteArray badBase64 = "!!!not base64!!!";
        QTest::newRow("bad Base64, digest right")
            << badBase64 + '\n' +
                   QCryptographicHash::hash(badBase64, QCryptographicHash::Md5).toHex()
            << 2;
        const QByteArray notJson = QByteArray("not json").toBase64();
        QTest::newRow("not JSON")
            << notJson + '\n' + QCryptographicHash::hash(notJson, QCryptographicHash::Md5).toHex()
            << 2;
        QTest::newRow("JSON array") << envelopeOf(QJsonDocument(QJsonArray{1})) << 2;
        QTest::newRow("another model") << fileWithRuns({1}, kOtherModel) << 2;
        QTest::newRow("unknown model") << fileWithRuns({1}, "NO SUCH MODEL") << 2;
    }

    void refusedContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        TestFile file("/tmp/x.tsx", kModel);
        QVERIFY(!file.readHeader(content));
        QCOMPARE(file.status(), status);
        file.clearStatus();
        QCOMPARE(file.status(), 0);
    }

    void bodyRuns_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<int>("status");
        const auto run = [](int index, const QString &model = kModel) {
            return QJsonObject{{"index", index}, {"deviceName", model}};
        };
        QTest::newRow("three runs")
            << QJsonValue(QJsonArray{run(4), run(7), run(9)}) << QList<int>{4, 7, 9} << 0;
        QTest::newRow("object is one run") << QJsonValue(run(5)) << QList<int>{5} << 0;
        QTest::newRow("empty array") << QJsonValue(QJsonArray()) << QList<int>{} << 2;
        QTest::newRow("no body") << QJsonValue() << QList<int>{} << 2;
        QTest::newRow("unreadable second run")
            << QJsonValue(QJsonArray{run(4), QJsonObject{{"x", 1}}}) << QList<int>{} << 2;
        QTest::newRow("a second run of another model")
            << QJsonValue(QJsonArray{run(4), run(7, kOtherModel)}) << QList<int>{} << 2;
    }

    void bodyRuns()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QList<int>, indexes);
        QFETCH(int, status);
        QJsonObject root{{"Info", QJsonObject{{"Sw", "1"}, {"Device", device()}}}};
        if (!body.isUndefined())
            root.insert("Body", body);
        TestFile file("/tmp/x.tsx", kModel);
        Experiment *head = file.parse(envelopeOf(QJsonDocument(root)));
        QCOMPARE(chainIndexes(head), indexes);
        QCOMPARE(file.status(), status);
        if (head)
            head->deleteChain();
    }

    void censusCountsTheText_data()
    {
        QTest::addColumn<QByteArray>("json");
        // runs, elements, containers, values, keys, string bytes, the most
        // elements a run lists under "q", and the elements of its lists
        // under "t"
        QTest::addColumn<QList<qint64>>("counts");
        QTest::newRow("runs of Body")
            << QByteArray("{\"Body\": [{\"a\": 1}, {}, 7], \"Info\": {\"Sw\": \"5\"}}")
            << QList<qint64>{2, 1, 5, 3, 4, 12, 0, 0};
        QTest::newRow("Body as one run")
            << QByteArray("{\"Body\": {\"logList\": [{}, 1, \"x\", []]}}")
            << QList<qint64>{1, 4, 5, 2, 2, 12, 0, 0};
        QTest::newRow("Body's key escaped")
            << QByteArray("{\"B\\u006fdy\": [{}, {}]}") << QList<qint64>{2, 0, 4, 0, 1, 9, 0, 0};
        QTest::newRow("Body below the root")
            << QByteArray("{\"x\": {\"Body\": [{}]}}") << QList<qint64>{0, 1, 4, 0, 2, 5, 0, 0};
        QTest::newRow("brackets and quotes in strings")
            << QByteArray("{\"Body\": [{\"n\": \"[{\\\"}\"}]}")
            << QList<qint64>{1, 0, 3, 1, 2, 10, 0, 0};
        QTest::newRow("numbers and literals") << QByteArray("[1.5e3, -2, true, false, null]")
                                              << QList<qint64>{0, 5, 1, 5, 0, 0, 0, 0};
        QTest::newRow("not JSON") << QByteArray("{\"Body\": [{")
                                  << QList<qint64>{1, 0, 3, 0, 1, 4, 0, 0};
        // Qt refuses nesting past 1024 arrays; the arrays below it are counted
        // as containers alone.
        QTest::newRow("deeper than Qt reads") << QByteArray(3000, '[') + QByteArray(3000, ']')
                                              << QList<qint64>{0, 1023, 3000, 0, 0, 0, 0, 0};
        // A sample's texts are counted apart from the elements that become
        // objects, in runs alone.
        QTest::newRow("text lists of each run")
            << QByteArray("{\"Body\": [{\"logList\": [{\"t\": [\"1.5\", \"2\"]}, {\"t\": []}]}], "
                          "\"t\": [1]}")
            << QList<qint64>{1, 3, 9, 3, 5, 18, 0, 2};
        // A page shows one run: the run listing the most counts, at any
        // depth of the run, and nothing outside the runs.
        QTest::newRow("shown lists of each run")
            << QByteArray("{\"Body\": [{\"q\": [1, 2, 3], \"r\": {\"q\": [{}]}}, {\"q\": [1]}], "
                          "\"q\": [1, 2, 3, 4, 5]}")
            << QList<qint64>{2, 10, 10, 9, 6, 9, 4, 0};
    }

    void censusCountsTheSamples_data()
    {
        QTest::addColumn<QByteArray>("json");
        // samples, the most of one run, and inside them: containers,
        // elements, values, keys, string bytes; then the texts of the
        // samples that are no key (short, new, their bytes; long, their
        // bytes) and the content's bytes
        QTest::addColumn<QList<qint64>>("counts");
        // A run's own list alone holds samples; a sample's own object or
        // value is inside it.
        QTest::newRow("samples of runs")
            << QByteArray("{\"Body\": [{\"s\": [{\"a\": \"12\"}, 3, {\"b\": [1, {}]}], "
                          "\"x\": {\"s\": [{}]}}, {\"s\": [{}]}], \"s\": [{}]}")
            << QList<qint64>{4, 3, 5, 2, 3, 2, 4, 1, 1, 2, 0, 0, 79};
        QTest::newRow("Body as one run")
            << QByteArray("{\"Body\": {\"s\": [\"ab\", \"ab\", \"abcdefghijklmnopq\"]}}")
            << QList<qint64>{3, 3, 0, 0, 3, 0, 21, 2, 1, 2, 1, 17, 46};
        // Whitespace is no content, in a string it is.
        QTest::newRow("laid out") << QByteArray("{ \"Body\" :\n [ {\t\"s\" : [ \"a b\" ] } ]\r\n}")
                                  << QList<qint64>{1, 1, 0, 0, 1, 0, 3, 1, 1, 3, 0, 0, 24};
    }

    // The samples of the runs and what they hold, counted apart: a model
    // tells what it makes of them.
    void censusCountsTheSamples()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, counts);
        const DataFileCensus census = DataFileCensus::of(json, "q", "t", "s");
        const DataFileCensus::Tally &in = census.inSamples;
        const QList<qint64> counted{census.samples,      census.mostSamples, in.containers,
                                    in.elements,         in.values,          in.keys,
                                    in.stringBytes,      census.sampleTexts, census.newTexts,
                                    census.newTextBytes, census.longTexts,   census.longTextBytes,
                                    census.contentBytes};
        QCOMPARE(counted, counts);
    }

    // What a file's memory is estimated from, counted on its text before it
    // is parsed.
    void censusCountsTheText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, counts);
        const DataFileCensus census = DataFileCensus::of(json, "q", "t");
        const QList<qint64> counted{
            census.runs, census.elements,    census.containers,        census.values,
            census.keys, census.stringBytes, census.mostShownElements, census.textElements};
        QCOMPARE(counted, counts);
    }

    void memoryBound_data()
    {
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<qint64>("file");
        QTest::addColumn<qint64>("available");
        // What the refusal names, none when the file is taken.
        QTest::addColumn<QString>("told");
        const qint64 mb = 1 << 20;
        // Beside what any file's page and report take.
        const qint64 allowance = FileMemoryBound::AllowanceBytes + DataFileCensus::PageBytes;
        QTest::newRow("twenty times its data") << 20 * 30 * mb + allowance << 30 * mb << -1LL << "";
        QTest::newRow("past twenty times its data")
            << 20 * 30 * mb + allowance + 1 << 30 * mb << -1LL
            << "more than twenty times the size of its data (30 MB)";
        QTest::newRow("small file within the allowance") << allowance << 1000LL << -1LL << "";
        QTest::newRow("more than the machine has")
            << 200 * mb << 30 * mb << 100 * mb << "this computer has free";
        QTest::newRow("all the machine has") << 200 * mb << 30 * mb << 200 * mb << "";
    }

    void memoryBound()
    {
        QFETCH(qint64, memory);
        QFETCH(qint64, file);
        QFETCH(qint64, available);
        QFETCH(QString, told);
        const QString refusal = FileMemoryBound::refusal(memory, file, available);
        QCOMPARE(refusal.isEmpty(), told.isEmpty());
        QVERIFY2(refusal.contains(told), qPrintable(refusal));
    }

    // A file whose runs would take more memory than twenty times its content (each
    // holding next to nothing, a few bytes of it) is refused with the
    // reason before its document is made and any run is read, read whole
    // or as it is read from the disk.
    void fileTooLargeForMemoryIsRefusedUnread()
    {
        QList<int> indexes;
        for (int i = 0; i < 30000; ++i)
            indexes.append(i);
        const QByteArray content = fileWithRuns(indexes);
        QTemporaryDir dir;
        const QString path = dir.filePath("many.tsx");
        QCOMPARE(VfFile::write(path, content), 0);
        for (bool fromDisk : {false, true}) {
            TestFile::runsParsed = 0;
            TestFile file(path, kModel);
            QJsonObject root;
            if (fromDisk) {
                QVERIFY(file.openForReading());
                QVERIFY(!file.readDocument(root));
            } else {
                QVERIFY(!file.parse(content));
            }
            QCOMPARE(file.status(), int(VfFile::TooLarge));
            QVERIFY2(file.refusal().contains("more than twenty times the size of its data"),
                     qPrintable(file.refusal()));
            QVERIFY(root.isEmpty());
            QCOMPARE(TestFile::runsParsed, 0);
        }
        // A tenth of them is read.
        TestFile file(path, kModel);
        Experiment *head = file.parse(fileWithRuns(indexes.mid(0, 3000)));
        QVERIFY(head);
        QCOMPARE(head->last()->position(), 3000);
        QVERIFY(file.refusal().isEmpty());
        head->deleteChain();
    }

    void writeIsWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("run.tsx");
        QCOMPARE(VfFile::write(path, fileWithRuns({1, 2})), 0);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        TestFile file(path, kModel);
        Experiment *head = file.parse(written.readAll());
        QCOMPARE(chainIndexes(head), QList<int>({1, 2}));
        head->deleteChain();
        QCOMPARE(VfFile::write(dir.filePath("missing/dir/run.tsx"), "x"), -1);
    }

    void factoryByExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("made");
        QTest::newRow("own extension") << "/data/run.tsx" << true;
        QTest::newRow("upper case") << "/data/run.TSX" << true;
        QTest::newRow("no extension") << "/data/run" << false;
        QTest::newRow("extension inside the name") << "/data/run.tsx.bak" << false;
    }

    void factoryByExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, made);
        std::unique_ptr<VfFile> file(FileFactory::createByExtension(fileName));
        QCOMPARE(bool(file), made);
        if (file)
            QCOMPARE(file->fileName(), fileName);
    }

    void factoryByNameAppendsExtensionOnce()
    {
        QString fileName = "/data/run";
        std::unique_ptr<VfFile> file(FileFactory::createByName(kModel, fileName));
        QVERIFY(file);
        QCOMPARE(fileName, QString("/data/run.tsx"));
        QCOMPARE(file->fileName(), fileName);
        std::unique_ptr<VfFile> again(FileFactory::createByName(kModel, fileName));
        QCOMPARE(fileName, QString("/data/run.tsx"));
        QString other = "/data/run";
        QVERIFY(!FileFactory::createByName("file test", other));
        QCOMPARE(other, QString("/data/run"));
    }
};

QTEST_MAIN(TestDataFile)
#include "tst_datafile.moc"
