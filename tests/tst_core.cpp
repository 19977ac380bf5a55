/*
 * Exercises Core, the object the QML pages call, against simulated instruments on
 * pseudo-terminals. It covers search, selection, run-list and run download, configuration,
 * calibration and schedules, data files, result refreshes and reports, both waited for and on a
 * worker thread. Rig sets the environment variables that point the search at the simulated ports,
 * builds the Core, and offers open() to search, select and list runs in one call. WorkerHold and
 * Gate pause Core's worker at chosen moments through the file-call and rebuild hooks, so a Core
 * can be destroyed mid-work. Results are read through QSignalSpy counts and the integer codes the
 * slots return.
 */
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "FileCalls.h"
#include "FileSizeLimit.h"
#include "Interface.h"
#include "LargeBuffers.h"
#include "Log.h"
#include "ModelRegistry.h"
#include "PortOpenFailure.h"
#include "ReportViewer.h"
#include "Schedule.h"
#include "SimulatedInstrument.h"
#include "TestIdle.h"
#include "TestModel.h"
#include "TestWait.h"
#include "UnreachedStep.h"
#include "VfFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Registered with the meta-type system so the fault enum and the slot-calling function type can be
// columns of QTest data tables.
Q_DECLARE_METATYPE(SimulatedInstrument::Fault)
Q_DECLARE_METATYPE(std::function<int(Core &)>)

namespace {

// Idle timeout put on every found device's interface after each search. A test that needs the
// interface's default, such as the late-reply one, sets it back itself.
constexpr int kIdleMs = TestIdle::SilencedLinkMs;

// Instruments on pseudo-terminals that the search finds through the extra
// ports variable, and a Core that searched them.
struct Rig
{
    // Owned simulated instruments. Instrument i carries serial 1000 + i, and instrument(i) indexes
    // this vector.
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    // Reset explicitly in the destructor before the environment variables are cleared. Being
    // declared after the instruments, it also goes before them.
    std::unique_ptr<Core> core;

    // Each instrument gets the maker's identity, the given product, serial 1000 + i, firmware 2.1
    // and the configuration handlers. The ports are joined with colons into the extra-ports
    // variable. A product name the registry does not know lets a test reach the unsupported-model
    // path.
    explicit Rig(int count = 1, const QByteArray &product = TestModel::ProductName)
    {
        QStringList ports;
        for (int i = 0; i < count; ++i) {
            instruments.emplace_back(new SimulatedInstrument);
            instruments.back()->setIdentity("valtrix", product, QByteArray::number(1000 + i),
                                            "2.1");
            installConfigCommands(*instruments.back());
            ports.append(instruments.back()->portPath());
        }
        qputenv("VALTRIX_EXTRA_PORTS", ports.join(QLatin1Char(':')).toLocal8Bit());
        // This machine's own serial port may be its console: never probe it.
        qputenv("VALTRIX_SYSTEM_PORTS", "0");
        // Built only after both variables are set.
        core.reset(new Core);
    }

    ~Rig()
    {
        // Destroying the Core first closes its use of the ports while the simulated instruments
        // still exist.
        core.reset();
        qunsetenv("VALTRIX_EXTRA_PORTS");
        qunsetenv("VALTRIX_SYSTEM_PORTS");
    }

    // at() throws std::out_of_range when i is past the instruments made, so a wrong index fails
    // loudly.
    SimulatedInstrument &instrument(int i = 0) { return *instruments.at(size_t(i)); }

    // Gives an instrument a configuration level that the query reports and the set command
    // replaces. The shared pointer lets both handlers see one value, starting at "42", which
    // configurationAndCalibration reads back.
    static void installConfigCommands(SimulatedInstrument &instrument)
    {
        auto level = std::make_shared<QByteArray>("42");
        instrument.setHandler("AT+VFTSTCFG?", [level](const QByteArray &) {
            return SimulatedInstrument::information("VFTSTCFG", {*level});
        });
        // The set handler keeps what follows the 12 characters of "AT+VFTSTCFG=", so
        // "AT+VFTSTCFG=7" stores "7", which the next query then reports.
        instrument.setHandler("AT+VFTSTCFG=", [level](const QByteArray &command) {
            *level = command.mid(12);
            return SimulatedInstrument::ok();
        });
    }

    // Gives instrument i `count` runs indexed from 0, each with `size` records and named run0,
    // run1 and so on. Each run carries its list entry, its records and pages 1 and 8, all taken
    // from TestModel::runText.
    void addRuns(int count, int size = 12, int i = 0)
    {
        for (int index = 0; index < count; ++index) {
            const TestModel::RunText text =
                TestModel::runText(index, size, "run" + QByteArray::number(index));
            SimulatedInstrument::Run run;
            run.index = index;
            run.listEntry = text.listEntry;
            run.records = text.records;
            run.pages = {{1, text.page1}, {8, text.page8}};
            instrument(i).addRun(run);
        }
    }

    // Casts each object in Core's deviceList property back to Device. An object of another type
    // would come back as a null entry.
    QList<Device *> devices() const
    {
        QList<Device *> found;
        const auto list = core->deviceList().value<QList<QObject *>>();
        for (QObject *object : list)
            found.append(qobject_cast<Device *>(object));
        return found;
    }

    // Every search is followed by putting the short idle timeout on each interface found, so that
    // later exchanges give up quickly on silence.
    void search()
    {
        core->findDevices();
        for (Device *device : devices())
            device->interface()->setIdleTimeout(kIdleMs);
    }

    // Search, select the first instrument and list its runs. False when a
    // step failed; `failure` then says which.
    bool open()
    {
        search();
        const QList<Device *> found = devices();
        // A count short of the instruments made means a port went unfound. The message gives both
        // counts, e.g. "searching (1 of 2 instruments found)".
        if (found.size() != instruments.size())
            return fail("searching (" + QByteArray::number(found.size()) + " of " +
                        QByteArray::number(int(instruments.size())) + " instruments found)");
        // A zero return without a current device still counts as a failed selection.
        if (core->createDevice(0) != 0 || !core->currentDevice())
            return fail("selecting the instrument");
        if (core->findExperiments() != 0)
            return fail("listing the runs");
        return true;
    }

    // unreachedStep builds the message from the step, instrument 0 and the current device. The
    // call returns false so that open() can return it directly.
    bool fail(const QByteArray &step)
    {
        failure = unreachedStep(step, instrument(), core->currentDevice());
        return false;
    }

    QByteArray failure;

    // Number of entries in Core's experimentList property, that is the runs listed on the
    // instrument.
    int experimentCount() const { return core->experimentList().value<QList<QObject *>>().size(); }

    // Counts the runs from the first of the current run's chain by following next(), and gives 0
    // when no run is current.
    int chainLength() const
    {
        int length = 0;
        Experiment *current = core->currentExperiment();
        for (Experiment *run = current ? current->first() : nullptr; run; run = run->next())
            ++length;
        return length;
    }
};

// Builds the JSON text addSchedule takes. A non-empty pause makes the schedule pausable; otherwise
// the pause and resume times stay as empty strings.
QString schedule(int day, const QString &start, const QString &stop, const QString &label = "S",
                 const QString &pause = QString(), const QString &resume = QString())
{
    QJsonObject json{{"label", label},     {"monthDay", day},    {"pausable", !pause.isEmpty()},
                     {"startTime", start}, {"pauseTime", pause}, {"resumeTime", resume},
                     {"stopTime", stop}};
    return QString::fromUtf8(QJsonDocument(json).toJson());
}

// Takes the first argument of each emission as an int, in emission order.
QList<int> intArguments(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toInt());
    return values;
}

// Where a thread waits until another opens it.
class Gate
{
public:
    // The flag is set under the lock and waiters are woken outside it. A thread that calls pass()
    // afterwards sees the flag and does not wait at all.
    void open()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    // Shuts the gate for later passes only; threads already through are unaffected.
    void close()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
    }
    // Blocks until the gate is open. The predicate rechecks the flag, so a spurious wakeup or an
    // open() that came before the wait behaves correctly.
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    // False at construction, so a new gate is shut.
    bool m_open = false;
};

// Core's worker held where it first writes a file, or where it rebuilds a
// run from one, and again as it ends: a Core is let go at a known moment of
// its work. Process-wide, as the hooks are: a worker may still pass a gate
// while a test ends.
struct WorkerHold
{
    // The first thread other than the main one to reach a hook. It is atomic because the worker
    // writes it while the test thread polls it.
    std::atomic<QThread *> worker{nullptr};
    Gate atWork;
    Gate atEnd;

    // One hold for the whole process, created on first use, since the hooks it installs are
    // process-wide function pointers.
    static WorkerHold &instance()
    {
        static WorkerHold hold;
        return hold;
    }

    // Called from both hooks. The main thread passes straight through so its own file calls are
    // never held. The compare-exchange records only the first worker, and then the worker waits at
    // atWork.
    static void reached()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            return;
        WorkerHold &hold = instance();
        QThread *none = nullptr;
        hold.worker.compare_exchange_strong(none, QThread::currentThread());
        hold.atWork.pass();
    }
    // Has the FileCalls hook signature. It holds the calling thread and then returns 0, which lets
    // the call go ahead with no injected error.
    static int atFileCall(FileCalls::Call, int, const char *)
    {
        reached();
        return 0;
    }

    // Holds the worker as it reaches its work: the gates are shut.
    void hold()
    {
        // Clears any worker recorded by an earlier test and shuts both gates before installing the
        // hooks. Otherwise the first worker to reach a hook could run straight through.
        worker = nullptr;
        atWork.close();
        atEnd.close();
        FileCalls::setHook(&WorkerHold::atFileCall);
        TestModelFile::rebuilding = &WorkerHold::reached;
    }
    // Holds the worker once it has ended its work and posted its end, until
    // this thread runs events meanwhile.
    void holdAtItsEnd()
    {
        // The direct connection runs the slot in the worker itself as it finishes, so the worker
        // waits at atEnd. The worker must already be recorded, since its thread object is the
        // sender.
        QObject::connect(
            worker.load(), &QThread::finished, worker.load(), [this] { atEnd.pass(); },
            Qt::DirectConnection);
    }
    void letGo()
    {
        // The hooks are removed before the gates open, so a worker that is released does not stop
        // again at its next file call. Opening both gates frees any thread already waiting.
        FileCalls::setHook(nullptr);
        TestModelFile::rebuilding = nullptr;
        atWork.open();
        atEnd.open();
    }
};

// Opens a gate once the object it watches is sent a posted call.
class PostedCallOpens : public QObject
{
public:
    // Keeps a reference to the gate, which must outlive this filter.
    explicit PostedCallOpens(Gate &gate)
        : m_gate(gate)
    {
    }

protected:
    // A queued slot call reaches its object as QEvent::MetaCall. Returning false lets that call
    // run after the gate opens.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            m_gate.open();
        return false;
    }

private:
    Gate &m_gate;
};

} // namespace

class TestCore : public QObject
{
    Q_OBJECT

private slots:
    // Registers the test model before any test slot searches or builds a device.
    void initTestCase() { TestModel::registerModel(); }

    // ---------------------------------------------------------- search

    void searchReportsProgressAndListsOnlyTheMaker()
    {
        // Four instruments. The third gets the maker name in another case and must be left out, so
        // the maker is compared exactly. Progress counts every port: 100 / 4 = 25 per port, giving
        // 25, 50, 75 and 100.
        Rig rig(4);
        rig.instrument(2).setIdentity("Valtrix", TestModel::ProductName, "7", "1");
        QSignalSpy progress(rig.core.get(), &Core::findingDevices);
        QSignalSpy lists(rig.core.get(), &Core::devListUpdate);
        QSignalSpy finished(rig.core.get(), &Core::findDeviceFinished);
        rig.search();
        QList<double> values;
        for (const QList<QVariant> &arguments : progress)
            values.append(arguments.at(0).toDouble());
        QCOMPARE(values, (QList<double>{25.0, 50.0, 75.0, 100.0}));
        // Two device-list updates per search; searchWithoutPorts sees the same two with no port at
        // all.
        QCOMPARE(lists.count(), 2);
        QCOMPARE(finished.count(), 1);
        QStringList serials;
        for (Device *device : rig.devices())
            serials.append(device->sn());
        // Serials 1000, 1001 and 1003: the third instrument, serial 1002 by the rig's numbering,
        // is left out.
        QCOMPARE(serials, (QStringList{"1000", "1001", "1003"}));
    }

