#include "BemariReportRun.h"
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Dravo2ReportRun.h"
#include "KestrumReportRun.h"
#include "ModelRegistry.h"
#include "PdfText.h"
#include "QuillonReportRun.h"
#include "ReportViewer.h"
#include "RumoReportChain.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedModels.h"
#include "TolvarReportRun.h"
#include "UnreachedStep.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using Fault = SimulatedInstrument::Fault;
Q_DECLARE_METATYPE(SimulatedInstrument::Fault)

namespace {

const QDateTime kStart(QDate(2021, 10, 29), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
constexpr int kRecords = 4;

// A text of the field's own, with which the run reads as the instrument's own
// run: each text below must give that run, the text in the marker's place.
const QByteArray kMarker = "TEXT MARKER";

struct Text
{
    const char *name;
    QByteArray bytes;
    // Whether the report's text is held against it: a text as long as a
    // text may be is wrapped over lines beside other columns, whose words
    // the report's text then runs in among its own.
    bool inReport = true;
};

// Texts a user or an instrument may put in a quoted field.
const Text kTexts[] = {
    {"one comma", "Linha 3, norte"},
    {"several commas", "A,B, C,,D"},
    {"a comma first and last", ",Linha 3,"},
    {"OK", "OK"},
    {"digits", "0311"},
    {"8-bit characters", "\xc1rea 3, n\xba 2"},
    {"a date-time's text", "24/05/13,08:15:00+00"},
    {"a comma alone", ","},
    {"256 characters of commas", QByteArray("Linha, ").repeated(37).left(255) + ',', false},
    {"one quote", "Tubo 5\" linha"},
    {"quotes first, inside and last", "\"12\" GAUGE\""},
};

// The text a line is cut inside of, or that a byte is glued to.
const QByteArray kGarbledText = "Linha 3, norte";

// How a line that holds a quoted text arrives garbled.
const struct
{
    const char *name;
    Fault fault;
} kGarbles[] = {
    {"cut inside", Fault::CutInText},
    {"a byte glued after", Fault::GlueAfterText},
    {"a byte glued before", Fault::GlueBeforeText},
};

// How the quoted date-time of a record (a "RUMO"'s date line) arrives
// garbled.
enum class RecordGarble
{
    GluedAfter,
    GluedBefore,
    ClosingQuoteLost,
    CutInside,
    QuoteInside,
    ByteAfterZone,
    ZoneDigitLost,
    DigitsAsLetters,
};

const struct
{
    const char *name;
    RecordGarble garble;
} kRecordGarbles[] = {
    {"a byte glued after its quotes", RecordGarble::GluedAfter},
    {"a byte glued before its quotes", RecordGarble::GluedBefore},
    {"its closing quote lost", RecordGarble::ClosingQuoteLost},
    {"cut inside it", RecordGarble::CutInside},
    {"a quote inside it", RecordGarble::QuoteInside},
    {"a byte after its zone", RecordGarble::ByteAfterZone},
    {"a digit of its zone lost", RecordGarble::ZoneDigitLost},
    {"its digits letters", RecordGarble::DigitsAsLetters},
};

// The line of a record whose text before its date-time's opening quote is
// `before`, whose date-time is `dateTime` and whose text after its closing
// quote to the line's end is `after`, garbled.
QByteArray garbledRecordLine(const QByteArray &before, const QByteArray &dateTime,
                             const QByteArray &after, RecordGarble garble)
{
    const auto quoted = [&](const QByteArray &text) { return before + '"' + text + '"' + after; };
    switch (garble) {
    case RecordGarble::GluedAfter:
        return before + '"' + dateTime + '"' + 'x' + after;
    case RecordGarble::GluedBefore:
        return before + 'y' + '"' + dateTime + '"' + after;
    case RecordGarble::ClosingQuoteLost:
        return before + '"' + dateTime + after;
    case RecordGarble::CutInside:
        return before + '"' + dateTime.left(10);
    case RecordGarble::QuoteInside:
        return quoted(dateTime.left(17) + '"' + dateTime.mid(17));
    case RecordGarble::ByteAfterZone:
        return quoted(dateTime + '7');
    case RecordGarble::ZoneDigitLost:
        return quoted(dateTime.chopped(1));
    case RecordGarble::DigitsAsLetters:
        return quoted(SimulatedText::digitsAsLetters(dateTime, false));
    }
    return quoted(dateTime);
}

// `value` with every string that is `text` made `marker`.
QJsonValue marked(const QJsonValue &value, const QString &text, const QString &marker)
{
    if (value.isString())
        return value.toString() == text ? QJsonValue(marker) : value;
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = marked(*it, text, marker);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = marked(it.value(), text, marker);
        return object;
    }
    return value;
}

// Whether a string of `value` holds `piece`.
bool holds(const QJsonValue &value, const QString &piece)
{
    if (value.isString())
        return value.toString().contains(piece);
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(),
                           [&piece](const QJsonValue &element) { return holds(element, piece); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::any_of(object.begin(), object.end(),
                           [&piece](const QJsonValue &element) { return holds(element, piece); });
    }
    return false;
}

// The report options of `model` with every section on.
QJsonObject everySection(const QByteArray &model, const QString &fileName)
{
    if (model == "DRAVO 2")
        return Dravo2ReportRun::everySection(fileName);
    if (model == "BEMARI" || model == "BEMARI+")
        return BemariReportRun::everySection(fileName, model == "BEMARI+");
    if (model == "QUILLON")
        return QuillonReportRun::everySection(fileName);
    if (model.startsWith("KESTRUM"))
        return KestrumReportRun::everySection(QString::fromLatin1(model), fileName);
    if (model == "RUMO")
        return RumoReportChain::everySection(fileName);
    return TolvarReportRun::everySection(fileName);
}

// The lines of a report's text, each with one blank between its words.
QString lines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString words = line.simplified();
        if (!words.isEmpty())
            lines.append(words);
    }
    return lines.join(QLatin1Char('\n'));
}

