// Writes the seed corpus of every fuzz target into <folder>/<target>/: data
// files saved from the simulated instruments' runs, the user JSON the pages
// send, the replies the simulated instruments give to every device
// operation, folders' access ACLs and replacement records. Run by
// scripts/run-fuzzers.sh before the fuzzers, so that the seeds always follow
// the formats in the sources.

#include "Core.h"
#include "CoreRig.h"
#include "CoreSlots.h"
#include "DataFileEnvelope.h"
#include "DataFileInput.h"
#include "Device.h"
#include "DeviceOperations.h"
#include "ExchangeInput.h"
#include "FreeTexts.h"
#include "FuzzApp.h"
#include "FuzzModel.h"
#include "Interface.h"
#include "LeqPerOctave.h"
#include "LongLists.h"
#include "ReplacementRecord.h"
#include "ReplyParsers.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <array>
#include <cmath>
#include <memory>

namespace {

class SeedWriter
{
public:
    explicit SeedWriter(const QString &folder)
        : m_folder(folder)
    {
    }

    void write(const QString &target, const QByteArray &seed)
    {
        QDir dir(m_folder);
        dir.mkpath(target);
        const QString name =
            QStringLiteral("seed-") +
            QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex());
        QFile file(dir.filePath(target + QLatin1Char('/') + name));
        if (file.open(QIODevice::WriteOnly))
            file.write(seed);
        ++m_count[target];
    }

    QMap<QString, int> counts() const { return m_count; }

private:
    QString m_folder;
    QMap<QString, int> m_count;
};

int indexOfModel(const QList<ModelEntry> &models, const QString &productName)
{
    for (int i = 0; i < models.size(); ++i) {
        if (models.at(i).productName == productName)
            return i;
    }
    return -1;
}

// Values a damaged file may hold where a measured value stands: beyond any
// instrument's range, past what an int holds, past what a float holds.
const char *const kExtremeValues[] = {"1e12", "2147483648", "1e39", "-1e39"};
// Texts a file from elsewhere may hold there, which a spreadsheet would run
// if the CSV beside the report wrote them as they are.
const char *const kFormulaTexts[] = {"=1+1", "+1+cmd|' /C calc'!A0", "-1+1", "@SUM(1+1)", "\t=1+1"};

// `value` with every measured value replaced by `extreme`: a text that reads
// as a number with a decimal point, or a JSON number with a fraction (counts,
// indexes and codes have neither).
QJsonValue withMeasuredValues(const QJsonValue &value, const QString &extreme)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = withMeasuredValues(it.value(), extreme);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = withMeasuredValues(*it, extreme);
        return array;
    }
    bool number = false;
    if (value.isString() && value.toString().contains(QLatin1Char('.')))
        value.toString().toDouble(&number);
    if (number)
        return extreme;
    if (value.isDouble() && value.toDouble() != std::trunc(value.toDouble()))
        return extreme.toDouble();
    return value;
}

// The file's lists of a sample, and of a run's results, longer than any
// instrument fills them (LongLists), at the lengths that show each shape: one
// element more than the longest list a model bounds (36 bands), and a few
// hundred numbers in a list's place. The same shapes thousands long, which
// made inputs take up to seconds each, are bench_wide_samples --lists's.
void writeLongLists(SeedWriter &seeds, int model, const QJsonObject &root)
{
    const LongLists::Lengths lengths{LeqPerOctave::MaxBands + 1, 300};
    LongLists::forEach(root, lengths, [&](const QString &, const QJsonObject &widened) {
        seeds.write(QStringLiteral("datafile"),
                    DataFileInput::write(model, true,
                                         QJsonDocument(widened).toJson(QJsonDocument::Compact)));
    });
}

