// A data file opens or is refused, however little memory the process may
// take, never crashes: each file is opened through Core in a child process
// held to address spaces stepped from one it is refused at to one it opens
// at (RLIMIT_AS), and with no limit its estimate is at least the memory its
// opening took. bench_file_limits opens the whole table (every model's runs
// of 100 to 32,400 samples in chains of 1 to 36, and the shapes below at a
// day's size); these are a few of each kind.
#include "LimitedOpening.h"
#include "ShapedDataFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 kMegabyte = 1 << 20;

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / double(kMegabyte), 'f', 1);
}

QString brief(const LimitedOpening::Step &step)
{
    QString text = megabytes(step.limitBytes) + ": " + step.outcome.outcome;
    qint64 memory = 0;
    qint64 free = 0;
    if (LimitedOpening::toldFigures(step.outcome.told, &memory, &free))
        text += QStringLiteral(" (%1 > %2 free)").arg(megabytes(memory), megabytes(free));
    return text;
}

ShapedDataFile saved(const QString &model, int samples, int runs)
{
    ShapedDataFile file;
    file.model = model;
    file.samples = samples;
    file.runs = runs;
    return file;
}

} // namespace

Q_DECLARE_METATYPE(ShapedDataFile)

class TestFileLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!LimitedOpening::limitsHold())
            QSKIP("The sanitizers hold address space of their own: no limit holds.");
    }

    void openedOrRefused_data()
    {
        QTest::addColumn<ShapedDataFile>("file");
        QTest::addColumn<QString>("extension");
        // Saved as the application saves them: a run of every model (read
        // whole, or cut where its text is long enough), "KESTRUM 4" runs too
        // short to cut but for the model making their samples from their
        // text, and chains of short runs.
        const struct
        {
            const char *model;
            const char *extension;
        } models[] = {
            {"DRAVO 2", "drv"},       {"BEMARI", "bmv"},    {"BEMARI+", "bmq"},
            {"QUILLON", "qln"},       {"KESTRUM 2", "ksm"}, {"KESTRUM 4", "ks4"},
            {"TOLVAR 3 PLUS", "tlv"}, {"TOLVAR 4", "tl4"},  {"RUMO", "rmx"},
        };
        for (const auto &model : models)
            QTest::addRow("%s, 4,096 samples", model.model)
                << saved(model.model, 4096, 1) << QString(model.extension);
        QTest::newRow("KESTRUM 4, 100 samples") << saved("KESTRUM 4", 100, 1) << "ks4";
        QTest::newRow("KESTRUM 4, 4 runs of 4,095 samples") << saved("KESTRUM 4", 4095, 4) << "ks4";
        QTest::newRow("KESTRUM 4, 36 runs of 1,000 samples")
            << saved("KESTRUM 4", 1000, 36) << "ks4";
        QTest::newRow("DRAVO 2, 4 runs of 4,095 samples") << saved("DRAVO 2", 4095, 4) << "drv";

        // Shapes no instrument writes: blanks after the document; a string
        // that may hold a reader's mark (the text is read whole); arrays and
        // keys inside every sample (compact: the text is not what takes the
        // memory).
        ShapedDataFile blanks = saved("DRAVO 2", 4096, 1);
        blanks.blankTail = 64 << 20;
        QTest::newRow("DRAVO 2, 64 MB of blanks after it") << blanks << "drv";
        ShapedDataFile nul = saved("KESTRUM 4", 8192, 4);
        nul.documentMember = QString(QChar(0));
        QTest::newRow("KESTRUM 4, 4 runs of 8,192 samples and a U+0000") << nul << "ks4";
        // Within twenty times its content: a file of arrays of one number
        // each takes more, and is refused for it.
        QJsonArray arrays;
        for (int i = 0; i < 50; ++i)
            arrays.append(QJsonArray{0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ShapedDataFile nested = saved("DRAVO 2", 8000, 1);
        nested.sampleMember = arrays;
        nested.compact = true;
        QTest::newRow("DRAVO 2, 50 arrays in every sample") << nested << "drv";
        ShapedDataFile nestedMade = saved("KESTRUM 4", 4096, 1);
        nestedMade.sampleMember = arrays;
        nestedMade.compact = true;
        QTest::newRow("KESTRUM 4, 50 arrays in every sample") << nestedMade << "ks4";
        QJsonObject keys;
        for (int i = 0; i < 200; ++i)
            keys.insert(QStringLiteral("k%1").arg(i), 0);
        ShapedDataFile keyed = saved("DRAVO 2", 8000, 1);
        keyed.sampleMember = keys;
        keyed.compact = true;
        QTest::newRow("DRAVO 2, 200 keys in every sample") << keyed << "drv";
    }

    // Opened with no limit, then held to each limit: every opening opens or
    // is refused with the memory it would take, none crashes; the least
    // limit refuses it, the last opens it. The estimate is at least what
    // the opening with no limit took.
    void openedOrRefused()
    {
        QFETCH(ShapedDataFile, file);
        QFETCH(QString, extension);
        QTemporaryDir dir;
        const QString path = dir.filePath("file." + extension);
        QVERIFY(file.write(path));

        const LimitedOpening::Outcome free = LimitedOpening::open(path, -1);
        // The machine itself may have too little free at the moment (others
        // share it): nothing to step from.
        if (free.outcome == "refused" && free.told.contains("this computer has free"))
            QSKIP(qPrintable("Too little memory is free on this machine now: " + free.told));
        QVERIFY2(free.outcome == "opened", qPrintable(free.outcome + ": " + free.told));
        const QList<LimitedOpening::Step> steps =
            LimitedOpening::stepped(path, free.addressSpaceNeed);
        QStringList outcomes;
        for (const LimitedOpening::Step &step : steps)
            outcomes.append(brief(step));
        qInfo("%s MB, estimate %s MB, need %s MB (address space %s MB); %s",
              qPrintable(megabytes(QFileInfo(path).size())), qPrintable(megabytes(free.estimate)),
              qPrintable(megabytes(free.residentNeed)),
              qPrintable(megabytes(free.addressSpaceNeed)), qPrintable(outcomes.join("; ")));
        QVERIFY2(free.estimate >= free.residentNeed, "estimated below the memory it took");
        for (const LimitedOpening::Step &step : steps)
            QVERIFY2(step.outcome.ended(), qPrintable(brief(step)));
        QVERIFY(steps.size() >= 2);
        QCOMPARE(steps.first().outcome.outcome, QString("refused"));
        QVERIFY2(steps.first().outcome.told.contains("this computer has free"),
                 qPrintable(steps.first().outcome.told));
        QCOMPARE(steps.last().outcome.outcome, QString("opened"));
    }
};

int main(int argc, char *argv[])
{
    int code = 0;
    if (LimitedOpening::runChild(argc, argv, &code))
        return code;
    QApplication app(argc, argv);
    TestFileLimits test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filelimits.moc"