// How often `text` stands in `report` (its lines), whatever lines the
// report's layout wrapped it over: a blank of the text may be a line break,
// and so may the place between two characters of a word wider than its line.
int timesReported(const QString &report, const QString &text)
{
    QStringList words;
    for (const QString &word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList characters;
        for (const QChar c : word)
            characters.append(QRegularExpression::escape(QString(c)));
        words.append(characters.join(QStringLiteral("\\n?")));
    }
    const QRegularExpression pattern(words.join(QStringLiteral("[ \\n]")));
    int times = 0;
    for (auto match = pattern.globalMatch(report); match.hasNext(); match.next())
        ++times;
    return times;
}

// A Core and a simulated instrument of one model whose run holds a text in
// one quoted field, downloaded, shown, saved, opened again and reported as
// the pages do it.
class TextRig
{
public:
    explicit TextRig(const QByteArray &model)
        : m_model(model)
    {
        if (!m_instrument.isConnected() || !installSimulatedModel(m_instrument, model))
            m_failure = "no simulated " + model;
        // A "KESTRUM 4" run names its expansion boards.
        if (SimulatedKestrum *heatStress = SimulatedKestrum::of(&m_instrument))
            heatStress->expansionBoards = 1;
        PdfText::keepIfAsked(m_dir);
    }
    ~TextRig()
    {
        // The device talks through the instrument's line: it goes first.
        m_core.reset();
    }

    bool isReady() const { return m_failure.isEmpty() && m_dir.isValid(); }
    const char *failure() const { return m_failure.constData(); }
    SimulatedInstrument &instrument() { return m_instrument; }
    Core &core() { return *m_core; }

    // The instrument's run anew, its `field` holding `text`.
    void hold(const QByteArray &field, const QByteArray &text)
    {
        setSimulatedFieldText(m_instrument, field, text);
        holdRun();
    }
    // The instrument's run anew, as the model makes it.
    void holdRun()
    {
        m_instrument.clearRuns();
        addSimulatedRun(m_instrument, 1, kRecords, kStart);
    }

