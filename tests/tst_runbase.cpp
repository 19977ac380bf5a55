#include "DeviceConfig.h"
#include "Experiment.h"
#include "LeqPerOctave.h"
#include "Log.h"
#include "ModelRegistry.h"
#include "Results.h"
#include "VfQList.h"

#include <QJsonArray>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <new>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A record that reads "+VFRDXP: <n>" and counts its instances, so that the
// test sees when logs are released.
class CountingLog : public Log
{
public:
    // Records are read on several threads.
    static std::atomic<int> alive;
    CountingLog() { ++alive; }
    ~CountingLog() override { --alive; }
    int parseRecord(QByteArray record) override
    {
        return record.startsWith("+VFRDXP: ") && record.size() > 9 ? 0 : 1;
    }
};
std::atomic<int> CountingLog::alive{0};

// Runs a memory page each, whose pages can be closed: a run read while its
// page is closed ends the test with a fault.
class PagedRuns
{
public:
    explicit PagedRuns(int count)
        : m_count(count)
        , m_pageSize(size_t(sysconf(_SC_PAGESIZE)))
    {
        static_assert(sizeof(Experiment) < 4096, "a run fits in a page");
        m_pages = static_cast<char *>(mmap(nullptr, m_count * m_pageSize, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        for (int i = 0; i < m_count; ++i)
            new (page(i)) Experiment;
    }
    ~PagedRuns()
    {
        setOpen(0, m_count, true);
        // From the tail, as a chain is deleted.
        for (int i = m_count - 1; i >= 0; --i)
            at(i)->~Experiment();
        munmap(m_pages, m_count * m_pageSize);
    }
    PagedRuns(const PagedRuns &) = delete;
    PagedRuns &operator=(const PagedRuns &) = delete;

    Experiment *at(int i) { return static_cast<Experiment *>(page(i)); }
    // Opens or closes the pages of the runs from `from` up to `to`.
    void setOpen(int from, int to, bool open)
    {
        mprotect(page(from), size_t(to - from) * m_pageSize,
                 open ? PROT_READ | PROT_WRITE : PROT_NONE);
    }

private:
    void *page(int i) { return m_pages + size_t(i) * m_pageSize; }

    const int m_count;
    const size_t m_pageSize;
    char *m_pages = nullptr;
};

const QString kModel = QStringLiteral("RUNBASE TEST");

// A run whose JSON, made on the thread `pausing`, waits half-way until told
// to go on: another thread meanwhile makes the whole of it.
class PausingRun : public Experiment
{
public:
    std::thread::id pausing;
    QSemaphore paused;
    QSemaphore goOn;

    QJsonObject toJson() override
    {
        const QJsonObject json{{samplesKey(), logListJson()}};
        if (std::this_thread::get_id() == pausing) {
            paused.release();
            goOn.acquire();
        }
        return json;
    }
};

} // namespace

// The run, sample and results base classes and the chain of runs.
class TestRunBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ModelEntry entry;
        entry.productName = kModel;
        entry.makeLog = [] { return new CountingLog; };
        ModelRegistry::instance().add(entry);
    }

    void cleanupTestCase() { ModelRegistry::instance().remove(kModel); }

    // A summary made on one thread (a results page) leaves out the samples
    // of that thread's JSON alone: a run saved on another thread meanwhile
    // keeps them.
    void summaryOnOneThreadKeepsTheSamplesOfAnother()
    {
        PausingRun run;
        run.setDeviceName(kModel);
        QCOMPARE(run.parseRecords({"+VFRDXP: 1", "+VFRDXP: 2"}), 0);
        QJsonObject summary;
        std::thread page([&] {
            run.pausing = std::this_thread::get_id();
            summary = run.summaryJson();
        });
        run.paused.acquire();
        const QJsonObject saved = run.toJson();
        run.goOn.release();
        page.join();
        QCOMPARE(saved.value(Experiment::samplesKey()).toArray().size(), 2);
        QCOMPARE(summary.value(Experiment::samplesKey()).toArray().size(), 0);
    }

    void chainPlacesAndPositions_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("places");
        QTest::newRow("one run") << 1 << QList<int>{-3};
        QTest::newRow("two runs") << 2 << QList<int>{-2, -1};
        QTest::newRow("three runs") << 3 << QList<int>{-2, 0, -1};
    }

    void chainPlacesAndPositions()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, places);
        QList<Experiment *> runs;
        for (int i = 0; i < length; ++i) {
            runs.append(new Experiment);
            if (i > 0)
                runs.first()->append(runs.last());
        }
        for (int i = 0; i < length; ++i) {
            QCOMPARE(runs.at(i)->chainPlace(), places.at(i));
            QCOMPARE(runs.at(i)->position(), i + 1);
            QCOMPARE(runs.at(i)->first(), runs.first());
        }
        runs.first()->deleteChain();
    }

    // A file may list hundreds of thousands of runs: the ends of a chain,
    // each run's place, and a run added after the tail are found without
    // reading the runs between (a walk of the chain at each run added made
    // such a file take hours to open).
    void chainEndsAndPlacesReadNoRunBetween()
    {
        PagedRuns runs(6);
        Experiment *head = runs.at(0);
        for (int i = 1; i < 5; ++i)
            head->append(runs.at(i));
        Experiment *tail = runs.at(4);
        Experiment *added = runs.at(5);
        runs.setOpen(1, 4, false);
        QCOMPARE(head->last(), tail);
        QCOMPARE(tail->first(), head);
        QCOMPARE(tail->position(), 5);
        QCOMPARE(tail->chainPlace(), int(Experiment::Tail));
        head->append(added);
        QCOMPARE(tail->next(), added);
        QCOMPARE(added->first(), head);
        QCOMPARE(head->last(), added);
        QCOMPARE(added->position(), 6);
        QCOMPARE(tail->chainPlace(), int(Experiment::Between));
        runs.setOpen(1, 4, true);
    }

    // A run deleted amid its chain cuts it in two: the runs before it end
    // there, the runs after it are a chain of their own, numbered from 1.
    void runDeletedAmidItsChainCutsIt()
    {
        QList<Experiment *> runs;
        for (int i = 0; i < 5; ++i) {
            runs.append(new Experiment);
            if (i > 0)
                runs.first()->append(runs.last());
        }
        delete runs.takeAt(2);
        QCOMPARE(runs.at(0)->last(), runs.at(1));
        QCOMPARE(runs.at(1)->chainPlace(), int(Experiment::Tail));
        QCOMPARE(runs.at(2)->first(), runs.at(2));
        QCOMPARE(runs.at(2)->last(), runs.at(3));
        QCOMPARE(runs.at(3)->position(), 2);
        // Another chain added after the tail comes whole, numbered on.
        runs.at(0)->append(runs.at(2));
        QCOMPARE(runs.at(3)->first(), runs.at(0));
        QCOMPARE(runs.at(3)->position(), 4);
        QCOMPARE(runs.at(0)->last(), runs.at(3));
        runs.first()->deleteChain();
    }

    void deletingRunReleasesLogsAndResultsAndUnlinks()
    {
        auto *head = new Experiment;
        auto *tail = new Experiment;
        head->append(tail);
        tail->setLogs({new CountingLog, new CountingLog});
        QPointer<Results> results = new Results;
        tail->setResults(results);
        QCOMPARE(CountingLog::alive.load(), 2);
        delete tail;
        QCOMPARE(CountingLog::alive.load(), 0);
        QVERIFY(results.isNull());
        QVERIFY(!head->next());
        QCOMPARE(head->chainPlace(), -3);
        head->deleteChain();
    }

    void parseRecordsStopsAtBadRecord_data()
    {
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("logs");
        QTest::newRow("all good") << QList<QByteArray>{"+VFRDXP: 1\n", "+VFRDXP: 2"} << 0 << 2;
        QTest::newRow("empty last element (a bare OK block)")
            << QList<QByteArray>{"+VFRDXP: 1\n", "+VFRDXP: 2\n", ""} << 1 << 2;
        QTest::newRow("bad first") << QList<QByteArray>{"junk", "+VFRDXP: 2"} << 1 << 0;
        QTest::newRow("none") << QList<QByteArray>{} << 0 << 0;
        // A day's records are read in parts: the first bad one decides
        // wherever it falls.
        const auto day = [](int bad) {
            QList<QByteArray> records;
            for (int i = 0; i < 9000; ++i)
                records.append(i == bad ? QByteArray("junk") : "+VFRDXP: " + QByteArray::number(i));
            return records;
        };
        QTest::newRow("a day, all good") << day(-1) << 0 << 9000;
        QTest::newRow("a day, bad early") << day(10) << 1 << 10;
        QTest::newRow("a day, bad late") << day(8000) << 1 << 8000;
    }

    void parseRecordsStopsAtBadRecord()
    {
        QFETCH(QList<QByteArray>, records);
        QFETCH(int, result);
        QFETCH(int, logs);
        {
            Experiment run;
            run.setDeviceName(kModel);
            run.setLogs({new CountingLog});
            QCOMPARE(run.parseRecords(records), result);
            QCOMPARE(run.logs().size(), logs);
            QCOMPARE(CountingLog::alive.load(), logs);
            for (const Log *log : run.logs())
                QVERIFY(log && log->thread() == QThread::currentThread());
        }
        QCOMPARE(CountingLog::alive.load(), 0);
    }

    void parseRecordsOfUnknownModelFails()
    {
        Experiment run;
        run.setDeviceName("NO SUCH MODEL");
        QCOMPARE(run.parseRecords({"+VFRDXP: 1"}), 1);
        QVERIFY(run.logs().isEmpty());
    }

    void propertyWritersSignalOnlyOnChange()
    {
        Experiment run;
        QSignalSpy status(&run, &Experiment::experimentExpStatusChanged);
        QSignalSpy size(&run, &Experiment::experimentSizeChanged);
        run.setStatus(2);
        run.setStatus(2);
        run.setSize(0);
        QCOMPARE(status.count(), 1);
        QCOMPARE(size.count(), 0);
    }

    void copyHeaderCopiesListEntry()
    {
        Experiment entry;
        entry.setSize(25);
        entry.setIndex(7);
        entry.setDateTime(QDateTime(QDate(2021, 10, 29), QTime(8, 0)));
        Experiment run;
        QSignalSpy anySize(&run, &Experiment::experimentSizeChanged);
        run.copyHeader(&entry);
        QCOMPARE(run.size(), 25);
        QCOMPARE(run.index(), 7);
        QCOMPARE(run.dateTime(), entry.dateTime());
        QCOMPARE(anySize.count(), 0);
    }

    void commonHeaderPage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("stopReason");
        QTest::newRow("seven fields") << QByteArray("+VFXPHDR: 8,3,412,398,1200,1100,\"USER\"\n")
                                      << 0 << QList<int>{412, 398, 1200, 1100} << "USER";
        QTest::newRow("extra fields ignored") << QByteArray("+VFXPHDR: 8,3,1,2,3,4,BATTERY,9,9\n")
                                              << 0 << QList<int>{1, 2, 3, 4} << "BATTERY";
        QTest::newRow("not numbers")
            << QByteArray("+VFXPHDR: 8,3,a,,3,4,\n") << 0 << QList<int>{0, 0, 3, 4} << "";
        QTest::newRow("six fields")
            << QByteArray("+VFXPHDR: 8,3,1,2,3,4\n") << -1 << QList<int>{0, 0, 0, 0} << "";
        QTest::newRow("page 08") << QByteArray("+VFXPHDR: 08,3,1,2,3,4,X\n") << -1
                                 << QList<int>{0, 0, 0, 0} << "";
    }

    void commonHeaderPage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, stopReason);
        Results results;
        QCOMPARE(results.parseCommonHeader(reply), result);
        QCOMPARE(QList<int>({results.vbatStart(), results.vbatStop(), results.coulombCounterStart(),
                             results.coulombCounterStop()}),
                 numbers);
        QCOMPARE(results.stopReason(), stopReason);
    }

    void smallRecords()
    {
        LeqPerOctave band;
        QCOMPARE(band.toJson(), QJsonObject({{"freqIdx", ""}, {"frequency", ""}, {"leq", ""}}));
        band.setLeq("71.3");
        QCOMPARE(band.toJson().value("leq").toString(), QString("71.3"));

        DeviceConfig config;
        QCOMPARE(config.maxExperimentDuration(), 32400);
        QCOMPARE(config.fromJson("{}"), -1);

        VfQList list;
        QCOMPARE(list.toJson(), QJsonObject({{"expList", QJsonArray()}}));
    }
};

QTEST_MAIN(TestRunBase)
#include "tst_runbase.moc"
