// The simulator tool as a user starts it: its port reached through a link
// that keeps its path from one start to the next.
#include "Device.h"
#include "Interface.h"
#include "PseudoTerminal.h"
#include "SimulatedModels.h"
#include "SimulatorProcess.h"
#include "TestWait.h"
#include "TextLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The simulator answers from a process of its own, on the wall clock: there a
// silence can only be that process held on a loaded machine, as no command
// here goes unanswered, so the link waits out the suite's whole limit.
constexpr int kSilenceMs = TestWait::limitMs;

} // namespace

class TestValtrixSim : public QObject
{
    Q_OBJECT

private slots:
    void linkKeepsItsPathAcrossStarts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link = dir.filePath("dravo");
        QStringList ports;
        for (int start = 0; start < 2; ++start) {
            {
                SimulatorProcess simulator({"--model", "DRAVO 2", "--link", link});
                QVERIFY(!simulator.port().isEmpty());
                ports.append(simulator.port());
                QCOMPARE(QFileInfo(link).symLinkTarget(), simulator.port());
                Device device;
                QCOMPARE(device.open(link), 0);
                device.interface()->setIdleTimeout(kSilenceMs);
                QCOMPARE(device.readIdentity(), 0);
                QCOMPARE(device.productName(), QString("DRAVO 2"));
            }
            // Gone with the simulator.
            QVERIFY(!QFileInfo(link).isSymLink());
        }

        // A file that is no link is never replaced.
        QFile file(link);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SimulatorProcess refused({"--link", link});
        QVERIFY(refused.port().isEmpty());
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    // A simulator that was killed leaves its link behind, and the kernel soon
    // gives its pseudo-terminal's number to another pair, maybe a test's. The
    // link then leads nowhere: an application's search that follows it must
    // not talk on that other line, taking its answers.
    void linkOfAKilledSimulatorLeadsNowhere()
    {
        SimulatorProcess simulator({"--model", "DRAVO 2"});
        const QString port = simulator.port();
        QVERIFY(!port.isEmpty());
        const auto linkGoes = qScopeGuard([&port] { QFile::remove(port); });
        const QString node = QFileInfo(port).canonicalFilePath();
        QVERIFY2(node.startsWith("/dev/pts/"), qPrintable(node));
        simulator.kill();
        QVERIFY(QFileInfo(port).isSymLink());

        // Pairs of this process until one has the simulator's number.
        std::vector<std::unique_ptr<PseudoTerminal>> pairs;
        while (pairs.size() < 64 && (pairs.empty() || pairs.back()->nodePath() != node))
            pairs.push_back(std::make_unique<PseudoTerminal>());
        if (pairs.back()->nodePath() != node)
            QSKIP("Another process has the simulator's number now.");
        const int followed =
            ::open(QFile::encodeName(port).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (followed >= 0)
            ::close(followed);
        QVERIFY2(followed < 0, "the killed simulator's link leads to a pair of this process");
    }

    // Long free texts where they are asked for, as a faulty instrument sends
    // them: the application keeps them cut to the length of a text.
    void longTextsWhereAsked_data()
    {
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<bool>("longSerial");
        QTest::addColumn<bool>("longCertificate");
        QTest::newRow("everywhere") << QStringList() << true << true;
        QTest::newRow("identity") << QStringList{"--long-texts", "identity"} << true << false;
        QTest::newRow("certificate") << QStringList{"--long-texts", "certificate"} << false << true;
    }

    void longTextsWhereAsked()
    {
        QFETCH(QStringList, places);
        QFETCH(bool, longSerial);
        QFETCH(bool, longCertificate);
        SimulatorProcess simulator(QStringList{"--model", "DRAVO 2", "--text-length", "300"} +
                                   places);
        QVERIFY(!simulator.port().isEmpty());
        Device device;
        QCOMPARE(device.open(simulator.port()), 0);
        device.interface()->setIdleTimeout(kSilenceMs);
        QCOMPARE(device.readIdentity(), 0);
        const QString kept = QString::fromLatin1(simulatedFreeText(TextLimit::MaxCharacters));
        QCOMPARE(device.sn() == kept, longSerial);
        QCOMPARE(device.calibration().certification() == kept, longCertificate);
    }

    // A free text as asked, in ISO 8859-1 (one byte a character, as the
    // instrument holds the certificates and labels the application wrote)
    // or in UTF-8: the application reads both, every character kept.
    void freeTextInTheEncodingAsked_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("ISO 8859-1") << "latin1";
        QTest::newRow("UTF-8") << "utf8";
    }

    void freeTextInTheEncodingAsked()
    {
        QFETCH(QString, encoding);
        const QString text = QString::fromUtf8("Teste n\u00ba3 \u00e7 \u00b5 \u00ff");
        SimulatorProcess simulator(
            {"--model", "QUILLON", "--free-text", text, "--text-encoding", encoding});
        QVERIFY(!simulator.port().isEmpty());
        Device device;
        QCOMPARE(device.open(simulator.port()), 0);
        device.interface()->setIdleTimeout(kSilenceMs);
        QCOMPARE(device.readIdentity(), 0);
        QCOMPARE(device.sn(), text);
        // The certificate is read as the ISO 8859-1 it is written in.
        if (encoding == "latin1")
            QCOMPARE(device.calibration().certification(), text);
        else
            QCOMPARE(device.calibration().certification(), QString::fromLatin1(text.toUtf8()));
    }

    // A text of commas in the one quoted field asked for, whole, cut inside
    // or with a byte glued to its quotes: the application reads it whole,
    // or not at all.
    void freeTextInOneFieldWholeOrCut_data()
    {
        QTest::addColumn<QStringList>("cut");
        QTest::addColumn<QString>("certificate");
        QTest::newRow("whole") << QStringList() << "Linha 3, norte, A";
        QTest::newRow("cut") << QStringList{"--cut-text"} << "";
        QTest::newRow("glued after") << QStringList{"--glue-text", "after"} << "";
        QTest::newRow("glued before") << QStringList{"--glue-text", "before"} << "";
    }

    void freeTextInOneFieldWholeOrCut()
    {
        QFETCH(QStringList, cut);
        QFETCH(QString, certificate);
        SimulatorProcess simulator(QStringList{"--model", "RUMO", "--free-text",
                                               "Linha 3, norte, A", "--text-fields",
                                               "certificate"} +
                                   cut);
        QVERIFY(!simulator.port().isEmpty());
        Device device;
        QCOMPARE(device.open(simulator.port()), 0);
        device.interface()->setIdleTimeout(kSilenceMs);
        QCOMPARE(device.readIdentity(), 0);
        QCOMPARE(device.sn(), QString("SIM0001"));
        QCOMPARE(device.calibration().certification(), certificate);
        // A certificate that does not read is no certificate held.
        QCOMPARE(device.unreadTexts().isEmpty(), !certificate.isEmpty());
    }
};

QTEST_MAIN(TestValtrixSim)
#include "tst_valtrixsim.moc"