// The saved file of the rig's two runs, raw and as the JSON inside, and the
// JSON with its free texts as long as a file may hold them and one character
// longer; for the report, also the JSON with extreme measured values, which
// the charts' axes must take, and with formulas in their place, which the CSV
// must not run.
void writeDataFiles(SeedWriter &seeds, CoreRig &rig, const QString &productName)
{
    if (indexOfModel(DataFileInput::models(DataFileInput::Models::Readable), productName) < 0)
        return;
    const QString path =
        QDir(QString::fromLocal8Bit(FuzzApp::scratchDir()))
            .filePath(QStringLiteral("seed") +
                      ModelRegistry::instance().byProductName(productName)->extension);
    if (rig.core().saveExperimentToFile(path) != 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    const QByteArray json = QByteArray::fromBase64(content.left(content.indexOf('\n')));
    seeds.write(QStringLiteral("json"), json);
    const QPair<QString, DataFileInput::Models> targets[] = {
        {QStringLiteral("datafile"), DataFileInput::Models::Readable},
        {QStringLiteral("report"), DataFileInput::Models::Printable},
    };
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    for (const auto &target : targets) {
        const int model = indexOfModel(DataFileInput::models(target.second), productName);
        if (model < 0)
            continue;
        seeds.write(target.first, DataFileInput::write(model, false, content));
        seeds.write(target.first, DataFileInput::write(model, true, json));
        if (target.second == DataFileInput::Models::Readable)
            writeLongLists(seeds, model, root);
        for (int length : {DataFileEnvelope::MaxTextLength, DataFileEnvelope::MaxTextLength + 1}) {
            // The last character not ASCII, as a label's may be.
            const QString text = QString(length - 1, QLatin1Char('T')) + QChar(0xe9);
            seeds.write(target.first,
                        DataFileInput::write(model, true,
                                             QJsonDocument(withFreeTexts(root, text)).toJson()));
        }
    }
    const int printable =
        indexOfModel(DataFileInput::models(DataFileInput::Models::Printable), productName);
    if (printable < 0)
        return;
    QStringList replacements;
    for (const char *extreme : kExtremeValues)
        replacements.append(QString::fromLatin1(extreme));
    for (const char *formula : kFormulaTexts)
        replacements.append(QString::fromLatin1(formula));
    for (const QString &replacement : replacements) {
        const QJsonValue damaged = withMeasuredValues(root, replacement);
        seeds.write(
            QStringLiteral("report"),
            DataFileInput::write(printable, true, QJsonDocument(damaged.toObject()).toJson()));
    }
}

void writeUserJson(SeedWriter &seeds, CoreRig &rig, int model, const QString &productName)
{
    const QByteArray schedule =
        R"({"monthDay": 12, "label": "Shift A", "startTime": "08:00", "pauseTime": "12:00",
            "resumeTime": "13:00", "stopTime": "17:00", "pausable": true})";
    const QByteArray unpaused =
        R"({"monthDay": 31, "label": "Night", "startTime": "22:00", "stopTime": "06:00"})";
    QList<QPair<QByteArray, QByteArray>> texts = {
        {"sndConfiguration", rig.core().configuration().toUtf8()},
        {"sndCalibration", rig.core().calib().toUtf8()},
        {"sndCalibration", R"({"date": "2021-10-29T14:20:02", "certification": "LAB-7, 2021"})"},
        {"sndScheduleList", R"({"scheduleList": [)" + schedule + ", " + unpaused + "]}"},
        {"addSchedule", schedule},
        {"addSchedule", unpaused},
        {"refreshWorkingHours", R"({"workingHours": "08:00"})"},
        {"refreshWorkingHours", R"({"workingHours": "10:30"})"},
        {"refreshPartialResults", R"([{"event": 1, "time": "02:00"}])"},
    };
    if (const FuzzModel *row = fuzzModel(productName))
        texts += row->userJson;
    for (const auto &text : texts) {
        const int slot = CoreSlots::indexOf(text.first);
        if (slot >= 0)
            seeds.write(QStringLiteral("commands"),
                        QByteArray(1, char(model)) + char(slot) + text.second);
    }
}

// The reply text without its final line, and without its response prefixes
// too, as the readers hand it to the parsers.
QList<QByteArray> replyTexts(const QByteArray &reply)
{
    QByteArray text = reply;
    for (const QByteArray final : {QByteArray("\r\n\r\nOK\r\n"), QByteArray("\r\nOK\r\n")}) {
        if (text.endsWith(final)) {
            text.chop(final.size());
            break;
        }
    }
    if (text.startsWith("\r\n"))
        text.remove(0, 2);
    QByteArray bare = text;
    const int colon = bare.indexOf(": ");
    if (bare.startsWith('+') && colon > 0)
        bare = bare.mid(colon + 2).replace("\r\n\r\n", "\n");
    return {text, bare};
}