    // Finds and selects the instrument, reads its configuration and lists
    // its runs as the device page does, then downloads the run: the code of
    // the first step that failed (0: none), `step` naming it.
    int download(QByteArray *step)
    {
        m_core.reset(new Core);
        qputenv("VALTRIX_EXTRA_PORTS", m_instrument.portPath().toLocal8Bit());
        m_core->findDevices();
        qunsetenv("VALTRIX_EXTRA_PORTS");
        const QList<QPair<QByteArray, std::function<int()>>> steps{
            {"selecting the instrument", [this] { return m_core->createDevice(0); }},
            {"reading its configuration", [this] { return m_core->acquireConfiguration(); }},
            {"listing the runs", [this] { return m_core->findExperiments(); }},
            {"downloading the run", [this] { return m_core->createExperiment("[0]"); }},
        };
        for (const auto &each : steps) {
            *step = each.first;
            const int code = each.second();
            if (code != 0)
                return code;
        }
        return 0;
    }

    // What the pages show: the instrument, the run list's names and the run.
    QJsonObject shown() const
    {
        QJsonArray names;
        for (QObject *entry : m_core->experimentList().value<QList<QObject *>>())
            names.append(entry->property("exp_Name").toString());
        return {{"device", m_core->device().toJsonObject()},
                {"list", names},
                {"run", QJsonDocument::fromJson(m_core->experiment().toUtf8()).object()}};
    }

    // Saves the run as `name`, the document the file holds (empty when the
    // save or the reading failed).
    QJsonObject save(const QString &name)
    {
        QJsonObject saved;
        QFile file(path(name));
        if (m_core->saveExperimentToFile(file.fileName()) != 0 || !file.open(QIODevice::ReadOnly) ||
            DataFileEnvelope::decode(file.readAll(), saved) != DataFileEnvelope::Ok)
            return {};
        return saved;
    }

    // Opens the file save wrote as the user does: whether it opened.
    bool reopen(const QString &name)
    {
        QSignalSpy invalid(m_core.get(), &Core::invalidFile);
        m_core->parseFile(path(name));
        return invalid.isEmpty() && m_core->currentExperiment();
    }

    // The report of what is open, as `name`.pdf, its lines in the order it
    // draws them (empty when it was not written).
    QString report(const QString &name)
    {
        const QString pdf = m_dir.filePath(name + ".pdf");
        const QJsonObject options = everySection(m_model, pdf);
        if (m_core->generateReport(QString::fromUtf8(QJsonDocument(options).toJson())) != 0)
            return {};
        return lines(PdfText::drawnText(pdf));
    }

private:
    QString path(const QString &name) const
    {
        return m_dir.filePath(
            name +
            ModelRegistry::instance().byProductName(QString::fromLatin1(m_model))->extension);
    }

    QByteArray m_model;
    SimulatedInstrument m_instrument;
    std::unique_ptr<Core> m_core;
    ReportViewer m_viewer;
    QTemporaryDir m_dir;
    QByteArray m_failure;
};

} // namespace