    // A port that talks on and on (a console, a GPS receiver) holds no
    // instrument: the search leaves it after the echo-off and goes on.
    void searchLeavesAPortThatNeverFallsSilent()
    {
        Rig rig(2);
        // An empty prefix with occurrence 0 scripts silence for every command on this port.
        rig.instrument(0).scriptFault("", SimulatedInstrument::Fault::Silence, 0);
        rig.instrument(0).startChatter("$GPGGA,123519,4807.038,N\r\n", 100);
        QSignalSpy finished(rig.core.get(), &Core::findDeviceFinished);
        rig.search();
        QCOMPARE(finished.count(), 1);
        // Only the echo-off was sent to the chattering port, so the identity was never asked.
        QCOMPARE(rig.instrument(0).commands(), QList<QByteArray>{"ATE0"});
        QCOMPARE(rig.devices().size(), 1);
        QCOMPARE(rig.devices().first()->sn(), QString("1001"));
        // The device found keeps the interface's default reply limit.
        QCOMPARE(rig.devices().first()->interface()->replyLimit(), Interface::DefaultReplyLimitMs);
    }

    void searchWithoutPorts()
    {
        // With no port, no progress is reported at all, yet the list still updates twice and the
        // search still finishes.
        Rig rig(0);
        QSignalSpy progress(rig.core.get(), &Core::findingDevices);
        QSignalSpy lists(rig.core.get(), &Core::devListUpdate);
        QSignalSpy finished(rig.core.get(), &Core::findDeviceFinished);
        rig.search();
        QCOMPARE(progress.count(), 0);
        QCOMPARE(lists.count(), 2);
        QCOMPARE(finished.count(), 1);
        QVERIFY(rig.devices().isEmpty());
        QCOMPARE(rig.core->devName(), QString(""));
    }

    // A search that finds no instrument names the ports it could not open
    // and why; one that finds an instrument says nothing of them.
    void searchNamesAPortInUse()
    {
        // A second QSerialPort holding instrument 0's port makes it busy. While instrument 1 is
        // still found, nothing is said about the held port.
        Rig rig(2);
        const QString port = rig.instrument(0).portPath();
        QSerialPort holder(port);
        QVERIFY(holder.open(QIODevice::ReadWrite));
        QSignalSpy unopened(rig.core.get(), &Core::portsNotOpened);
        rig.search();
        QCOMPARE(rig.devices().size(), 1);
        QCOMPARE(unopened.count(), 0);

        // Silencing instrument 1 makes the search find nothing, so the single message naming the
        // held port appears.
        rig.instrument(1).scriptFault("", SimulatedInstrument::Fault::Silence, 0);
        QSignalSpy finished(rig.core.get(), &Core::findDeviceFinished);
        rig.search();
        QVERIFY(rig.devices().isEmpty());
        QCOMPARE(unopened.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(unopened.first().first().toString(),
                 "These serial ports could not be opened:\n" + port +
                     ": in use by another program. Close that program and search again.");

        // Once the holder closes, the port opens again and a device is found, and the message
        // count stays at one.
        holder.close();
        rig.search();
        QCOMPARE(rig.devices().size(), 1);
        QCOMPARE(unopened.count(), 1);
    }

    void searchNamesAPortThisUserMayNotOpen()
    {
        // Root opens the port whatever its mode, so the refusal could not happen.
        if (geteuid() == 0)
            QSKIP("root opens every port");
        Rig rig;
        const QString port = rig.instrument().portPath();
        // Empty permissions make opening the pseudo-terminal fail with permission denied for this
        // user.
        QVERIFY(QFile::setPermissions(port, QFileDevice::Permissions()));
        QSignalSpy unopened(rig.core.get(), &Core::portsNotOpened);
        rig.search();
        // Owner read-write is restored right after the search, before any check can end the test,
        // so the rig can still use and close the port.
        QFile::setPermissions(port, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(rig.devices().isEmpty());
        QCOMPARE(unopened.count(), 1);
        const QString message = unopened.first().first().toString();
        QVERIFY2(message.contains(port + ": permission denied. This user may not use the serial "
                                         "ports: on Linux that takes membership of the group"),
                 qPrintable(message));
    }

    // What the user reads about each port, and how a failure is told apart:
    // QSerialPort reports both a port the user may not open and one another
    // program holds as a permission error.
    void unopenedPortMessages_data()
    {
        // Columns give the QSerialPort error, whether this user could open the port, the group
        // that owns it, and the line expected for it.
        QTest::addColumn<QSerialPort::SerialPortError>("error");
        QTest::addColumn<bool>("userMayOpen");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("line");
        QTest::newRow("permission denied, group named")
            << QSerialPort::PermissionError << false << "dialout"
            << "/dev/ttyUSB0: permission denied. This user may not use the serial ports: on "
               "Linux that takes membership of the group that owns them, here \"dialout\". Add "
               "the user to that group, log in again and search again.";
        // A port owned by root's group has no useful group to name, so the message only suggests
        // one.
        QTest::newRow("permission denied, root's group")
            << QSerialPort::PermissionError << false << "root"
            << "/dev/ttyUSB0: permission denied. This user may not use the serial ports: on "
               "Linux that takes membership of the group that owns them, such as \"dialout\". "
               "Add the user to that group, log in again and search again.";
        // The same PermissionError, when the user may open the port, reads as another program
        // holding it.
        QTest::newRow("in use") << QSerialPort::PermissionError << true << "dialout"
                                << "/dev/ttyUSB0: in use by another program. Close that program "
                                   "and search again.";
        // Any other error reports the system text, passed as the last constructor argument.
        QTest::newRow("another reason") << QSerialPort::ResourceError << true << "dialout"
                                        << "/dev/ttyUSB0: Input/output error.";
    }

    void unopenedPortMessages()
    {
        QFETCH(QSerialPort::SerialPortError, error);
        QFETCH(bool, userMayOpen);
        QFETCH(QString, group);
        QFETCH(QString, line);
        // reasonOf turns the QSerialPort error and the user's access into a Reason. message() puts
        // one line per failure, in the order given, under a single heading.
        const PortOpenFailure failure("/dev/ttyUSB0", PortOpenFailure::reasonOf(error, userMayOpen),
                                      group, "Input/output error");
        const PortOpenFailure other("/dev/ttyS4", PortOpenFailure::Reason::InUse);
        QCOMPARE(PortOpenFailure::message({failure, other}),
                 "These serial ports could not be opened:\n" + line +
                     "\n/dev/ttyS4: in use by another program. Close that program and search "
                     "again.");
        // No failures give an empty message, so nothing is shown.
        QCOMPARE(PortOpenFailure::message({}), QString());
        // No such port, or no failure: nothing to tell.
        QVERIFY(!PortOpenFailure::of("/dev/valtrix-no-such-port", error, "x"));
        // NoError is no failure, even for a port that exists.
        QVERIFY(!PortOpenFailure::of("/dev/null", QSerialPort::NoError, QString()));
    }

    // An instrument that answers 0.8 s late, after the link gave up on it,
    // sends that reply while the next search asks who it is: the search
    // still finds it, with its own identity, and its runs list as before.
    void searchAfterALateReplyFindsTheInstrument_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<std::function<int(Core &)>>("operation");
        // Three commands whose replies have different shapes, so that a late reply of each shape
        // is met by the next search.
        QTest::newRow("clock, answered by a final line alone")
            << QByteArray("AT+CCLK=") << std::function<int(Core &)>(&Core::setTimeNow);
        QTest::newRow("run list, answered by information lines")
            << QByteArray("AT+VFXPLST") << std::function<int(Core &)>(&Core::findExperiments);
        QTest::newRow("configuration, answered by an information line")
            << QByteArray("AT+VFTSTCFG?")
            << std::function<int(Core &)>(&Core::acquireConfiguration);
    }

    void searchAfterALateReplyFindsTheInstrument()
    {
        QFETCH(QByteArray, command);
        QFETCH(std::function<int(Core &)>, operation);
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        // Back to the interface's default idle timeout, so the 800 ms late reply arrives after the
        // link gave up rather than being waited for.
        rig.core->currentDevice()->interface()->setIdleTimeout(Interface::DefaultIdleTimeoutMs);
        rig.instrument().setLateReply(800);
        // Occurrence is left at its default here.
        rig.instrument().scriptFault(command, SimulatedInstrument::Fault::Late);
        // Only failure matters here, whatever the code.
        QVERIFY(operation(*rig.core) != 0);
        // This search probes the port while the late reply is still due.
        rig.search();
        QCOMPARE(rig.devices().size(), 1);
        // Each identity field must be the instrument's own: none may come from the stale reply.
        QCOMPARE(rig.devices().first()->manufactoryName(), QString("valtrix"));
        QCOMPARE(rig.devices().first()->productName(), QString(TestModel::ProductName));
        QCOMPARE(rig.devices().first()->sn(), QString("1000"));
        QCOMPARE(rig.devices().first()->firmware(), QString("2.1"));
        QCOMPARE(rig.core->createDevice(0), 0);
        // Listing runs afterwards must still work, giving the two runs added.
        QCOMPARE(rig.core->findExperiments(), 0);
        QCOMPARE(rig.experimentCount(), 2);
    }

    // ------------------------------------------------------- selection

    void createDeviceOnAPortLostSinceTheSearch()
    {
        // Two instruments found, then instrument 0's link is dropped, with 50 ms before selecting
        // it.
        Rig rig(2);
        rig.search();
        QCOMPARE(rig.devices().size(), 2);
        rig.instrument(0).dropLink();
        QTest::qWait(50);
        QSignalSpy lists(rig.core.get(), &Core::devListUpdate);
        QSignalSpy lost(rig.core.get(), &Core::deviceDisconnected);
        // Selecting the lost device returns -3, reports the loss once and updates the list once
        // with that device removed.
        QCOMPARE(rig.core->createDevice(0), -3);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lists.count(), 1);
        QCOMPARE(rig.devices().size(), 1);
        QCOMPARE(rig.devices().first()->sn(), QString("1001"));
        // The list has shifted, so index 0 is now serial 1001 and selecting it succeeds.
        QCOMPARE(rig.core->createDevice(0), 0);
        QCOMPARE(rig.core->devName(), QString(TestModel::ProductName));
        QCOMPARE(rig.core->device().toJsonObject().value("SN").toString(), QString("1001"));
    }

    void createDeviceOfAnUnknownModel()
    {
        // The search lists an instrument of an unknown product, but selecting it returns -1 and
        // emits unsupportedDevice.
        Rig rig(1, "NO SUCH MODEL");
        rig.search();
        QSignalSpy unsupported(rig.core.get(), &Core::unsupportedDevice);
        QCOMPARE(rig.core->createDevice(0), -1);
        QCOMPARE(unsupported.count(), 1);
        QCOMPARE(rig.core->devName(), QString(""));
        // An index past the list is also refused with -1.
        QCOMPARE(rig.core->createDevice(5), -1);
    }

    void slotsWithoutADeviceRefuse()
    {
        // On a fresh Core with no device selected, every device slot returns -1.
        Core core;
        QCOMPARE(core.setTimeNow(), -1);
        QCOMPARE(core.findExperiments(), -1);
        QCOMPARE(core.createExperiment("[0]"), -1);
        QCOMPARE(core.acquireConfiguration(), -1);
        QCOMPARE(core.acquireScheduleList(), -1);
        QCOMPARE(core.sndConfiguration("{\"level\": 1}"), -1);
        QCOMPARE(core.sndCalibration("{}"), -1);
        QCOMPARE(core.sndScheduleList("{}"), -1);
        QCOMPARE(core.eraseMemory(), -1);
        QCOMPARE(core.saveExperimentToFile("/tmp/x"), -1);
        QCOMPARE(core.generateReport("{}"), -1);
        // The refresh and navigation slots return nothing; with no device or run they must only do
        // nothing.
        core.refreshWorkingHours("{\"workingHours\": \"08:00\"}");
        core.refreshPartialResults("[]");
        core.refreshGeneralData("{}");
        core.nextExp();
        core.prevExp();
        QVERIFY(core.expCompList().value<QList<QObject *>>().isEmpty());
        QCOMPARE(core.devName(), QString(""));
    }

    void clockAndErase()
    {
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->setTimeNow(), 0);
        // The instrument's stored clock text begins with a quote, so setTimeNow sent a quoted
        // date-time.
        QVERIFY(rig.instrument().clockText().startsWith('"'));