// One device operation against a healthy simulated instrument of the model
// (or one whose run's third record carries the first one's time and
// readings under its own number, as after its clock was set back, or one
// whose records hold something else than their numbers in field 1, or whose
// free texts are `freeText`): its replies are an exchange seed, and the
// replies to each parser's command are that parser's seeds.
void writeExchange(
    SeedWriter &seeds, const QString &productName, int model, int operation, bool clockSetBack,
    SimulatedInstrument::RecordNumbering numbering = SimulatedInstrument::RecordNumbering::Numbered,
    const QByteArray &freeText = QByteArray())
{
    const QList<ModelEntry> models = ExchangeInput::models();
    const QList<FuzzParser> &parsers = ReplyParsers::all();
    SimulatedInstrument instrument;
    installSimulatedModel(instrument, productName.toLatin1());
    if (!freeText.isEmpty())
        setSimulatedFreeTexts(instrument, freeText);
    const QDateTime start(QDate(2021, 10, 29), QTime(8, 0), Qt::OffsetFromUTC, 0);
    addSimulatedRun(instrument, 1, 12, start);
    if (clockSetBack) {
        QList<QByteArray> &records = instrument.run(1)->records;
        records[2] = SimulatedText::withReadingsOf(records.at(2), records.at(0));
    }
    instrument.setRecordNumbering(numbering);
    ExchangeInput input;
    input.model = model;
    input.operation = operation;
    input.size = 12;
    QObject::connect(&instrument, &SimulatedInstrument::answered,
                     [&](const QByteArray &command, const QByteArray &reply) {
                         input.replies.append(reply);
                         for (int i = 0; i < parsers.size(); ++i) {
                             if (!command.startsWith(parsers.at(i).command))
                                 continue;
                             for (const QByteArray &text : replyTexts(reply))
                                 seeds.write(QStringLiteral("replies"),
                                             QByteArray(1, char(i)) + text);
                         }
                     });
    Device probed;
    probed.open(instrument.portPath());
    probed.setProductName(productName);
    std::unique_ptr<Device> device(models.at(model).makeDevice(&probed));
    DeviceOperations::all().at(operation).run(device.get(), input.size);
    device.reset();
    seeds.write(QStringLiteral("exchanges"), input.write());
}

// Every device operation against a healthy simulated instrument of the
// model, and against one whose free texts hold commas and double quotes, and
// the records of a run whose clock was set back, and of runs whose records
// hold nothing, "1", a count in each block or the run's index where their
// numbers belong.
void writeExchanges(SeedWriter &seeds, const QString &productName)
{
    const int model = indexOfModel(ExchangeInput::models(), productName);
    if (model < 0)
        return;
    const QList<DeviceOperation> &operations = DeviceOperations::all();
    for (int operation = 0; operation < operations.size(); ++operation) {
        writeExchange(seeds, productName, model, operation, false);
        writeExchange(seeds, productName, model, operation, false,
                      SimulatedInstrument::RecordNumbering::Numbered, "\"Tubo 5\" linha, 2");
        if (operations.at(operation).name != QLatin1String("records"))
            continue;
        writeExchange(seeds, productName, model, operation, true);
        using Numbering = SimulatedInstrument::RecordNumbering;
        for (const Numbering numbering :
             {Numbering::None, Numbering::One, Numbering::BlockCount, Numbering::RunIndex})
            writeExchange(seeds, productName, model, operation, false, numbering);
    }
}

// A file's or folder's access ACL as the system gives it: a version, then
// entries of a tag, permissions and an id, each little-endian.
QByteArray accessAcl(const QList<std::array<quint32, 3>> &entries)
{
    QByteArray acl;
    const auto append = [&acl](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            acl.append(char((value >> (8 * i)) & 0xff));
    };
    append(2, 4);
    for (const auto &entry : entries) {
        append(entry[0], 2);
        append(entry[1], 2);
        append(entry[2], 4);
    }
    return acl;
}

void writeAccessAcls(SeedWriter &seeds)
{
    constexpr quint32 none = 0xffffffff;
    // The mode alone; a user allowed to write; a group allowed to by its
    // entry but not by the mask.
    seeds.write(QStringLiteral("acl"),
                accessAcl({{0x01, 7, none}, {0x04, 5, none}, {0x20, 5, none}}));
    seeds.write(QStringLiteral("acl"), accessAcl({{0x01, 7, none},
                                                  {0x02, 7, 65534},
                                                  {0x04, 5, none},
                                                  {0x10, 7, none},
                                                  {0x20, 5, none}}));
    seeds.write(
        QStringLiteral("acl"),
        accessAcl(
            {{0x01, 7, none}, {0x04, 7, none}, {0x08, 7, 100}, {0x10, 5, none}, {0x20, 0, none}}));
    // A file shared with a colleague and kept from a member of its group,
    // with a named group allowed less than the owning group.
    seeds.write(QStringLiteral("acl"), accessAcl({{0x01, 6, none},
                                                  {0x02, 6, 65532},
                                                  {0x02, 0, 65530},
                                                  {0x04, 6, none},
                                                  {0x08, 4, 100},
                                                  {0x10, 6, none},
                                                  {0x20, 4, none}}));
}

