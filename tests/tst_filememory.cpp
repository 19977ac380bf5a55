// The memory a data file is estimated to take before it is read, against
// what opening, showing and reporting it took, and the memory the process
// may take as the system tells it.
#include "AvailableMemory.h"
#include "CompactJson.h"
#include "DataFileCensus.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "FileMemoryBound.h"
#include "LongestRun.h"
#include "SavedChain.h"
#include "VfFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr qint64 kMegabyte = 1 << 20;

// Writes `text` at `path` under `root`, its folders made.
void writeUnder(const QString &root, const QString &path, const QByteArray &text)
{
    const QString full = root + path;
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The bytes the allocator has handed out and not been given back.
qint64 allocatedBytes()
{
    const struct mallinfo2 figures = mallinfo2();
    return qint64(figures.uordblks + figures.hblkhd);
}
#endif

// `count` copies of `element` in an array, compact.
QByteArray repeated(const QByteArray &element, int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + element;
    return text + "]";
}

} // namespace

Q_DECLARE_METATYPE(AvailableMemory)

class TestFileMemory : public QObject
{
    Q_OBJECT

private slots:
    void estimateIsNearTheMeasuredNeed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("runs");
        // The most memory that opening the file, showing every tab of its
        // results page and writing its report with every section took above
        // the home page, indented and compact, in MB (bench_file_memory, in
        // a process of its own for each file, Release build; the most of two
        // runs: they vary by a tenth from run to run).
        QTest::addColumn<QList<int>>("needs");
        const struct
        {
            const char *model;
            QList<int> one;
            QList<int> four;
        } measured[] = {
            {"DRAVO 2", {67, 70}, {125, 126}},
            {"BEMARI", {67, 67}, {129, 120}},
            {"BEMARI+", {69, 69}, {123, 126}},
            {"QUILLON", {123, 134}, {271, 286}},
            {"KESTRUM 2", {68, 65}, {127, 116}},
            {"KESTRUM 4", {113, 113}, {259, 186}},
            {"TOLVAR 3 PLUS", {101, 102}, {181, 163}},
            {"TOLVAR 4", {79, 79}, {146, 151}},
            {"RUMO", {92, 94}, {198, 221}},
        };
        for (const auto &each : measured) {
            QTest::addRow("%s, one run", each.model) << QString(each.model) << 1 << each.one;
            QTest::addRow("%s, four runs", each.model) << QString(each.model) << 4 << each.four;
        }
    }

    // Every model's longest run (a day of one-second samples) and a chain of
    // four, as the application saves them and compact: the estimate is above
    // what they took and within half again of it, within twenty times their
    // content, judged the same for both layouts, and they open with that
    // much free, whichever limit leaves it.
    void estimateIsNearTheMeasuredNeed()
    {
        QFETCH(QString, model);
        QFETCH(int, runs);
        QFETCH(QList<int>, needs);
        std::unique_ptr<Experiment> run(makeModelRun(model, 32400));
        QVERIFY(run);
        const QByteArray indented = SavedChain(*run, model, runs).jsonText();
        QString name = QStringLiteral("x");
        std::unique_ptr<VfFile> file(FileFactory::createByName(model, name));
        QVERIFY(file);
        const QByteArray texts[] = {indented, compactJson(indented)};
        // What the content takes (beside the page and the text while it is
        // read), and the content's size.
        QList<qint64> estimates;
        QList<qint64> contents;
        for (int layout = 0; layout < 2; ++layout) {
            const DataFileCensus census = file->census(texts[layout]);
            const qint64 estimate = census.memoryBytes(file->memoryCosts());
            estimates.append(census.contentMemoryBytes(file->memoryCosts()));
            contents.append(census.contentBytes);
            const qint64 need = needs.at(layout) * kMegabyte;
            QVERIFY2(estimate >= need && estimate <= need * 3 / 2,
                     qPrintable(QStringLiteral("%1 MB estimated, %2 MB measured")
                                    .arg(estimate / kMegabyte)
                                    .arg(need / kMegabyte)));

            // Free memory: the machine's, a control group's limit, or both.
            AvailableMemory free;
            free.machine = qint64(16) << 30;
            QCOMPARE(FileMemoryBound::refusal(estimate, census.contentBytes, free.bytes()),
                     QString());
            free.groups = {{qint64(4) << 30, (qint64(4) << 30) - estimate, 0}};
            QCOMPARE(FileMemoryBound::refusal(estimate, census.contentBytes, free.bytes()),
                     QString());
            free.groups.append({qint64(8) << 30, (qint64(8) << 30) - estimate + kMegabyte, 0});
            QVERIFY(FileMemoryBound::refusal(estimate, census.contentBytes, free.bytes())
                        .contains(QStringLiteral("this computer has free")));
        }
        QCOMPARE(estimates.at(1), estimates.at(0));
        QCOMPARE(contents.at(1), qint64(texts[1].size()));
        QCOMPARE(contents.at(0), contents.at(1));
    }

    void documentIsCountedAtWhatItTakes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QByteArray keys = "{";
        for (int i = 0; i < 200; ++i)
            keys += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
        keys += "}";
        QByteArray deep;
        for (int i = 0; i < 200; ++i)
            deep += "[0,";
        deep += "0" + QByteArray(200, ']');
        QTest::newRow("arrays of one") << repeated("[0]", 100000);
        QTest::newRow("empty arrays and objects") << repeated("[[],{}]", 100000);
        QTest::newRow("arrays of 2 to 33 elements") << repeated(
            "[0,[0,0],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],[" + QByteArray("0,").repeated(32) + "0]]",
            10000);
        QTest::newRow("objects of one key") << repeated("{\"k\":0}", 100000);
        QTest::newRow("objects of 200 keys") << repeated(keys, 2000);
        QTest::newRow("ASCII strings")
            << repeated("\"" + QByteArray("abcdefghij").repeated(25) + "\"", 20000);
        QTest::newRow("UTF-8 strings")
            << repeated("\"" + QByteArray("\xc3\xa9").repeated(120) + "\"", 20000);
        QTest::newRow("escaped strings") << repeated("{\"\\u00e9\":\"a\\n\\u20ac\\\"\"}", 100000);
        QTest::newRow("numbers and words") << repeated("[1.5e300,-0,true,null]", 50000);
        QTest::newRow("deep") << repeated(deep, 500);
        QTest::newRow("one long array") << repeated("0", 1000000);
    }

    // Qt's document of a text read whole takes no more than the census
    // counts for it, container by container, whatever the text holds.
    void documentIsCountedAtWhatItTakes()
    {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        QFETCH(QByteArray, json);
        const qint64 counted = DataFileCensus::of(json).wholeDocumentBytes;
        malloc_trim(0);
        const qint64 before = allocatedBytes();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        const qint64 taken = allocatedBytes() - before;
        QCOMPARE(error.error, QJsonParseError::NoError);
        qInfo("%lld bytes counted, %lld taken", counted, taken);
        QVERIFY2(counted >= taken,
                 qPrintable(QStringLiteral("%1 bytes counted, %2 taken").arg(counted).arg(taken)));
#else
        QSKIP("The C library's own allocator is not the one in use.");
#endif
    }

    void availableMemory_data()
    {
        QTest::addColumn<AvailableMemory>("figures");
        QTest::addColumn<qint64>("bytes");
        const qint64 mb = kMegabyte;
        AvailableMemory none;
        QTest::newRow("nothing told") << none << -1LL;
        AvailableMemory machine;
        machine.machine = 900 * mb;
        QTest::newRow("the machine's") << machine << 900 * mb;
        AvailableMemory address = machine;
        address.addressSpace = {2000 * mb, 1500 * mb, 0};
        QTest::newRow("address space left") << address << 500 * mb;
        AvailableMemory data = address;
        data.data = {800 * mb, 500 * mb, 0};
        QTest::newRow("data left") << data << 300 * mb;
        AvailableMemory group = machine;
        // Its file caches are given back when asked.
        group.groups = {{1000 * mb, 900 * mb, 200 * mb}};
        QTest::newRow("its group's limit") << group << 300 * mb;
        AvailableMemory parent = group;
        parent.groups.append({4000 * mb, 3950 * mb, 0});
        QTest::newRow("a parent's limit") << parent << 50 * mb;
        AvailableMemory over = machine;
        over.groups = {{1000 * mb, 1200 * mb, 0}};
        QTest::newRow("past its limit") << over << 0LL;
        AvailableMemory unknownUse = machine;
        unknownUse.groups = {{1000 * mb, -1, 0}};
        QTest::newRow("use not told") << unknownUse << 900 * mb;
        // Its limit alone bounds what it leaves.
        AvailableMemory unknownUseUnder = machine;
        unknownUseUnder.groups = {{500 * mb, -1, 0}};
        QTest::newRow("use not told, limit under the machine's") << unknownUseUnder << 500 * mb;
    }

    // The least that any figure leaves.
    void availableMemory()
    {
        QFETCH(AvailableMemory, figures);
        QFETCH(qint64, bytes);
        QCOMPARE(figures.bytes(), bytes);
    }

    void systemFiles_data()
    {
        QTest::addColumn<QByteArray>("cgroup");
        QTest::addColumn<QByteArray>("mountinfo");
        // Files under the root: path, then text.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<qint64>("bytes");
        const QByteArray v2 = "30 23 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n";
        const QString app = QStringLiteral("/sys/fs/cgroup/user/app/");
        const QString user = QStringLiteral("/sys/fs/cgroup/user/");
        QTest::newRow("no group limit")
            << QByteArray("0::/user/app\n") << v2
            << QStringList{app + "memory.max", "max\n", app + "memory.current", "1000\n"}
            << 900LL * kMegabyte;
        QTest::newRow("its group's limit, caches given back")
            << QByteArray("0::/user/app\n") << v2
            << QStringList{app + "memory.max",     "314572800\n",
                           app + "memory.current", "209715200\n",
                           app + "memory.stat",    "anon 1\ninactive_file 52428800\n"}
            << 150LL * kMegabyte;
        QTest::newRow("a parent's limit") << QByteArray("0::/user/app\n") << v2
                                          << QStringList{app + "memory.max",      "max\n",
                                                         app + "memory.current",  "104857600\n",
                                                         user + "memory.max",     "524288000\n",
                                                         user + "memory.current", "419430400\n"}
                                          << 100LL * kMegabyte;
        // A group mounted below the hierarchy's root, as in a container.
        QTest::newRow("group mounted as the root")
            << QByteArray("0::/box/app\n")
            << QByteArray("30 23 0:26 /box /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n")
            << QStringList{"/sys/fs/cgroup/app/memory.max", "209715200\n",
                           "/sys/fs/cgroup/app/memory.current", "104857600\n"}
            << 100LL * kMegabyte;
        // A path holding a space is written "\040" in mountinfo.
        QTest::newRow("mounted at a path with a space")
            << QByteArray("0::/user/app\n")
            << QByteArray("30 23 0:26 / /sys/fs/cgroup\\040two rw - cgroup2 cgroup2 rw\n")
            << QStringList{"/sys/fs/cgroup two/user/app/memory.max", "209715200\n",
                           "/sys/fs/cgroup two/user/app/memory.current", "104857600\n"}
            << 100LL * kMegabyte;
        QTest::newRow("group mounted as the root, its path with a space")
            << QByteArray("0::/my box/app\n")
            << QByteArray("30 23 0:26 /my\\040box /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n")
            << QStringList{"/sys/fs/cgroup/app/memory.max", "209715200\n",
                           "/sys/fs/cgroup/app/memory.current", "104857600\n"}
            << 100LL * kMegabyte;
        // Its use unreadable (no file): its limit alone bounds what is free.
        QTest::newRow("limit whose use cannot be read")
            << QByteArray("0::/user/app\n") << v2 << QStringList{app + "memory.max", "314572800\n"}
            << 300LL * kMegabyte;
        const QString v1 = QStringLiteral("/sys/fs/cgroup/memory/box/");
        QTest::newRow("version 1's memory controller")
            << QByteArray("5:cpu,cpuacct:/box\n4:memory:/box\n0::/\n")
            << QByteArray("36 32 0:33 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n"
                          "42 32 0:39 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n")
            << QStringList{v1 + "memory.limit_in_bytes",
                           "419430400\n",
                           v1 + "memory.usage_in_bytes",
                           "367001600\n",
                           v1 + "memory.stat",
                           "cache 1\ntotal_inactive_file 10485760\n",
                           "/sys/fs/cgroup/memory/memory.limit_in_bytes",
                           "9223372036854771712\n"}
            << 60LL * kMegabyte;
        QTest::newRow("version 1's limit whose use cannot be read")
            << QByteArray("4:memory:/box\n")
            << QByteArray("36 32 0:33 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n")
            << QStringList{v1 + "memory.limit_in_bytes", "419430400\n"} << 400LL * kMegabyte;
    }

    // The figures read from the system's files: what the machine has
    // available, less what a control group's memory limit leaves, its own
    // or a parent's, in either version of the hierarchy, wherever it is
    // mounted.
    void systemFiles()
    {
        QFETCH(QByteArray, cgroup);
        QFETCH(QByteArray, mountinfo);
        QFETCH(QStringList, files);
        QFETCH(qint64, bytes);
        QTemporaryDir root;
        writeUnder(root.path(), "/proc/meminfo",
                   "MemTotal:       24000000 kB\nMemAvailable:     921600 kB\n");
        writeUnder(root.path(), "/proc/self/cgroup", cgroup);
        writeUnder(root.path(), "/proc/self/mountinfo", mountinfo);
        for (int i = 0; i + 1 < files.size(); i += 2)
            writeUnder(root.path(), files.at(i), files.at(i + 1).toLatin1());
        AvailableMemory figures = AvailableMemory::read(root.path());
        QCOMPARE(figures.machine, 900 * kMegabyte);
        // The process's own limits are the test's, not the files'.
        figures.addressSpace = {};
        figures.data = {};
        QCOMPARE(figures.bytes(), bytes);
    }
};

QTEST_MAIN(TestFileMemory)
#include "tst_filememory.moc"