        // A busy reply to the erase returns -2 and leaves both runs listed.
        rig.instrument().scriptFault("AT+VFERSMM", SimulatedInstrument::Fault::Busy);
        QSignalSpy started(rig.core.get(), &Core::eraseStarted);
        QCOMPARE(rig.core->eraseMemory(), -2);
        QCOMPARE(rig.experimentCount(), 2);
        QSignalSpy lists(rig.core.get(), &Core::experimentListUpdate);
        QCOMPARE(rig.core->eraseMemory(), 0);
        // eraseStarted came for both attempts, the refused one included, but the list updated only
        // once and is now empty.
        QCOMPARE(started.count(), 2);
        QCOMPARE(lists.count(), 1);
        QCOMPARE(rig.experimentCount(), 0);
    }

    void refusedRunListLeavesNoStaleEntries()
    {
        // A busy reply to the run list returns -2 and emits deviceBusy once. It also clears the
        // three entries read before, so createExperiment finds nothing to download and returns -1.
        Rig rig;
        rig.addRuns(3);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.experimentCount(), 3);
        QSignalSpy busy(rig.core.get(), &Core::deviceBusy);
        rig.instrument().scriptFault("AT+VFXPLST", SimulatedInstrument::Fault::Busy);
        QCOMPARE(rig.core->findExperiments(), -2);
        QCOMPARE(busy.count(), 1);
        QCOMPARE(rig.experimentCount(), 0);
        QCOMPARE(rig.core->createExperiment("[0]"), -1);
        // The next listing restores the three runs and marks the list as read.
        QCOMPARE(rig.core->findExperiments(), 0);
        QCOMPARE(rig.experimentCount(), 3);
        QVERIFY(rig.core->experimentListRead());
    }

    // A run list that could not be read is reported, never shown as an
    // empty memory.
    void unreadableRunListIsAFailure_data()
    {
        QTest::addColumn<SimulatedInstrument::Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("ERROR") << SimulatedInstrument::Fault::Error << QByteArray();
        QTest::newRow("silence") << SimulatedInstrument::Fault::Silence << QByteArray();
        QTest::newRow("cut short") << SimulatedInstrument::Fault::Truncate << QByteArray();
        // Run 1 lists a size of -5, and the whole list is refused instead of keeping run 0.
        QTest::newRow("negative size")
            << SimulatedInstrument::Fault::Reply
            << QByteArray("\r\n+VFXPLST: 0,12,run0\r\n\r\n+VFXPLST: 1,-5,run1\r\n\r\nOK\r\n");
    }

    void unreadableRunListIsAFailure()
    {
        QFETCH(SimulatedInstrument::Fault, fault);
        QFETCH(QByteArray, reply);
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        rig.instrument().scriptFault("AT+VFXPLST", fault, 1, reply);
        QSignalSpy busy(rig.core.get(), &Core::deviceBusy);
        // Unlike busy, these failures return -1 without deviceBusy, and the device stays selected.
        // The list stays empty and experimentListRead is false.
        QCOMPARE(rig.core->findExperiments(), -1);
        QCOMPARE(rig.experimentCount(), 0);
        QVERIFY(!rig.core->experimentListRead());
        QCOMPARE(busy.count(), 0);
        QVERIFY(rig.core->currentDevice());
        // The memory erased, the list is known to be empty.
        QCOMPARE(rig.core->eraseMemory(), 0);
        QVERIFY(rig.core->experimentListRead());
    }

    // -------------------------------------------------------- download

    void downloadBuildsTheChainAndMovesThroughIt()
    {
        // Three runs of 25 records. Progress is reported four times per run, 3 × 4 = 12 reports,
        // ending at 100. experimentUpdated gives -2 once for the chain of three.
        Rig rig;
        rig.addRuns(3, 25);
        QVERIFY2(rig.open(), rig.failure.constData());
        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        QSignalSpy results(rig.core.get(), &Core::resultsUpdated);
        QSignalSpy records(rig.core.get(), &Core::dataRegisterListUpdate);
        QSignalSpy progress(rig.core.get(), &Core::progressBarUpdated);
        QCOMPARE(rig.core->createExperiment("[0, 1, 2]"), 0);
        QCOMPARE(intArguments(updated), QList<int>{-2});
        QCOMPARE(rig.chainLength(), 3);
        QCOMPARE(progress.count(), 3 * 4);
        QCOMPARE(progress.last().at(0).toDouble(), 100.0);
        // The head is run0 with all 25 log entries and the stop reason the test model gives.
        const QJsonObject head = QJsonDocument::fromJson(rig.core->experiment().toUtf8()).object();
        QCOMPARE(head.value("name").toString(), QString("run0"));
        QCOMPARE(head.value("logList").toArray().size(), 25);
        QCOMPARE(head.value("results").toObject().value("stopReason").toString(), QString("USER"));

        // Three nextExp calls on a chain of three leave run 2 current, with resultsUpdated giving
        // 0 then -1 and two record-list updates. prevExp then adds another 0.
        records.clear();
        rig.core->nextExp();
        rig.core->nextExp();
        rig.core->nextExp();
        QCOMPARE(intArguments(results), (QList<int>{0, -1}));
        QCOMPARE(records.count(), 2);
        QCOMPARE(rig.core->currentExperiment()->index(), 2);
        rig.core->prevExp();
        QCOMPARE(intArguments(results), (QList<int>{0, -1, 0}));

        // Downloading one run replaces the chain. experimentUpdated gives -3 this time, and the
        // chain holds only run 2.
        QCOMPARE(rig.core->createExperiment("[2]"), 0);
        QCOMPARE(updated.last().at(0).toInt(), -3);
        QCOMPARE(rig.chainLength(), 1);
        QCOMPARE(rig.core->currentExperiment()->index(), 2);
    }

    // The pages read the current run without its samples, and its samples
    // through core.samples, which always shows the current run and lets go
    // of runs before they are deleted.
    void samplesFollowTheCurrentRun()
    {
        Rig rig;
        rig.addRuns(2, 30);
        QVERIFY2(rig.open(), rig.failure.constData());
        QObject *samples = rig.core->samples();
        // The samples object exposes the run it shows as runId and the number of its samples as
        // count.
        const auto shownRun = [samples] { return samples->property("runId").toInt(); };
        const auto shownCount = [samples] { return samples->property("count").toInt(); };
        QCOMPARE(shownCount(), 0);

        QCOMPARE(rig.core->createExperiment("[0, 1]"), 0);
        QCOMPARE(shownCount(), 30);
        // The summary equals the whole run once the whole run's logList is emptied, so the two
        // differ only in the samples.
        QJsonObject whole = QJsonDocument::fromJson(rig.core->experiment().toUtf8()).object();
        const QJsonObject summary =
            QJsonDocument::fromJson(rig.core->experimentSummary().toUtf8()).object();
        QCOMPARE(whole.value("logList").toArray().size(), 30);
        QCOMPARE(summary.value("logList").toArray().size(), 0);
        whole.insert("logList", QJsonArray());
        QCOMPARE(summary, whole);
        // experiment() is compact JSON, with no newline.
        QVERIFY(!rig.core->experiment().contains('\n'));

        int run = shownRun();
        // Refreshing working hours or general data leaves the same run shown.
        rig.core->refreshWorkingHours("{\"workingHours\": \"07:30\"}");
        rig.core->refreshGeneralData("{\"datatype\": \"x\"}");
        QCOMPARE(shownRun(), run);
        rig.core->nextExp();
        QVERIFY(shownRun() != run);
        run = shownRun();
        // Back to the head with the exposure components.
        rig.core->refreshPartialResults("[]");
        QVERIFY(shownRun() != run);

        // A file that fails and a lost link leave nothing shown.
        QTemporaryDir dir;
        // A file that is not a data file empties the samples and leaves the summary as an empty
        // object.
        const QString path = dir.filePath("bad.tsm");
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a data file");
        bad.close();
        rig.core->parseFile(path);
        QCOMPARE(shownCount(), 0);
        QCOMPARE(rig.core->experimentSummary(), QString("{}"));
        // A new search drops the selected device, so it is selected and its runs listed again
        // before the next download.
        rig.search();
        QCOMPARE(rig.core->createDevice(0), 0);
        QCOMPARE(rig.core->findExperiments(), 0);
        QCOMPARE(rig.core->createExperiment("[1]"), 0);
        QCOMPARE(shownCount(), 30);
        // A link dropped during the record read returns -3 and leaves no samples shown.
        rig.instrument().scriptFault("AT+VFRDXP", SimulatedInstrument::Fault::DropLink);
        QCOMPARE(rig.core->createExperiment("[0]"), -3);
        QCOMPARE(shownCount(), 0);
    }

    void failedRunKeepsTheRunsBeforeIt_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<SimulatedInstrument::Fault>("fault");
        // Each row names the command prefix that fails in run 1 and how it fails; run 0 downloads
        // normally before it.
        QTest::newRow("records refused")
            << QByteArray("AT+VFRDXP=1,") << SimulatedInstrument::Fault::Error;
        QTest::newRow("records unreadable")
            << QByteArray("AT+VFRDXP=1,") << SimulatedInstrument::Fault::Garble;
        QTest::newRow("header refused")
            << QByteArray("AT+VFXPHDR=1,1") << SimulatedInstrument::Fault::Error;
        QTest::newRow("records busy")
            << QByteArray("AT+VFRDXP=1,") << SimulatedInstrument::Fault::Busy;
    }

    // The runs downloaded before the failing one stay, and the pages are told
    // so that the user sees them; a busy instrument is announced.
    void failedRunKeepsTheRunsBeforeIt()
    {
        // Run 1 fails after run 0 arrived.
        QFETCH(QByteArray, prefix);
        QFETCH(SimulatedInstrument::Fault, fault);
        Rig rig;
        rig.addRuns(3);
        QVERIFY2(rig.open(), rig.failure.constData());
        rig.instrument().scriptFault(prefix, fault);
        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        QSignalSpy components(rig.core.get(), &Core::expCompListUpdate);
        QSignalSpy busy(rig.core.get(), &Core::deviceBusy);
        const bool isBusy = fault == SimulatedInstrument::Fault::Busy;
        // A busy failure returns -2 with one deviceBusy; the others return -1 without it.
        QCOMPARE(rig.core->createExperiment("[0, 1, 2]"), isBusy ? -2 : -1);
        QCOMPARE(busy.count(), isBusy ? 1 : 0);
        // Run 0 stays as a one-run chain, current and announced with -3 and one component-list
        // update.
        QCOMPARE(intArguments(updated), QList<int>{-3});
        QCOMPARE(components.count(), 1);
        QCOMPARE(rig.chainLength(), 1);
        QCOMPARE(rig.core->currentExperiment()->index(), 0);
        // A selection that is not a JSON array is refused with -1 and leaves the chain as it is.
        QCOMPARE(rig.core->createExperiment("{\"not\": \"an array\"}"), -1);
        QCOMPARE(rig.chainLength(), 1);
    }

    void downloadWithoutARunKeepsTheChainShown_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<SimulatedInstrument::Fault>("fault");
        QTest::addColumn<int>("result");
        // The row names say which block fails: the prefix picks the first block or a later one by
        // its position.
        QTest::newRow("first block refused")
            << QByteArray("AT+VFRDXP=1,1,") << SimulatedInstrument::Fault::Error << -1;
        QTest::newRow("last block refused")
            << QByteArray("AT+VFRDXP=1,21,") << SimulatedInstrument::Fault::Error << -1;
        QTest::newRow("records busy")
            << QByteArray("AT+VFRDXP=1,") << SimulatedInstrument::Fault::Busy << -2;
        QTest::newRow("header refused")
            << QByteArray("AT+VFXPHDR=1,1") << SimulatedInstrument::Fault::Error << -1;
        // No prefix means no fault is scripted; the test stops the download itself instead.
        QTest::newRow("stopped") << QByteArray() << SimulatedInstrument::Fault::Error << -1;
    }

    // The chain shown (a file, an earlier download) stays whole, samples and
    // all, until a run has arrived to replace it: a download that brings
    // none, failed or stopped, leaves it shown and tells no page of a new one.
    void downloadWithoutARunKeepsTheChainShown()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(SimulatedInstrument::Fault, fault);
        QFETCH(int, result);
        Rig rig;
        rig.addRuns(2, 30);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        Experiment *shown = rig.core->currentExperiment();
        const QString before = rig.core->experiment();
        const QVariant shownSamples = rig.core->samples()->property("runId");
        QVERIFY(before.contains("run0"));
        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        QMetaObject::Connection stop;
        if (prefix.isEmpty()) {
            // The user asks to stop once the first block has arrived.
            stop = connect(rig.core.get(), &Core::progressBarUpdated, rig.core.get(),
                           [&rig](double progress) {
                               if (progress > 0)
                                   rig.core->stopDownload();
                           });
        } else {
            rig.instrument().scriptFault(prefix, fault);
        }
        QCOMPARE(rig.core->createExperiment("[1]"), result);
        // When no stop was connected, disconnecting the default Connection does nothing.
        disconnect(stop);
        // No update, the same current run, the same JSON text and the same sample run: nothing of
        // the shown chain changed.
        QCOMPARE(updated.count(), 0);
        QCOMPARE(rig.core->currentExperiment(), shown);
        QCOMPARE(rig.core->experiment(), before);
        QCOMPARE(rig.core->samples()->property("runId"), shownSamples);

        // The next download replaces it, a stop asked before it
        // notwithstanding.
        QCOMPARE(rig.core->createExperiment("[1]"), 0);
        QCOMPARE(updated.count(), 1);
        QVERIFY(rig.core->experiment().contains("run1"));
        QCOMPARE(rig.chainLength(), 1);
    }

    // A link lost in the middle of a download drops every piece of device
    // state; no slot may reach the deleted link afterwards.
    void linkLostDuringDownload()
    {
        Rig rig;
        rig.addRuns(2, 30);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        // Occurrence 2 drops the link at the second matching record request, part way through run
        // 1.
        rig.instrument().scriptFault("AT+VFRDXP=", SimulatedInstrument::Fault::DropLink, 2);
        QSignalSpy lost(rig.core.get(), &Core::deviceDisconnected);
        QSignalSpy lists(rig.core.get(), &Core::devListUpdate);
        QSignalSpy runs(rig.core.get(), &Core::experimentListUpdate);
        QCOMPARE(rig.core->createExperiment("[1]"), -3);
        // One loss brings one deviceDisconnected, one device-list update and one run-list update,
        // and leaves no current run or device and empty lists.
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lists.count(), 1);
        QCOMPARE(runs.count(), 1);
        QVERIFY(!rig.core->currentExperiment());
        QVERIFY(!rig.core->currentDevice());
        QVERIFY(rig.devices().isEmpty());
        QCOMPARE(rig.experimentCount(), 0);

        // Every device slot now returns -3. createDevice returns -1 because the device list is
        // empty, and save and report return -1 because no run is open.
        QCOMPARE(rig.core->setTimeNow(), -3);
        QCOMPARE(rig.core->findExperiments(), -3);
        QCOMPARE(rig.core->createExperiment("[0]"), -3);
        QCOMPARE(rig.core->acquireConfiguration(), -3);
        QCOMPARE(rig.core->acquireScheduleList(), -3);
        QCOMPARE(rig.core->sndConfiguration("{\"level\": 3}"), -3);
        QCOMPARE(rig.core->sndCalibration("{\"certification\": \"X\"}"), -3);
        QCOMPARE(rig.core->sndScheduleList("{\"scheduleList\": []}"), -3);
        QCOMPARE(rig.core->eraseMemory(), -3);
        QCOMPARE(rig.core->createDevice(0), -1);
        QCOMPARE(rig.core->saveExperimentToFile("/tmp/valtrix-never"), -1);
        QCOMPARE(rig.core->generateReport("{}"), -1);
        // The refresh and navigation slots must do nothing, and no second loss is reported.
        rig.core->refreshWorkingHours("{\"workingHours\": \"08:00\"}");
        rig.core->refreshPartialResults("[]");
        rig.core->refreshGeneralData("{\"datatype\": \"x\"}");
        rig.core->nextExp();
        rig.core->prevExp();
        QCOMPARE(rig.core->devName(), QString(""));
        QCOMPARE(rig.core->experiment(), QString("{}"));
        QCOMPARE(lost.count(), 1);
    }

    void linkLostDuringTheClockWrite()
    {
        Rig rig;
        QVERIFY2(rig.open(), rig.failure.constData());
        rig.instrument().scriptFault("AT+CCLK=", SimulatedInstrument::Fault::DropLink);
        QSignalSpy lost(rig.core.get(), &Core::deviceDisconnected);
        // The loss is reported only once: a second setTimeNow returns -3 without a new
        // deviceDisconnected.
        QCOMPARE(rig.core->setTimeNow(), -3);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(rig.core->setTimeNow(), -3);
        QCOMPARE(lost.count(), 1);
    }

    // A wait for the instrument runs the event loop: a slot that QML calls
    // then must neither delete what the exchange in progress uses nor put a
    // second command on the line.
    void slotsCalledDuringAnExchangeAreRefused()
    {
        Rig rig;
        rig.addRuns(2, 25);
        QVERIFY2(rig.open(), rig.failure.constData());
        Core *core = rig.core.get();
        Device *device = core->currentDevice();
        QList<int> codes;
        // Calls the ten slots that return a code, then a search and a file read, from inside an
        // exchange already running.
        const auto reenter = [core, &codes] {
            codes << core->createDevice(0) << core->findExperiments()
                  << core->createExperiment("[1]") << core->setTimeNow() << core->eraseMemory()
                  << core->acquireConfiguration() << core->acquireScheduleList()
                  << core->sndConfiguration("{\"level\": 3}")
                  << core->sndCalibration("{\"certification\": \"X\"}")
                  << core->sndScheduleList("{\"scheduleList\": []}");
            core->findDevices();
            core->parseFile("/nonexistent/file.tst");
        };
        // Ten -2 codes, one for each slot that returns a code.
        const QList<int> refused = QVector<int>(10, -2).toList();
        QSignalSpy busy(core, &Core::deviceBusy);
        QSignalSpy lists(core, &Core::devListUpdate);

        // In the middle of a download, from its progress report.
        const QMetaObject::Connection once = connect(core, &Core::progressBarUpdated, core, [&] {
            // Disconnected before reentering, so only the first progress report triggers it.
            disconnect(once);
            reenter();
        });
        QCOMPARE(core->createExperiment("[0, 1]"), 0);
        QCOMPARE(codes, refused);
        // Twelve deviceBusy: the ten slots plus the search and the file read, which return
        // nothing.
        QCOMPARE(busy.count(), 12);
        // The refused search left the device list untouched.
        QCOMPARE(lists.count(), 0);
        QCOMPARE(core->currentDevice(), device);
        QCOMPARE(rig.chainLength(), 2);

        // Inside the wait for one reply.
        codes.clear();
        // A 20 ms answer delay keeps setTimeNow waiting in the event loop, so the zero-delay timer
        // fires inside that wait.
        rig.instrument().setAnswerDelay(20);
        QTimer::singleShot(0, core, reenter);
        QCOMPARE(core->setTimeNow(), 0);
        QCOMPARE(codes, refused);
        QCOMPARE(core->currentDevice(), device);
        QCOMPARE(rig.devices().size(), 1);
        QCOMPARE(rig.chainLength(), 2);
    }

    // A report reads the chain that a download appends to and that a lost
    // link deletes: while the instrument talks it is refused, as a second
    // report is, and the link lost afterwards leaves no report behind.
    void reportDuringADownloadIsRefused()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(2, 30);
        QVERIFY2(rig.open(), rig.failure.constData());
        Core *core = rig.core.get();
        const QString report = dir.filePath("report.pdf");
        const QString options = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", QUrl::fromLocalFile(report).toString()}})
                .toJson());
        QList<int> codes;
        // Once the first run is downloaded, while the second downloads.
        bool firstRunIn = false;
        QMetaObject::Connection during;
        // A progress report at 100 marks run 0 done. The next report, which comes from run 1,
        // makes both report calls once.
        during = connect(core, &Core::progressBarUpdated, core, [&](double progress) {
            if (!firstRunIn) {
                firstRunIn = progress >= 100;
                return;
            }
            disconnect(during);
            codes << core->startReport(options) << core->generateReport(options);
        });
        // Three blocks of records a run: the link goes in the second run.
        rig.instrument().scriptFault("AT+VFRDXP=", SimulatedInstrument::Fault::DropLink, 5);
        QSignalSpy finished(core, &Core::reportFinished);
        QCOMPARE(core->createExperiment("[0, 1]"), -3);
        // Both report slots return -2 while the download talks.
        QCOMPARE(codes, (QList<int>{-2, -2}));
        // The link lost afterwards leaves no report running and no current run.
        QVERIFY(!core->reportRunning());
        QVERIFY(!core->currentExperiment());
        // Events are run so that a report queued despite the refusal would finish here; none does,
        // and no file is written.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QVERIFY(!QFile::exists(report));
    }

    void newSearchDropsTheDeviceUsingAProbedLink()
    {
        Rig rig;
        QVERIFY2(rig.open(), rig.failure.constData());
        // A search while a device is selected drops that selection. setTimeNow returns -3 until
        // the device is selected again.
        rig.search();
        QVERIFY(!rig.core->currentDevice());
        QCOMPARE(rig.core->setTimeNow(), -3);
        QCOMPARE(rig.core->createDevice(0), 0);
        QCOMPARE(rig.core->setTimeNow(), 0);
    }

    // ------------------------------------------- configuration and calibration

    // The certificate is read with the configuration: a read that failed is
    // told, as the configuration's would be, and the record read before
    // stays; an instrument that holds no certificate (ERROR, or two empty
    // texts) is no failure, and the page shows none.
    void certificateReadFailureIsTold_data()
    {
        using Fault = SimulatedInstrument::Fault;
        // Faults are ints so that -1 can mean none is scripted.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("certificate");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("shown");
        // A comma inside the quoted text must not split it.
        const QByteArray whole = "\"LAB, 7\",\"21/10/29,14:20:02-12\"";
        // What the instrument was found with.
        const QString before = "CERT-0001";
        QTest::newRow("whole, a comma in its text") << -1 << whole << 0 << "LAB, 7";
        QTest::newRow("whole, a quote in its text")
            << -1 << QByteArray("\"CAL 12\" GAUGE\",\"21/10/29,14:20:02-12\"") << 0
            << "CAL 12\" GAUGE";
        // ERROR means no certificate is held: success, one calibrationUpdated and an empty
        // certification shown.
        QTest::newRow("ERROR: none held") << int(Fault::Error) << whole << 0 << "";
        QTest::newRow("two empty texts: none held") << -1 << QByteArray("\"\",\"\"") << 0 << "";
        // BUSY returns -2; silence, a bare OK and unusable replies return -3. Each keeps the
        // certificate read at connection and emits no calibrationUpdated.
        QTest::newRow("BUSY") << int(Fault::Busy) << whole << -2 << before;
        QTest::newRow("silence") << int(Fault::Silence) << whole << -3 << before;
        QTest::newRow("OK alone") << int(Fault::BareOk) << whole << -3 << before;
        QTest::newRow("cut inside its text") << -1 << QByteArray("\"LAB, 7") << -3 << before;
        QTest::newRow("a byte glued to its text")
            << -1 << QByteArray("\"LAB, 7\"x,\"21/10/29,14:20:02-12\"") << -3 << before;
    }

    void certificateReadFailureIsTold()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, certificate);
        QFETCH(int, result);
        QFETCH(QString, shown);
        Rig rig;
        QVERIFY2(rig.open(), rig.failure.constData());
        // Set after open(), so the certificate read at connection is the earlier one, and a
        // failure here must leave that one shown.
        rig.instrument().setCalibrationText(certificate);
        if (fault >= 0)
            rig.instrument().scriptFault("AT+VFCTF?", SimulatedInstrument::Fault(fault));
        QSignalSpy calibration(rig.core.get(), &Core::calibrationUpdated);
        QCOMPARE(rig.core->acquireConfiguration(), result);
        // calibrationUpdated comes only on success.
        QCOMPARE(calibration.count(), result == 0 ? 1 : 0);
        QCOMPARE(QJsonDocument::fromJson(rig.core->calib().toUtf8())
                     .object()
                     .value("certification")
                     .toString(),
                 shown);
    }

    // The certificate read when the instrument is found goes into every run
    // downloaded. One the instrument could not give (busy, silent, its reply
    // cut or its quote left open) is asked for again; one still unread is
    // saved as it stands, and the download's message says it could not be
    // read. An empty one, or ERROR, holds none: nothing to tell.
    void certificateAtConnection_data()
    {
        using Fault = SimulatedInstrument::Fault;
        QTest::addColumn<int>("fault");
        // occurrence picks which read gets the fault, with 0 meaning every read. reads counts the
        // AT+VFCTF? commands sent while opening.
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<QByteArray>("certificate");
        QTest::addColumn<int>("reads");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("told");
        const QByteArray whole = "\"LAB, 7\",\"21/10/29,14:20:02-12\"";
        QTest::newRow("whole") << -1 << 0 << whole << 1 << "LAB, 7" << false;
        // A fault on the first read only, so the second read gets the whole certificate.
        QTest::newRow("BUSY, then whole")
            << int(Fault::Busy) << 1 << whole << 2 << "LAB, 7" << false;
        QTest::newRow("silent, then whole")
            << int(Fault::Silence) << 1 << whole << 2 << "LAB, 7" << false;
        QTest::newRow("cut, then whole")
            << int(Fault::Truncate) << 1 << whole << 2 << "LAB, 7" << false;
        // A fault on every read gives three reads, after which the certificate stays unread and
        // the download tells so.
        QTest::newRow("BUSY") << int(Fault::Busy) << 0 << whole << 3 << "" << true;
        QTest::newRow("silent") << int(Fault::Silence) << 0 << whole << 3 << "" << true;
        QTest::newRow("cut") << int(Fault::Truncate) << 0 << whole << 3 << "" << true;
        // An unclosed quote counts as unread rather than absent, so it is asked for again like a
        // fault.
        QTest::newRow("a quote left open")
            << -1 << 0 << QByteArray("\"LAB, 7,21/10/29,14:20:02-12") << 3 << "" << true;
        // ERROR and an empty pair are read once: no certificate is held, and nothing is asked
        // again or told.
        QTest::newRow("ERROR: none held") << int(Fault::Error) << 0 << whole << 1 << "" << false;
        QTest::newRow("empty: none held") << -1 << 0 << QByteArray("\"\",\"\"") << 1 << "" << false;
    }

    void certificateAtConnection()
    {
        QFETCH(int, fault);
        QFETCH(int, occurrence);
        QFETCH(QByteArray, certificate);
        QFETCH(int, reads);
        QFETCH(QString, kept);
        QFETCH(bool, told);
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(1);
        // Set before open(), because the certificate is read during the connection.
        rig.instrument().setCalibrationText(certificate);
        if (fault >= 0)
            rig.instrument().scriptFault("AT+VFCTF?", SimulatedInstrument::Fault(fault),
                                         occurrence);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.instrument().commandsStartingWith("AT+VFCTF?").size(), reads);
        QSignalSpy shortfall(rig.core.get(), &Core::downloadShortfall);
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        // The shortfall message comes once with the run's download, and only when the certificate
        // stayed unread.
        QCOMPARE(shortfall.size(), told ? 1 : 0);
        if (told)
            QCOMPARE(shortfall.first().at(0).toString(),
                     QString("The instrument: the calibration certificate could not be read."));
        const QString path = dir.filePath("run");
        QCOMPARE(rig.core->saveExperimentToFile(path), 0);
        // The save appends the model's extension to the given path.
        QFile file(path + TestModel::Extension);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject saved;
        // decode checks the envelope and gives the JSON root; the certificate sits under
        // Info.Device.calibration.
        QCOMPARE(DataFileEnvelope::decode(file.readAll(), saved), DataFileEnvelope::Ok);
        QCOMPARE(saved.value("Info")
                     .toObject()
                     .value("Device")
                     .toObject()
                     .value("calibration")
                     .toObject()
                     .value("certification")
                     .toString(),
                 kept);
    }

    void configurationAndCalibration()
    {
        Rig rig;
        QVERIFY2(rig.open(), rig.failure.constData());
        QSignalSpy configuration(rig.core.get(), &Core::configurationUpdated);
        QSignalSpy calibration(rig.core.get(), &Core::calibrationUpdated);
        // A busy configuration query returns -2 and emits neither update: the certificate is not
        // read either.
        rig.instrument().scriptFault("AT+VFTSTCFG?", SimulatedInstrument::Fault::Busy);
        QCOMPARE(rig.core->acquireConfiguration(), -2);
        QCOMPARE(configuration.count(), 0);
        QCOMPARE(calibration.count(), 0);
        // On success the configuration and the certificate each update once.
        QCOMPARE(rig.core->acquireConfiguration(), 0);
        QCOMPARE(configuration.count(), 1);
        QCOMPARE(calibration.count(), 1);
        // 42 is the level the rig's handler starts with.
        QCOMPARE(QJsonDocument::fromJson(rig.core->configuration().toUtf8())
                     .object()
                     .value("level")
                     .toInt(),
                 42);
        QCOMPARE(QJsonDocument::fromJson(rig.core->calib().toUtf8())
                     .object()
                     .value("certification")
                     .toString(),
                 QString("CERT-0001"));

        QSignalSpy errors(rig.core.get(), &Core::configurationError);
        // Text that is not JSON is refused with -1 and one configurationError.
        QCOMPARE(rig.core->sndConfiguration("not json"), -1);
        QCOMPARE(errors.count(), 1);
        // Level 7 goes out as AT+VFTSTCFG=7.
        QCOMPARE(rig.core->sndConfiguration("{\"level\": 7}"), 0);
        QCOMPARE(rig.instrument().commandsStartingWith("AT+VFTSTCFG=").last(),
                 QByteArray("AT+VFTSTCFG=7"));

        // The certification is stored upper-cased: "abc" comes back as "ABC".
        QCOMPARE(rig.core->sndCalibration(
                     "{\"date\": \"2021-10-29T14:20:02\", \"certification\": \"abc\"}"),
                 0);
        QVERIFY(rig.instrument().calibrationText().startsWith("\"ABC\""));
        const int sent = rig.instrument().commandsStartingWith("AT+VFCTF=").size();
        // Invalid JSON sends no further AT+VFCTF= command and leaves the stored text.
        QCOMPARE(rig.core->sndCalibration("not json"), -1);
        QCOMPARE(rig.instrument().commandsStartingWith("AT+VFCTF=").size(), sent);
        QVERIFY(rig.instrument().calibrationText().startsWith("\"ABC\""));
        // The test model keeps no schedules.
        QCOMPARE(rig.core->acquireScheduleList(), -1);
        QCOMPARE(rig.core->sndScheduleList("[]"), -1);
    }

    // A certificate without text, or without a date the instrument can
    // hold, would replace the instrument's own: nothing is sent.
    void unusableCalibrationSendsNothing_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty object") << "{}";
        // Text and a date that parses are both needed.
        QTest::newRow("no text") << R"({"date": "2021-10-29T14:20:02"})";
        QTest::newRow("date that does not parse")
            << R"({"date": "29/10/2021", "certification": "LAB 7"})";
        // This offset cannot be held in the zone field, so it is refused before sending.
        QTest::newRow("offset the zone field cannot hold")
            << R"({"date": "2021-10-29T14:20:02+23:59", "certification": "LAB 7"})";
    }

    void unusableCalibrationSendsNothing()
    {
        QFETCH(QString, json);
        Rig rig;
        QVERIFY2(rig.open(), rig.failure.constData());
        const QByteArray before = rig.instrument().calibrationText();
        // Each row returns -1, sends no AT+VFCTF= command and leaves the instrument's text
        // unchanged.
        QCOMPARE(rig.core->sndCalibration(json), -1);
        QVERIFY(rig.instrument().commandsStartingWith("AT+VFCTF=").isEmpty());
        QCOMPARE(rig.instrument().calibrationText(), before);
    }

    // ------------------------------------------------------- schedules

    void scheduleRefusalsInTheirOrder()
    {
        // A Core without a device, since schedules are checked before anything is sent.
        Core core;
        QSignalSpy ok(&core, &Core::scheduleOk);
        QSignalSpy errors(&core, &Core::scheduleError);
        QSignalSpy lists(&core, &Core::scheduleListUpdate);

        // The first schedule is accepted with one scheduleOk and one list update.
        core.addSchedule(schedule(1, "08:00", "17:00"));
        QCOMPARE(ok.count(), 1);
        QCOMPARE(lists.count(), 1);
        // Nine hours is the most a schedule may last: 08:00 to 17:00 is 540 minutes and passes,
        // but 08:00 to 17:01 is 541 and is too long.
        core.addSchedule(schedule(2, "08:00", "17:01"));
        // 16:00 to 18:00 on day 1 overlaps the 08:00 to 17:00 already there, so it is not
        // available.
        core.addSchedule(schedule(1, "16:00", "18:00"));
        // Too long and overlapping: the duration is reported first.
        core.addSchedule(schedule(1, "07:00", "17:00"));
        // A pause is taken off the length: 08:00 to 18:00 less 12:00 to 13:00 is 600 - 60 = 540
        // minutes, accepted. Ending at 18:01 in the next call gives 541, which is refused.
        core.addSchedule(schedule(2, "08:00", "18:00", "S", "12:00", "13:00"));
        QCOMPARE(ok.count(), 2);
        core.addSchedule(schedule(3, "08:00", "18:01", "Long", "12:00", "13:00"));
        core.addSchedule(schedule(3, "09:00", "18:00", "Pause", "12:00", "13:00"));
        QCOMPARE(ok.count(), 3);
        // A double quote next to a comma in the label is refused.
        core.addSchedule(schedule(4, "08:00", "09:00", "Say \"hi\", Bob"));
        core.addSchedule(schedule(4, "08:00", "09:00", "line\nbreak"));
        // The euro sign is outside Latin-1 and refused, while the ñ in the next label is inside it
        // and accepted.
        core.addSchedule(schedule(4, "08:00", "09:00", QString::fromUtf8("\u20ac 5")));
        core.addSchedule(schedule(4, "08:00", "09:00", QString::fromUtf8("Mañana")));
        QCOMPARE(ok.count(), 4);
        // Days 5 to 10 bring the count to the limit of 10.
        for (int day = 5; day <= 10; ++day)
            core.addSchedule(schedule(day, "08:00", "09:00"));
        QCOMPARE(ok.count(), 10);
        // An eleventh is refused by count even though it is also too long.
        core.addSchedule(schedule(11, "08:00", "20:00"));

        QStringList messages;
        for (const QList<QVariant> &arguments : errors)
            messages.append(arguments.at(0).toString());
        const QString label = QStringLiteral(
            "The schedule label may hold only Latin-1 characters, no double quote next to a comma "
            "and no line break.");
        // The messages come in the order the calls failed: eight refusals for the twelve calls
        // outside the loop.
        QCOMPARE(messages,
                 (QStringList{"The experiment is too long.", "The schedule is not available.",
                              "The experiment is too long.", "The experiment is too long.", label,
                              label, label, "The dosimeter support up to 10 schedules."}));
        const auto list = core.virtualSchedulelist().value<QList<QObject *>>();
        QCOMPARE(list.size(), 10);
        // Index 2 is day 3's paused schedule, which keeps its pause time.
        QCOMPARE(qobject_cast<Schedule *>(list.at(2))->pauseTime(), QString("12:00"));

        lists.clear();
        // -1 and 10 are outside the ten indices and remove nothing, yet each of the three calls
        // emits a list update.
        core.removeSchedule(-1);
        core.removeSchedule(10);
        QCOMPARE(core.virtualSchedulelist().value<QList<QObject *>>().size(), 10);
        core.removeSchedule(0);
        QCOMPARE(lists.count(), 3);
        QCOMPARE(core.virtualSchedulelist().value<QList<QObject *>>().size(), 9);
        // Removing index 0, day 1's schedule, frees both a place and day 1's hours, so the same
        // schedule is accepted again.
        core.addSchedule(schedule(1, "08:00", "17:00"));
        QCOMPARE(ok.count(), 11);
    }

    // ------------------------------------------------------ data files

    void savedFileOpensToTheSameRuns()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 1]"), 0);
        rig.core->nextExp();
        const QString saved = rig.core->experiment();
        // Saved by file URL without an extension, so the model's extension is appended. Saving
        // again by plain path overwrites the same file, leaving only run.tsm.
        const QString url = QUrl::fromLocalFile(dir.filePath("run")).toString();
        QCOMPARE(rig.core->saveExperimentToFile(url), 0);
        const QString path = dir.filePath(QStringLiteral("run") + TestModel::Extension);
        QVERIFY(QFile::exists(path));
        QCOMPARE(rig.core->saveExperimentToFile(path), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"run.tsm"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds exactly one newline and none at its end: a Base64 JSON line, then 32
        // lowercase hexadecimal digits.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(QString(lines.at(1))).hasMatch());
        const QJsonObject root =
            QJsonDocument::fromJson(QByteArray::fromBase64(lines.at(0))).object();
        // Info.Sw carries the build revision, and Body holds the two runs.
        QCOMPARE(root.value("Info").toObject().value("Sw").toString(), Core::buildRevision());
        QCOMPARE(root.value("Body").toArray().size(), 2);

        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        QSignalSpy components(rig.core.get(), &Core::expCompListUpdate);
        QSignalSpy finished(rig.core.get(), &Core::fileReadFinished);
        // Reading it back by URL gives one -2 update, one component list and a chain of two. The
        // second run's JSON equals what was saved.
        rig.core->parseFile(url + TestModel::Extension);
        QCOMPARE(intArguments(updated), QList<int>{-2});
        QCOMPARE(components.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(rig.chainLength(), 2);
        rig.core->nextExp();
        QCOMPARE(rig.core->experiment(), saved);
        QCOMPARE(rig.core->devName(), QString(TestModel::ProductName));
    }

    // Saved and read on a worker: the same file and runs as the waiting
    // slots give, the chain held off meanwhile, and the failures told at the
    // end as before.
    void filesInTheBackground()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 1]"), 0);
        const QString saved = rig.core->experiment();
        const QString waited = dir.filePath("waited.tsm");
        QCOMPARE(rig.core->saveExperimentToFile(waited), 0);

        QSignalSpy done(rig.core.get(), &Core::fileSaved);
        const TestWait::Progress workers = TestWait::workersProgress();
        const QString background = dir.filePath("background.tsm");
        // A background save returns 0 at once. A second save and a download meanwhile both return
        // -2.
        QCOMPARE(rig.core->startSaveExperimentToFile(background), 0);
        QCOMPARE(rig.core->startSaveExperimentToFile(dir.filePath("second.tsm")), -2);
        QCOMPARE(rig.core->createExperiment("[0]"), -2);
        // The worker writes the current run: it stays current meanwhile.
        Experiment *head = rig.core->currentExperiment();
        QSignalSpy busy(rig.core.get(), &Core::deviceBusy);
        // nextExp and prevExp are each refused with deviceBusy, keeping the head current.
        rig.core->nextExp();
        rig.core->prevExp();
        QCOMPARE(rig.core->currentExperiment(), head);
        QCOMPARE(busy.count(), 2);
        WAIT_VERIFY_WHILE_MOVING(done.count() == 1, workers);
        QCOMPARE(intArguments(done), QList<int>{0});
        const auto content = [](const QString &path) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        };
        // The background file is byte for byte the one saved while waiting.
        QCOMPARE(content(background), content(waited));
        // The save kept its text's parts in the heap while it wrote them:
        // past it, a large buffer is mapped on its own again.
        QVERIFY(largeBufferIsMappedApart());

        QSignalSpy errors(rig.core.get(), &Core::writeError);
        // A missing directory still returns 0 at the start. The failure arrives later as
        // fileSaved(-1) with one writeError.
        QCOMPARE(rig.core->startSaveExperimentToFile(dir.filePath("no/such/dir/x.tsm")), 0);
        WAIT_VERIFY_WHILE_MOVING(done.count() == 2, workers);
        QCOMPARE(intArguments(done), (QList<int>{0, -1}));
        QCOMPARE(errors.count(), 1);

        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        QSignalSpy finished(rig.core.get(), &Core::fileReadFinished);
        QSignalSpy invalid(rig.core.get(), &Core::invalidFile);
        QVERIFY(!head->logs().isEmpty());
        // A guarded pointer to one of the head's samples shows when the old chain has gone.
        const QPointer<Log> earlierSample = head->logs().first();
        // Cleared so that the rebuild hook must record its thread afresh.
        TestModelFile::parsedOn = nullptr;
        QCOMPARE(rig.core->startParseFile(background), 0);
        // While the file is read, no run is current.
        QVERIFY(!rig.core->currentExperiment());
        // A second read during the first is refused with -2.
        QCOMPARE(rig.core->startParseFile(waited), -2);
        WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), workers);
        QCOMPARE(intArguments(updated), QList<int>{-2});
        QCOMPARE(rig.core->experiment(), saved);
        // Rebuilt on the worker, the runs are this thread's as if made here.
        QVERIFY(TestModelFile::parsedOn != QThread::currentThread());
        for (Experiment *run = rig.core->currentExperiment()->first(); run; run = run->next()) {
            QCOMPARE(run->thread(), QThread::currentThread());
            QCOMPARE(run->results()->thread(), QThread::currentThread());
            const QList<Log *> logs = run->logs();
            QVERIFY(!logs.isEmpty());
            for (const Log *log : logs)
                QCOMPARE(log->thread(), QThread::currentThread());
        }
        // The runs shown before go, their samples a slice at a time.
        WAIT_VERIFY(!earlierSample);
        // A missing file is refused at once with -1 and one invalidFile.
        QCOMPARE(rig.core->startParseFile(dir.filePath("missing.tsm")), -1);
        QCOMPARE(invalid.count(), 1);
    }

    // Runs that read, in a file whose header names another model: nothing
    // is shown, and the runs rebuilt in the background go.
    void fileOfAnotherModelShowsNothing()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(1);
        rig.open();
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        const QString path = dir.filePath("other.tsm");
        QCOMPARE(rig.core->saveExperimentToFile(path), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QJsonObject root;
        QCOMPARE(DataFileEnvelope::decode(file.readAll(), root), DataFileEnvelope::Ok);
        QJsonObject info = root.value("Info").toObject();
        QJsonObject device = info.value("Device").toObject();
        // Only the model name in the header changes. The root is re-encoded so the file stays a
        // well-formed envelope and only the model is wrong.
        device.insert("name", "NO SUCH MODEL");
        info.insert("Device", device);
        root.insert("Info", info);
        QVERIFY(file.resize(0));
        file.write(DataFileEnvelope::encode(QJsonDocument(root)));
        file.close();

        QSignalSpy invalid(rig.core.get(), &Core::invalidFile);
        QSignalSpy finished(rig.core.get(), &Core::fileReadFinished);
        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        TestModelFile::parsedOn = nullptr;
        QCOMPARE(rig.core->startParseFile(path), 0);
        WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), TestWait::workersProgress());
        // The runs were rebuilt, since the hook saw a thread, before the model was refused.
        QVERIFY(TestModelFile::parsedOn);
        QCOMPARE(invalid.count(), 1);
        QCOMPARE(updated.count(), 0);
        QVERIFY(!rig.core->currentExperiment());
        QVERIFY(!rig.core->currentDevice());
    }

    void tamperedFileLeavesNothing()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(1);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        const QString path = dir.filePath("t.tsm");
        QCOMPARE(rig.core->saveExperimentToFile(path), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray content = file.readAll();
        // One byte of the Base64 line is switched between 'A' and 'B', so the file must be refused
        // as altered.
        content[10] = content.at(10) == 'A' ? 'B' : 'A';
        file.seek(0);
        file.write(content);
        file.close();

        QSignalSpy started(rig.core.get(), &Core::fileReadStarted);
        QSignalSpy invalid(rig.core.get(), &Core::invalidFile);
        QSignalSpy finished(rig.core.get(), &Core::fileReadFinished);
        QSignalSpy updated(rig.core.get(), &Core::experimentUpdated);
        rig.core->parseFile(path);
        // Reading began and then ended with invalidFile and fileReadFinished, showing nothing and
        // leaving no device.
        QCOMPARE(started.count(), 1);
        QCOMPARE(invalid.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(updated.count(), 0);
        QVERIFY(!rig.core->currentExperiment());
        QVERIFY(!rig.core->currentDevice());

        // A missing file and an unknown extension are refused before reading starts:
        // fileReadStarted stays at one.
        rig.core->parseFile(dir.filePath("missing.tsm"));
        rig.core->parseFile(dir.filePath("t.unknown"));
        QCOMPARE(invalid.count(), 3);
        QCOMPARE(started.count(), 1);
    }

    // A chain no longer shown goes from its tail a slice at a time: a file
    // may list hundreds of thousands of runs, which all at once held the
    // window for seconds.
    void closedChainGoesASliceAtATime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("many.tsm");
        QList<QJsonObject> runs;
        // Ten thousand runs holding only their index, which is enough for the test model to
        // rebuild each.
        for (int i = 0; i < 10000; ++i)
            runs.append({{"index", i}});
        Device device;
        device.setProductName(TestModel::ProductName);
        QCOMPARE(VfFile::write(path, DataFileEnvelope::encode(DataFileEnvelope::document(
                                         "test", device.toJson(), runs))),
                 0);
        Core core;
        core.parseFile(path);
        const QPointer<Experiment> head = core.currentExperiment();
        QVERIFY(head);
        // The last of 10000 runs has position 10000, so positions count from 1.
        QCOMPARE(head->last()->position(), 10000);
        QCOMPARE(core.closeExperiment(), 0);
        QVERIFY(!core.currentExperiment());
        // The head still exists right after closeExperiment and is gone only after waiting.
        QVERIFY(head);
        WAIT_VERIFY(!head);
    }

    // The model a file is opened for, by its extension, as the scene asks
    // while the file is read: a path or a file URL, any case.
    void productOfAFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("product");
        QTest::newRow("path") << "/tmp/day.drv"
                              << "DRAVO 2";
        // A file URL with an escaped space works as a path does.
        QTest::newRow("file URL") << "file:///tmp/day%20two.ks4"
                                  << "KESTRUM 4";
        // Extensions are compared regardless of case.
        QTest::newRow("upper case") << "/tmp/DAY.KSM"
                                    << "KESTRUM 2";
        QTest::newRow("unknown extension") << "/tmp/day.txt"
                                           << "";
        // A name without a dot gives no product, even when it equals an extension.
        QTest::newRow("no extension") << "/tmp/drv"
                                      << "";
    }

    void productOfAFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, product);
        Core core;
        QCOMPARE(core.productOfFile(fileName), product);
    }

    // Only regular files of a size a data file can have are read: a FIFO
    // would block the reading for ever and a device may never end.
    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("FIFO") << "fifo"
                              << "x.qln";
        QTest::newRow("link to an endless device") << "device"
                                                   << "x.drv";
        QTest::newRow("larger than any run") << "huge"
                                             << "x.drv";
    }

    void specialFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (kind == "fifo") {
            // A named pipe, readable only owner-wise.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device") {
            // A symbolic link to /dev/zero: the name looks like a data file, but reading it never
            // ends.
            QVERIFY(QFile::link("/dev/zero", path));
        } else {
            // Sparse: no byte of it is on the disk.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte past VfFile::MaxSize, made by resize without writing any data.
            QVERIFY(file.resize(VfFile::MaxSize + 1));
        }
        Core core;
        QSignalSpy started(&core, &Core::fileReadStarted);
        QSignalSpy invalid(&core, &Core::invalidFile);
        core.parseFile(QUrl::fromLocalFile(path).toString());
        // Each one is refused with invalidFile before reading starts, and no device appears.
        QCOMPARE(invalid.count(), 1);
        QCOMPARE(started.count(), 0);
        QVERIFY(!core.currentDevice());
    }

    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(1, 40);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        QSignalSpy errors(rig.core.get(), &Core::openFileError);
        // A missing directory fails with -1 and an openFileError carrying the product name.
        QCOMPARE(rig.core->saveExperimentToFile(dir.filePath("no/such/dir/x.tsm")), -1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toString(), QString(TestModel::ProductName));

        // An old, small file; the new content cannot be written whole.
        const QString path = dir.filePath("keep.tsm");
        const QByteArray old("old content");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        QSignalSpy why(rig.core.get(), &Core::writeError);
        int code;
        {
            // The limit holds only inside this block, so the checks below run without it.
            const FileSizeLimit full(64);
            code = rig.core->saveExperimentToFile(path);
        }
        QCOMPARE(code, -1);
        QCOMPARE(errors.count(), 2);
        // The short write says why, never "Unknown error".
        QCOMPARE(why.count(), 1);
        // The message quotes the native path and then FileSizeLimit's reason.
        QCOMPARE(why.first().first().toString(),
                 QString("\"%1\" could not be written. %2")
                     .arg(QDir::toNativeSeparators(path), FileSizeLimit::reason()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old file is untouched, and no temporary file is left in the folder.
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.tsm"});
    }

    void refusedWritesSayWhy_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("runsLetGo");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        const QString working = "Other work is still under way (a file, a report or the "
                                "instrument): try again once it is done.";
        // Four ways to write, each refused in two ways. With no runs open the result is -1 and a
        // message of its own kind. While a background save runs the result is -2 and the shared
        // busy message.
        for (const char *write :
             {"save", "save in the background", "report", "report in the background"}) {
            const QString nothing = QByteArray(write).startsWith("save")
                                        ? "No runs are open: there is nothing to save."
                                        : "No run is open: there is nothing to report.";
            QTest::addRow("%s, its runs let go", write) << write << true << -1 << nothing;
            QTest::addRow("%s, while a file is saved", write) << write << false << -2 << working;
        }
    }

    // A save or report refused before it began says why, as a failed one
    // does: the message it leaves is its own, never an earlier failure's.
    void refusedWritesSayWhy()
    {
        QFETCH(QString, write);
        QFETCH(bool, runsLetGo);
        QFETCH(int, code);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(1);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        QSignalSpy saved(rig.core.get(), &Core::fileSaved);
        // closeExperiment lets the runs go; otherwise a background save is started and left
        // running.
        if (runsLetGo)
            QCOMPARE(rig.core->closeExperiment(), 0);
        else
            QCOMPARE(rig.core->startSaveExperimentToFile(dir.filePath("first.tsm")), 0);

        QSignalSpy why(rig.core.get(), &Core::writeError);
        QSignalSpy finished(rig.core.get(), &Core::reportFinished);
        const QString target =
            dir.filePath(write.startsWith("save") ? "refused.tsm" : "refused.pdf");
        const QString options = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", QUrl::fromLocalFile(target).toString()}})
                .toJson());
        int result = 0;
        if (write == "save")
            result = rig.core->saveExperimentToFile(target);
        else if (write == "save in the background")
            result = rig.core->startSaveExperimentToFile(target);
        else if (write == "report")
            result = rig.core->generateReport(options);
        else
            result = rig.core->startReport(options);
        QCOMPARE(result, code);
        QCOMPARE(why.count(), 1);
        QCOMPARE(why.first().first().toString(), reason);
        // The first background save is awaited, so its own fileSaved is the single one counted.
        if (!runsLetGo)
            WAIT_VERIFY_WHILE_MOVING(!saved.isEmpty(), TestWait::workersProgress());
        // Events are run so that a queued report end would show here.
        QCoreApplication::processEvents();
        QCOMPARE(saved.count(), runsLetGo ? 0 : 1);
        QCOMPARE(finished.count(), 0);
        // Neither refusal wrote its target.
        QVERIFY(!QFile::exists(target));
    }

    // -------------------------------------------------- result refresh

    void refreshSlots()
    {
        Rig rig;
        rig.addRuns(3);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 1, 2]"), 0);
        Experiment *head = rig.core->currentExperiment();
        auto *headResults = qobject_cast<TestModelResults *>(head->results());
        auto *secondResults = qobject_cast<TestModelResults *>(head->next()->results());
        QSignalSpy results(rig.core.get(), &Core::resultsUpdated);

        // With the second run current, refreshPartialResults("[]") goes back to the head, emits -2
        // and applies the results there once.
        rig.core->nextExp();
        results.clear();
        rig.core->refreshPartialResults("[]");
        QCOMPARE(intArguments(results), QList<int>{-2});
        QCOMPARE(rig.core->currentExperiment(), head);
        QCOMPARE(headResults->applied, 1);

        // Both entries with event 1 reach the second run's results, and the entry without an event
        // reaches the head's as 0.
        rig.core->refreshPartialResults("[{\"event\": 1}, {\"event\": 1}, {}]");
        QCOMPARE(secondResults->refreshedEvents, (QList<int>{1, 1}));
        QCOMPARE(headResults->refreshedEvents, QList<int>{0});
        // Text that is not JSON, and an object instead of an array, emit nothing more. After these
        // calls the head's results have been applied three times in all.
        rig.core->refreshPartialResults("not json");
        QCOMPARE(results.count(), 3);
        rig.core->refreshPartialResults("{\"event\": 1}");
        QCOMPARE(results.count(), 3);
        QCOMPARE(headResults->applied, 3);

        // A valid HH:MM sets the head's working hours and emits once; text that is not a time
        // emits nothing.
        rig.core->refreshWorkingHours("{\"workingHours\": \"07:30\"}");
        QCOMPARE(headResults->workingHours, QString("07:30"));
        QCOMPARE(results.count(), 4);
        rig.core->refreshWorkingHours("{\"workingHours\": \"soon\"}");
        QCOMPARE(results.count(), 4);

        // A JSON object sets the general data type and emits once; text that is not JSON emits
        // nothing.
        rig.core->refreshGeneralData("{\"datatype\": \"hearingprotect\"}");
        QCOMPARE(headResults->generalDataType, QString("hearingprotect"));
        QCOMPARE(results.count(), 5);
        rig.core->refreshGeneralData("no");
        QCOMPARE(results.count(), 5);
    }

    void exposureComponentsOnePerRun()
    {
        Rig rig;
        rig.addRuns(3);
        QVERIFY2(rig.open(), rig.failure.constData());
        // Components follow the order of the selection, [2, 0], one per run, each with its event
        // property. The test deletes the objects it was handed.
        QCOMPARE(rig.core->createExperiment("[2, 0]"), 0);
        const auto components = rig.core->expCompList().value<QList<QObject *>>();
        QList<int> events;
        for (QObject *component : components)
            events.append(component->property("event").toInt());
        QCOMPARE(events, (QList<int>{2, 0}));
        qDeleteAll(components);
    }

    void reportOfTheWholeChain()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(3);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 2]"), 0);
        rig.core->nextExp();
        const QString pdf = dir.filePath("report.pdf");
        const QString options = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", QUrl::fromLocalFile(pdf).toString()}}).toJson());
        // The same options plus fail: true make generateReport return -1 and leave no file.
        QJsonObject failing = QJsonDocument::fromJson(options.toUtf8()).object();
        failing.insert("fail", true);
        QSignalSpy unsupported(rig.core.get(), &Core::unsupportedDevice);
        QCOMPARE(rig.core->generateReport(QString::fromUtf8(QJsonDocument(failing).toJson())), -1);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(rig.core->generateReport(options), 0);
        // The PDF's text is extracted by an external program to check the device line and that run
        // 0 comes before run 2.
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(TestWait::programFinished(text));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(content.contains("TESTMODEL 1000"), qPrintable(content));
        QVERIFY(content.indexOf("run 0") < content.indexOf("run 2"));
        QCOMPARE(unsupported.count(), 0);
    }

    // A report whose print failed once its pages were painted replaced its
    // old PDF all the same, and told only its failure: what the save it
    // finished as it began (one killed at its rename earlier in the folder)
    // would have told was dropped with the report's own outcome. A report
    // whose pages failed leaves its old files, as its failure says, and
    // tells that note; waited for, and in the background.
    void aReportWhosePagesFailLeavesItsFilesAndTellsWhatItFinished_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("waited for") << false;
        QTest::newRow("in the background") << true;
    }

    void aReportWhosePagesFailLeavesItsFilesAndTellsWhatItFinished()
    {
        QFETCH(bool, background);
        QTemporaryDir dir;
        const QString data = dir.filePath("data.txt");
        const QString pdf = dir.filePath("report.pdf");
        // Both files start as "old" with mode 0640, so a replacement has to copy that mode.
        for (const QString &old : {data, pdf}) {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        // A save whose copy could not be given the old file's mode, killed
        // just before its rename: the note it would have told is in its
        // record.
        const pid_t child = ::fork();
        // In the child, the hook kills the process at the rename of data.txt and fails every mode
        // change with EPERM, leaving a save cut short. _exit ends the child without running the
        // parent's teardown.
        if (child == 0) {
            FileCalls::setHook([](FileCalls::Call call, int, const char *name) {
                if (call == FileCalls::Rename && qstrcmp(name, "data.txt") == 0)
                    ::raise(SIGKILL);
                return call == FileCalls::Mode ? EPERM : 0;
            });
            ::_exit(WholeFile::write(data, "new data") ? 0 : 1);
        }
        int status = 0;
        // The child must have died by SIGKILL, which means at the rename and not by returning.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        Rig rig;
        rig.addRuns(1);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        // failPainted makes the print fail only after the pages are painted.
        const QString options = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"fileName", QUrl::fromLocalFile(pdf).toString()},
                                      {"failPainted", true}})
                .toJson());
        QSignalSpy notes(rig.core.get(), &Core::writeNote);
        QSignalSpy errors(rig.core.get(), &Core::writeError);
        if (background) {
            QSignalSpy finished(rig.core.get(), &Core::reportFinished);
            QCOMPARE(rig.core->startReport(options), 0);
            WAIT_COMPARE(finished.count(), 1);
            QCOMPARE(finished.first().first().toInt(), -1);
        } else {
            QCOMPARE(rig.core->generateReport(options), -1);
        }
        QCOMPARE(errors.count(), 1);
        // The error names the PDF only, with no reason after it.
        QCOMPARE(errors.first().first().toString(),
                 QString("\"%1\" could not be written.").arg(pdf));
        QCOMPARE(notes.count(), 1);
        // The note is the earlier save's, finished as the report began: its file could not be
        // given mode 0640.
        QCOMPARE(notes.first().first().toString(),
                 QString("A save cut short earlier was finished now: \"%1\" could not be given "
                         "the permissions of the file it replaced (Operation not permitted): only "
                         "its owner may read or write it.")
                     .arg(data));
        // The old report stays "old", while the data file now holds the finished save's content.
        QFile report(pdf);
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(report.readAll(), QByteArray("old"));
        QFile saved(data);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("new data"));
        // No temporary or hidden file is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"data.txt", "report.pdf"}));
    }

    // The same report written in the background: its pages one by one up to
    // N of N, the chain and another report held off meanwhile, the same text
    // as the report written while the caller waits, and a failure reported
    // at the end with its reason.
    void reportInTheBackground()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(3);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 2]"), 0);
        const auto options = [&dir](const QString &name, bool fail = false) {
            QJsonObject object{{"fileName", QUrl::fromLocalFile(dir.filePath(name)).toString()}};
            if (fail)
                object.insert("fail", true);
            return QString::fromUtf8(QJsonDocument(object).toJson());
        };
        const auto text = [&dir](const QString &name) {
            QProcess pdftotext;
            pdftotext.start("pdftotext", {dir.filePath(name), "-"});
            TestWait::programFinished(pdftotext);
            return QString::fromUtf8(pdftotext.readAllStandardOutput());
        };
        // A report written while waiting, to compare the background one against.
        QCOMPARE(rig.core->generateReport(options("waited.pdf")), 0);

        QSignalSpy progress(rig.core.get(), &Core::reportProgress);
        QSignalSpy finished(rig.core.get(), &Core::reportFinished);
        QSignalSpy running(rig.core.get(), &Core::reportRunningChanged);
        QCOMPARE(rig.core->startReport(options("background.pdf")), 0);
        QVERIFY(rig.core->reportRunning());
        // A second report, waited for or not, and a download are refused with -2 while one runs.
        QCOMPARE(rig.core->startReport(options("second.pdf")), -2);
        QCOMPARE(rig.core->generateReport(options("second.pdf")), -2);
        QCOMPARE(rig.core->createExperiment("[1]"), -2);
        const TestWait::Progress workers = TestWait::workersProgress();
        // The wait watches both the progress count and the workers' progress.
        const auto told = [&] { return QVariantList{progress.count(), workers()}; };
        WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), told);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toInt(), 0);
        QVERIFY(!rig.core->reportRunning());
        // reportRunningChanged comes twice, once at the start and once at the end.
        QCOMPARE(running.count(), 2);
        QVERIFY(!QFile::exists(dir.filePath("second.pdf")));
        QVERIFY(progress.count() >= 2);
        // Progress starts at (0, 0) before the page count is known, then gives (i, pages) for each
        // page, so there are pages + 1 reports.
        QCOMPARE(progress.first(), (QList<QVariant>{0, 0}));
        const int pages = progress.last().at(1).toInt();
        QVERIFY(pages > 0);
        for (int i = 1; i < progress.count(); ++i)
            QCOMPARE(progress.at(i), (QList<QVariant>{i, pages}));
        QCOMPARE(progress.count(), pages + 1);
        const QString written = text("background.pdf");
        QVERIFY2(written.contains("TESTMODEL 1000"), qPrintable(written));
        QCOMPARE(written, text("waited.pdf"));

        QSignalSpy errors(rig.core.get(), &Core::writeError);
        // A failing report still starts with 0, ends with reportFinished(-1) and one writeError.
        // Afterwards downloads are allowed again.
        QCOMPARE(rig.core->startReport(options("failed.pdf", true)), 0);
        WAIT_VERIFY_WHILE_MOVING(finished.count() == 2, told);
        QCOMPARE(finished.last().at(0).toInt(), -1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(rig.core->createExperiment("[1]"), 0);
    }

    // A report stopped while it is written ends as stopped, its old file as
    // it was and nothing told as a failure; the next one is written whole. A
    // stop while no report runs does nothing.
    void stoppedReportLeavesItsOldFile()
    {
        QTemporaryDir dir;
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 1]"), 0);
        const QString pdf = dir.filePath("stopped.pdf");
        const auto content = [&pdf] {
            QFile file(pdf);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an old report");
        }
        const QString options = QString::fromUtf8(
            QJsonDocument(
                QJsonObject{{"fileName", QUrl::fromLocalFile(pdf).toString()}, {"chart", true}})
                .toJson());
        QSignalSpy finished(rig.core.get(), &Core::reportFinished);
        QSignalSpy errors(rig.core.get(), &Core::writeError);
        QSignalSpy unopened(rig.core.get(), &Core::reportNotOpened);
        QSignalSpy progress(rig.core.get(), &Core::reportProgress);
        const TestWait::Progress workers = TestWait::workersProgress();
        const auto told = [&] { return QVariantList{progress.count(), workers()}; };
        // A stop with no report running does nothing: the start that follows succeeds.
        rig.core->stopReport();
        QCOMPARE(rig.core->startReport(options), 0);
        // The worker waits for its chart until this thread runs its events.
        rig.core->stopReport();
        WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), told);
        // It ends with Core::ReportStopped, with no writeError and no reportNotOpened.
        QCOMPARE(finished.first().at(0).toInt(), Core::ReportStopped);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(unopened.count(), 0);
        QVERIFY(!rig.core->reportRunning());
        QCOMPARE(content(), QByteArray("an old report"));

        QCOMPARE(rig.core->startReport(options), 0);
        WAIT_VERIFY_WHILE_MOVING(finished.count() == 2, told);
        QCOMPARE(finished.last().at(0).toInt(), 0);
        // The next report writes a PDF over the old file.
        QVERIFY(content().startsWith("%PDF"));
    }

    // A Core let go while it works waits for the work, serving the charts
    // the work hands to this thread meanwhile, and runs none of its end: it
    // tells nothing, shows nothing and opens no report, and leaves what the
    // work made to no one. The work's files are whole.
    void coreLetGoWhileItWorks_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("moment");
        for (const char *work : {"save", "report", "read"}) {
            // At once: a report's chart is still to be drawn by this thread.
            QTest::addRow("%s, just started", work) << work << "started";
            // A save or report writing its files, a read rebuilding runs.
            QTest::addRow("%s, at its work", work) << work << "working";
            // The worker has posted its end; this thread has not run it.
            QTest::addRow("%s, its end posted", work) << work << "ended";
        }
        // The file shown, its samples read and its document freed apart.
        QTest::addRow("read, shown") << "read"
                                     << "shown";
    }

    void coreLetGoWhileItWorks()
    {
        QFETCH(QString, work);
        QFETCH(QString, moment);
        QTemporaryDir dir;
        // The viewer records the reports that would be opened. Declared before the rig, it
        // outlives the Core.
        ReportViewer viewer;
        Rig rig;
        rig.addRuns(2);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0, 1]"), 0);
        const QString waited = dir.filePath("waited.tsm");
        QCOMPARE(rig.core->saveExperimentToFile(waited), 0);
        const auto options = [&dir](const QString &name) {
            return QString::fromUtf8(
                QJsonDocument(
                    QJsonObject{{"fileName", QUrl::fromLocalFile(dir.filePath(name)).toString()},
                                {"chart", true}})
                    .toJson());
        };
        // Waited-for copies to compare against, made before any hold. viewer.opened is then
        // cleared of the waited report.
        QCOMPARE(rig.core->generateReport(options("waited.pdf")), 0);
        viewer.opened.clear();
        const auto content = [&dir](const QString &name) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const auto text = [&dir](const QString &name) {
            QProcess pdftotext;
            pdftotext.start("pdftotext", {dir.filePath(name), "-"});
            TestWait::programFinished(pdftotext);
            return QString::fromUtf8(pdftotext.readAllStandardOutput());
        };
        const QString target = work == "report" ? "new.pdf" : "new.tsm";
        {
            // An old file at the target, which the work must replace whole.
            QFile old(dir.filePath(target));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an old file");
        }
        const QPointer<Experiment> shownBefore = rig.core->currentExperiment();

        WorkerHold &hold = WorkerHold::instance();
        // letGo runs on every exit, so a failed check never leaves the hooks installed or a worker
        // waiting.
        const auto letGo = qScopeGuard([&hold] { hold.letGo(); });
        // Only these two moments hold the worker: "started" lets the Core go at once, and "shown"
        // waits for the read to finish.
        if (moment == "working" || moment == "ended")
            hold.hold();
        QSignalSpy read(rig.core.get(), &Core::fileReadFinished);
        const auto start = [&] {
            if (work == "save")
                return rig.core->startSaveExperimentToFile(dir.filePath(target));
            if (work == "report")
                return rig.core->startReport(options(target));
            return rig.core->startParseFile(waited);
        };
        const int started = start();
        QCOMPARE(started, 0);
        // An object of this thread, used only to queue the release.
        QObject here;
        PostedCallOpens endRuns(hold.atEnd);
        if (moment == "working" || moment == "ended") {
            // Until then this thread draws the report's chart.
            WAIT_VERIFY(hold.worker.load());
            if (moment == "working") {
                // Let go once the Core going waits for the worker.
                QMetaObject::invokeMethod(
                    &here, [&hold] { hold.atWork.open(); }, Qt::QueuedConnection);
            } else {
                hold.holdAtItsEnd();
                // The pages told so far are told; next comes the end alone.
                QCoreApplication::sendPostedEvents(rig.core.get(), QEvent::MetaCall);
                // From here on, the next posted call to the Core, which is the worker's end, opens
                // atEnd. The worker therefore stays in its finished signal until the Core, already
                // being destroyed, handles that call.
                rig.core->installEventFilter(&endRuns);
                hold.atWork.open();
            }
        } else if (moment == "shown") {
            // Waits until the read has finished and the file's runs are shown.
            WAIT_VERIFY_WHILE_MOVING(!read.isEmpty(), TestWait::workersProgress());
            QVERIFY(rig.core->currentExperiment());
        }

        // All that the work's end would tell.
        std::vector<std::unique_ptr<QSignalSpy>> told;
        // The spies are made after the start and the holds, so they count only what the end would
        // tell.
        const auto watch = [&](auto signal) {
            told.emplace_back(new QSignalSpy(rig.core.get(), signal));
        };
        watch(&Core::fileSaved);
        watch(&Core::reportFinished);
        watch(&Core::reportRunningChanged);
        watch(&Core::writeError);
        watch(&Core::writeNote);
        watch(&Core::reportNotOpened);
        watch(&Core::fileReadFinished);
        watch(&Core::invalidFile);
        watch(&Core::expCompListUpdate);
        watch(&Core::experimentUpdated);
        // Destroying the Core is the moment under test: every spy must stay at 0.
        rig.core.reset();

        for (const auto &spy : told)
            QCOMPARE(spy->count(), 0);
        QVERIFY(viewer.opened.isEmpty());
        // The runs shown before were deleted with the Core.
        QVERIFY(!shownBefore);
        if (work == "save")
            QCOMPARE(content(target), content("waited.tsm"));
        if (work == "report") {
            QVERIFY(content(target).startsWith("%PDF"));
            QCOMPARE(text(target), text("waited.pdf"));
        }
    }

    void reportOfAModelWithoutAWriter()
    {
        // A registry entry with the four factories and no report writer, for a product named only
        // here.
        Rig rig(1, "BARE");
        ModelEntry bare;
        bare.productName = "BARE";
        bare.makeDevice = [](Device *probed) -> Device * { return new TestModelDevice(probed); };
        bare.makeExperiment = []() -> Experiment * { return new TestModelExperiment; };
        bare.makeLog = []() -> Log * { return new TestModelLog; };
        bare.makeResults = []() -> Results * { return new TestModelResults; };
        ModelRegistry::instance().add(bare);
        rig.addRuns(1);
        QVERIFY2(rig.open(), rig.failure.constData());
        QCOMPARE(rig.core->createExperiment("[0]"), 0);
        QSignalSpy unsupported(rig.core.get(), &Core::unsupportedDevice);
        // The report returns -1 with unsupportedDevice, and no exposure components are listed.
        QCOMPARE(rig.core->generateReport("{}"), -1);
        QCOMPARE(unsupported.count(), 1);
        QVERIFY(rig.core->expCompList().value<QList<QObject *>>().isEmpty());
        QSignalSpy saveErrors(rig.core.get(), &Core::openFileError);
        // The save also returns -1, but without openFileError.
        QCOMPARE(rig.core->saveExperimentToFile("/tmp/valtrix-bare"), -1);
        QCOMPARE(saveErrors.count(), 0);
        // Removed from the process-wide registry, so later tests do not see it.
        ModelRegistry::instance().remove("BARE");
    }

    // QML and the other pages rely on the names and their order.
    void interfaceOrder()
    {
        const QMetaObject &meta = Core::staticMetaObject;
        QStringList properties;
        // propertyOffset and methodOffset skip QObject's own members, so only Core's are listed,
        // in declaration order.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            properties.append(meta.property(i).name());
        QCOMPARE(properties, (QStringList{"deviceList",
                                          "experimentList",
                                          "virtualSchedulelist",
                                          "expCompList",
                                          "devName",
                                          "device",
                                          "experiment",
                                          "configuration",
                                          "calib",
                                          "version",
                                          "builtDate",
                                          "builtYear",
                                          "revision",
                                          "coreBits",
                                          "experimentSummary",
                                          "samples",
                                          "reportRunning",
                                          "runShortfall",
                                          "experimentListRead",
                                          "exposureTimes",
                                          "invalidFileReason",
                                          "textLimit"}));
        QStringList methods;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods.append(QString::fromLatin1(meta.method(i).methodSignature()));
        // Signals come first, then slots and invokable methods, as moc orders them.
        QCOMPARE(methods, (QStringList{"devListUpdate()",
                                       "experimentListUpdate()",
                                       "expCompListUpdate()",
                                       "dataRegisterListUpdate()",
                                       "kestrum2ProgressUpdate()",
                                       "dravo2ProgressUpdate()",
                                       "experimentUpdated(int)",
                                       "progressBarUpdated(double)",
                                       "resultsUpdated(int)",
                                       "scheduleListUpdate()",
                                       "scheduleOk()",
                                       "configurationChanged()",
                                       "configurationUpdated()",
                                       "calibrationUpdated()",
                                       "versionChanged()",
                                       "findingDevices(double)",
                                       "findDeviceFinished()",
                                       "eraseStarted()",
                                       "eraseSuccessful()",
                                       "eraseFailed()",
                                       "fileReadFinished()",
                                       "fileReadStarted()",
                                       "deviceBusy()",
                                       "deviceDisconnected()",
                                       "invalidFile()",
                                       "unsupportedDevice()",
                                       "scheduleError(QString)",
                                       "openFileError(QString)",
                                       "configurationError()",
                                       "writeError(QString)",
                                       "writeNote(QString)",
                                       "reportNotOpened(QString)",
                                       "portsNotOpened(QString)",
                                       "reportProgress(int,int)",
                                       "reportPagesLaidOut(int)",
                                       "reportFinished(int)",
                                       "reportRunningChanged()",
                                       "fileSaved(int)",
                                       "downloadShortfall(QString,QVariantList)",
                                       "calibrationError(QString)",
                                       "setTimeNow()",
                                       "findExperiments()",
                                       "saveExperimentToFile(QString)",
                                       "startSaveExperimentToFile(QString)",
                                       "createDevice(int)",
                                       "createExperiment(QString)",
                                       "acquireConfiguration()",
                                       "acquireScheduleList()",
                                       "sndConfiguration(QString)",
                                       "sndCalibration(QString)",
                                       "sndScheduleList(QString)",
                                       "eraseMemory()",
                                       "generateReport(QString)",
                                       "startReport(QString)",
                                       "stopReport()",
                                       "refreshWorkingHours(QString)",
                                       "refreshPartialResults(QString)",
                                       "refreshGeneralData(QString)",
                                       "parseFile(QString)",
                                       "startParseFile(QString)",
                                       "updateProgressBar(double)",
                                       "removeSchedule(int)",
                                       "addSchedule(QString)",
                                       "serialErrorOcurred(QSerialPort::SerialPortError)",
                                       "deviceIsBusy()",
                                       "findDevices()",
                                       "nextExp()",
                                       "prevExp()",
                                       "stopDownload()",
                                       "closeExperiment()",
                                       "isTalking()",
                                       "existingReportFiles(QString)",
                                       "existingDataFiles(QString,bool)",
                                       "productOfFile(QString)",
                                       "windowRoom(QObject*)",
                                       "loadExposureTimes()"}));
    }

    // ------------------------------------------------------ build texts

    void buildTexts()
    {
        Core core;
        QCOMPARE(core.version(), QString("1.0"));
        // builtDate is a three-letter month, the day, the four-digit year, " - " and hh:mm:ss.
        QVERIFY(QRegularExpression("^[A-Z][a-z]{2} \\d{1,2} \\d{4} - \\d\\d:\\d\\d:\\d\\d$")
                    .match(core.builtDate())
                    .hasMatch());
        QVERIFY(core.builtDate().contains(core.builtYear()));
        QCOMPARE(core.revision(), Core::buildRevision());
        // The revision is a decimal number without leading zeros.
        QVERIFY(QRegularExpression("^(0|[1-9]\\d*)$").match(core.revision()).hasMatch());
        // The text follows the pointer size of this build.
        QCOMPARE(core.coreBits(), QString(sizeof(void *) == 8 ? "64 Bits" : "32 Bits"));
    }
};

QTEST_MAIN(TestCore)
#include "tst_core.moc"