// A record as a writer keeps it beside the files it replaces: in each
// state, of one file and of a report's two (a new one, and one replacing a
// file, with the note it tells), under a name known beforehand and a drawn
// one (the input's first byte chooses which, as fuzz_record says), and in
// the shapes of the versions before, which name no stamps or no copies.
void writeRecords(SeedWriter &seeds)
{
    using Record = ReplacementRecord;
    const auto entry = [](const QByteArray &target, const QByteArray &token, int index,
                          bool replaces, const QString &note) {
        Record::Entry file;
        file.target = target;
        file.folderDevice = 2049;
        file.folderInode = 131073;
        file.copyInode = 131080 + ino_t(index);
        if (replaces) {
            file.oldDevice = 2049;
            file.oldInode = 131075 + ino_t(index);
            file.oldOwner = 65533;
            file.oldChange = {1635517202, 123456789, 4096};
            file.copyModification = {1635517203, 987654321, 8192};
        }
        file.copyName = ".valtrix-" + token + '.' + QByteArray::number(index);
        file.backupName = file.copyName + ".old";
        file.note = note.toUtf8();
        return file;
    };
    const Record::Writer writer{"valtrix-host", "6f1c9b52-4c1e-4a57-9d55-0c3f5a2b7e10", "4242",
                                "1234567"};
    const QString note = QStringLiteral(
        "\"rep.pdf\" belongs to the user \"colleague\" now, no longer to \"user\", to whom it "
        "could not be given back (Operation not permitted): \"user\" may still do with it what "
        "it could before.");
    for (const Record::State state : {Record::Preparing, Record::Committing, Record::Undoing}) {
        for (const char tokenChoice : {char(0), char(1)}) {
            const QList<Record::Entry> one{entry("run.qln", "G7h8I9j0K1l2", 0, true, QString())};
            const QList<Record::Entry> pair{entry("rep.pdf", "M3n4O5p6Q7r8", 0, true, note),
                                            entry("rep.csv", "S9t0U1v2W3x4", 1, false, QString())};
            for (const QList<Record::Entry> &entries : {one, pair}) {
                const Record::Content record{state, writer, state != Record::Undoing, entries};
                seeds.write(QStringLiteral("record"), tokenChoice + Record::textOf(record));
                // Written again in place, once its note was shorter.
                seeds.write(QStringLiteral("record"),
                            tokenChoice +
                                Record::textOf(record, Record::textOf(record).size() + 9));
            }
        }
    }
    // Version 3, whose files' lines note no stamps, and version 2, whose
    // copies are named after the record's token (a1B2c3D4e5F6, the second).
    const QByteArray host = QByteArray("valtrix-host").toHex();
    const QByteArray lines = "state C\nhost " + host +
                             "\nboot -\npid 4242 1234567\nlocked 1\n"
                             "file 00000000000000002049 00000000000000131073 "
                             "00000000000000131080 00000000000000002049 00000000000000131075 "
                             "00000000000000065533 " +
                             QByteArray("rep.pdf").toHex();
    seeds.write(QStringLiteral("record"), char(1) + QByteArray("valtrix replacement record 3\n") +
                                              lines +
                                              " .valtrix-M3n4O5p6Q7r8.0 "
                                              ".valtrix-Y5z6A7b8C9d0.0.old\nend\n");
    seeds.write(QStringLiteral("record"),
                char(1) + QByteArray("valtrix replacement record 2\n") + lines + "\nend\n");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: make-fuzz-seeds <folder>\n";
        return 2;
    }
    FuzzApp::start(&argc, &argv);
    SeedWriter seeds(QString::fromLocal8Bit(argv[1]));
    const QStringList models = CoreRig::models();
    for (int model = 0; model < models.size(); ++model) {
        CoreRig rig(models.at(model).toLatin1());
        if (!rig.isReady()) {
            QTextStream(stderr) << models.at(model)
                                << ": the simulated instrument could not be set up\n";
            return 1;
        }
        writeDataFiles(seeds, rig, models.at(model));
        writeUserJson(seeds, rig, model, models.at(model));
        writeExchanges(seeds, models.at(model));
    }
    writeAccessAcls(seeds);
    writeRecords(seeds);
    const QList<FuzzParser> &parsers = ReplyParsers::all();
    for (int i = 0; i < parsers.size(); ++i) {
        for (const QByteArray &text : parsers.at(i).seeds)
            seeds.write(QStringLiteral("replies"), QByteArray(1, char(i)) + text);
    }
    const QMap<QString, int> counts = seeds.counts();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QTextStream(stdout) << it.key() << ": " << it.value() << " seeds\n";
    return 0;
}