// Every quoted free text of every model (the certificate, and of a run its
// name in the run list, labels, sensor and board texts, sampler, items and
// stop reason), holding commas (one, several, first and last, alone), "OK",
// digits, 8-bit characters, a date-time's text or as many characters as a
// text may hold, as a simulated instrument sends it over a pseudo-terminal:
// the run downloads as the same run holding a plain text does, the text
// whole in its place, and so it is shown, saved, opened again and reported. A line cut inside the
// text, or with a byte glued to its quotes, is a link fault: the step that reads it fails and says
// so, and nothing of the text is kept.
class TestQuotedTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_rows = m_whole = m_wholeButReport = m_glued = m_gluedReadInItsStead = 0;
        m_dateTimesGarbled = m_dateTimesReadInItsStead = 0;
    }

    void textsKeptWhole_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("field");
        for (const QString &name : simulatedModelNames()) {
            const QByteArray model = name.toLatin1();
            for (const QByteArray &field : simulatedTextFields(model))
                QTest::addRow("%s, %s", model.constData(), field.constData()) << model << field;
        }
    }

    void textsKeptWhole()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, field);
        QVERIFY(PdfText::toolsAvailable());
        TextRig rig(model);
        QVERIFY2(rig.isReady(), rig.failure());
        QByteArray step;
        rig.hold(field, kMarker);
        QVERIFY2(rig.download(&step) == 0, step.constData());
        const QJsonObject plainShown = rig.shown();
        const QJsonObject plainSaved = rig.save("plain");
        QVERIFY(!plainSaved.isEmpty());
        QVERIFY(rig.reopen("plain"));
        const int printed = timesReported(rig.report("plain"), QString::fromLatin1(kMarker));

        QStringList faults;
        for (const Text &text : kTexts) {
            const QString sent = QString::fromLatin1(text.bytes);
            const QString name = QString::fromLatin1(text.name);
            const auto fault = [&](const QString &what) {
                faults.append(
                    QStringLiteral("%1, %2, %3: %4")
                        .arg(QString::fromLatin1(model), QString::fromLatin1(field), name, what));
            };
            const auto asPlain = [&](const QJsonObject &object) {
                return marked(object, sent, QString::fromLatin1(kMarker)).toObject();
            };
            ++m_rows;
            rig.hold(field, text.bytes);
            const int code = rig.download(&step);
            if (code != 0) {
                fault(QStringLiteral("%1 failed with %2").arg(QString::fromLatin1(step)).arg(code));
                continue;
            }
            const QJsonObject shown = rig.shown();
            if (asPlain(shown) != plainShown) {
                fault(QStringLiteral("shown otherwise: %1")
                          .arg(QString::fromUtf8(QJsonDocument(shown).toJson())));
                continue;
            }
            const QJsonObject saved = rig.save(name);
            if (saved.isEmpty() || asPlain(saved) != plainSaved) {
                fault(QStringLiteral("saved otherwise"));
                continue;
            }
            if (!rig.reopen(name)) {
                fault(QStringLiteral("the file did not open"));
                continue;
            }
            QJsonObject reopened = rig.shown();
            // The file holds its run, not the instrument's list.
            reopened.insert("list", shown.value("list"));
            if (reopened != shown) {
                fault(QStringLiteral("opened otherwise"));
                continue;
            }
            const QString report = rig.report(name);
            if (report.isEmpty()) {
                fault(QStringLiteral("no report"));
                continue;
            }
            if (!text.inReport) {
                ++m_wholeButReport;
                continue;
            }
            if (timesReported(report, sent) < printed) {
                fault(QStringLiteral("reported otherwise: %1").arg(report));
                continue;
            }
            ++m_whole;
        }
        for (const QString &fault : qAsConst(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts (above)").arg(faults.size())));
    }

    void textGarbled_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<Fault>("fault");
        for (const QString &name : simulatedModelNames()) {
            const QByteArray model = name.toLatin1();
            for (const QByteArray &field : simulatedTextFields(model)) {
                for (const auto &garble : kGarbles)
                    QTest::addRow("%s, %s, %s", model.constData(), field.constData(), garble.name)
                        << model << field << garble.fault;
            }
        }
    }

    void textGarbled()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, field);
        QFETCH(Fault, fault);
        TextRig rig(model);
        QVERIFY2(rig.isReady(), rig.failure());
        rig.hold(field, kGarbledText);
        rig.instrument().scriptFault("AT+", fault, 0, kGarbledText);
        QByteArray step;
        const int code = rig.download(&step);
        // Nothing shown holds a piece of the text.
        QVERIFY2(!holds(rig.shown(), "Linha"), qPrintable(QJsonDocument(rig.shown()).toJson()));
        QVERIFY(rig.core().currentDevice());
        if (field == "certificate") {
            // Read with the configuration, it is left unread, and the read
            // is told as a link fault: the device page shows none.
            QCOMPARE(code, -3);
            QCOMPARE(step, QByteArray("reading its configuration"));
            QCOMPARE(rig.core().currentDevice()->calibration().certification(), QString());
            // A run downloaded would say so.
            QVERIFY(!rig.core().currentDevice()->unreadTexts().isEmpty());
            return;
        }
        // The step that read it failed, told as a failure of its own, and
        // the instrument is kept.
        QVERIFY2(code == -1 || code == -3,
                 qPrintable(QStringLiteral("%1 gave %2").arg(step.constData()).arg(code)));
        QVERIFY(step == "listing the runs" || step == "downloading the run");
        QVERIFY(!rig.core().currentExperiment());
    }

    // Every quoted field of every reply a download reads, the records'
    // date-times and a setting's as well as a free text's, with a byte glued
    // after its closing quote or before its opening one, and every quoted
    // date-time with a digit glued after its zone or its zone's last digit
    // lost: the step that reads it fails. A "RUMO" alone is found by a certificate that it
    // keeps no run with: its sensor's, read with its configuration, takes
    // its place, and the one garbled is passed over, told by nothing the
    // runs keep.
    void everyQuotedFieldGlued_data()
    {
        QTest::addColumn<QByteArray>("model");
        for (const QString &name : simulatedModelNames())
            QTest::newRow(qPrintable(name)) << name.toLatin1();
    }

    void everyQuotedFieldGlued()
    {
        QFETCH(QByteArray, model);
        TextRig rig(model);
        QVERIFY2(rig.isReady(), rig.failure());
        rig.holdRun();
        // The replies of a download, by their commands.
        QList<QPair<QByteArray, QByteArray>> replies;
        const auto note = [&replies](const QByteArray &command, const QByteArray &reply) {
            const bool known = std::any_of(replies.begin(), replies.end(),
                                           [&](const auto &each) { return each.first == command; });
            if (SimulatedText::quotedFields(reply) > 0 && !known)
                replies.append({command, reply});
        };
        const QMetaObject::Connection noting =
            connect(&rig.instrument(), &SimulatedInstrument::answered, this, note);
        QByteArray step;
        QVERIFY2(rig.download(&step) == 0, step.constData());
        disconnect(noting);
        QVERIFY(!replies.isEmpty());

        QStringList taken;
        for (const auto &reply : qAsConst(replies)) {
            const bool readInItsStead = model == "RUMO" && reply.first == "AT+VFCTF?";
            for (int field = 0; field < SimulatedText::quotedFields(reply.second); ++field) {
                QList<Fault> faults{Fault::GlueAfterField, Fault::GlueBeforeField};
                // A date-time garbled inside its quotes, too.
                static const QRegularExpression dateTimeText(
                    QStringLiteral("^\\d\\d/\\d\\d/\\d\\d,\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d$"));
                const bool dateTime =
                    dateTimeText
                        .match(QString::fromLatin1(SimulatedText::quotedField(reply.second, field)))
                        .hasMatch();
                if (dateTime)
                    faults << Fault::GlueInsideField << Fault::ChopInsideField;
                for (const Fault fault : qAsConst(faults)) {
                    const bool inside =
                        fault == Fault::GlueInsideField || fault == Fault::ChopInsideField;
                    ++(inside ? m_dateTimesGarbled : m_glued);
                    rig.instrument().clearFaults();
                    rig.instrument().scriptFault(reply.first, fault, 0, QByteArray::number(field));
                    if (rig.download(&step) != 0)
                        continue;
                    if (readInItsStead && rig.core().currentDevice()->unreadTexts().isEmpty()) {
                        ++(inside ? m_dateTimesReadInItsStead : m_gluedReadInItsStead);
                        continue;
                    }
                    taken.append(QStringLiteral("%1, quoted field %2, %3")
                                     .arg(QString::fromLatin1(reply.first))
                                     .arg(field)
                                     .arg(QString::fromLatin1(faultName(fault))));
                }
            }
        }
        for (const QString &each : qAsConst(taken))
            qWarning("%s, %s: downloaded", model.constData(), qPrintable(each));
        QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("%1 taken (above)").arg(taken.size())));
    }

    // A record whose quoted date-time the link garbled, around its quotes
    // or inside them, is no record: the download fails as for a block cut
    // short, and keeps nothing of the run. Its record intact, the same run
    // downloads.
    void recordGarbled_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("garble");
        for (const QString &name : simulatedModelNames()) {
            const QByteArray model = name.toLatin1();
            QTest::addRow("%s, intact", model.constData()) << model << -1;
            for (int garble = 0; garble < int(std::size(kRecordGarbles)); ++garble)
                QTest::addRow("%s, %s", model.constData(), kRecordGarbles[garble].name)
                    << model << garble;
        }
    }

    void recordGarbled()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, garble);
        TextRig rig(model);
        QVERIFY2(rig.isReady(), rig.failure());
        rig.holdRun();
        // The second record: the first one's time is the run's start.
        QByteArray &record = rig.instrument().run(1)->records[1];
        const int open = record.indexOf('"');
        const int close = record.indexOf('"', open + 1);
        QVERIFY(open >= 0 && close > open);
        const int lineEnd = record.indexOf("\r\n", close);
        const QByteArray rest = lineEnd < 0 ? QByteArray() : record.mid(lineEnd);
        const QByteArray dateTime = record.mid(open + 1, close - open - 1);
        QCOMPARE(dateTime.size(), 20);
        if (garble >= 0)
            record = garbledRecordLine(record.left(open), dateTime,
                                       record.mid(close + 1, lineEnd - close - 1),
                                       kRecordGarbles[garble].garble) +
                     rest;
        QByteArray step;
        const int code = rig.download(&step);
        if (garble < 0) {
            QVERIFY2(code == 0, step.constData());
            const QJsonArray samples =
                rig.shown().value("run").toObject().value("logList").toArray();
            QCOMPARE(samples.size(), kRecords);
            QCOMPARE(samples.at(1).toObject().value("date").toString(),
                     QString::fromLatin1(dateTime));
            return;
        }
        QCOMPARE(step, QByteArray("downloading the run"));
        QCOMPARE(code, -1);
        QVERIFY(!rig.core().currentExperiment());
    }

    void cleanupTestCase()
    {
        qInfo("%d texts in quoted fields: %d downloaded, shown, saved, opened and reported whole, "
              "%d downloaded, shown, saved and opened whole and reported (not compared)",
              m_rows, m_whole, m_wholeButReport);
        qInfo("%d downloads, each with a byte glued after or before one quoted field of a reply: "
              "%d failed the step that read it, %d passed it over for a text read in its stead",
              m_glued, m_glued - m_gluedReadInItsStead, m_gluedReadInItsStead);
        qInfo("%d downloads, each with one quoted date-time of a reply glued to or chopped "
              "inside its quotes: %d failed the step that read it, %d passed it over for a text "
              "read in its stead",
              m_dateTimesGarbled, m_dateTimesGarbled - m_dateTimesReadInItsStead,
              m_dateTimesReadInItsStead);
    }

private:
    static const char *faultName(Fault fault)
    {
        switch (fault) {
        case Fault::GlueAfterField:
            return "glued after";
        case Fault::GlueBeforeField:
            return "glued before";
        case Fault::GlueInsideField:
            return "a digit glued after its zone";
        case Fault::ChopInsideField:
            return "its zone's last digit lost";
        default:
            return "garbled";
        }
    }

    int m_glued = 0;
    int m_gluedReadInItsStead = 0;
    int m_dateTimesGarbled = 0;
    int m_dateTimesReadInItsStead = 0;
    int m_rows = 0;
    int m_whole = 0;
    int m_wholeButReport = 0;
};

QTEST_MAIN(TestQuotedTexts)
#include "tst_quotedtexts.moc"
