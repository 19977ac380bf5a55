#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "FileFactory.h"
#include "ModelReportRun.h"
#include "RunChain.h"
#include "TestWait.h"
#include "VfCsvFile.h"
#include "VfFile.h"
#include "VfPrinter.h"
#include "VfSubSuperScript.h"
#include "models/bemari/BemariPlusPrinter.h"
#include "models/bemari/BemariPrinter.h"
#include "models/dravo2/Dravo2Printer.h"
#include "models/kestrum/Kestrum2Printer.h"
#include "models/kestrum/Kestrum4Printer.h"
#include "models/quillon/QuillonPrinter.h"
#include "models/rumo/RumoPrinter.h"
#include "models/tolvar/TolvarPrinter.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The runs of the chains stopped: enough that going on through them all does
// many times the work of a report of one run.
constexpr int kChainRuns = 80;

// Every text a report asks to be translated: its sections' and charts' titles
// and the lines of its CSV export.
class TranslationCount : public QTranslator
{
public:
    TranslationCount() { QCoreApplication::installTranslator(this); }
    ~TranslationCount() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *, const char *, int) const override
    {
        if (onText)
            onText();
        return QString();
    }

    std::function<void()> onText;
};

// The work a report does, one step at a time: a text laid out or painted, a
// run's sample table built (and a text translated, TranslationCount). Each
// step is told to `onStep`.
enum class Step
{
    Text,
    Table,
    Translation
};

class WorkProbe
{
public:
    virtual ~WorkProbe() = default;
    std::function<void(Step)> onStep;
    // The rows of sample tables built once the report was asked to stop.
    int rowsAfterStop = 0;

protected:
    void step(Step kind)
    {
        if (onStep)
            onStep(kind);
    }
};

template <class Printer>
class Probed : public Printer, public WorkProbe
{
public:
    int drawTextAt(QString text, int x, int y, QRect area) override
    {
        step(Step::Text);
        return Printer::drawTextAt(text, x, y, area);
    }
    QList<VfTableRow> tableRow(Experiment *run) override
    {
        step(Step::Table);
        const QList<VfTableRow> rows = Printer::tableRow(run);
        if (this->stopRequested())
            rowsAfterStop += rows.size();
        return rows;
    }
};

template <class Printer>
VfPrinter *probed()
{
    return new Probed<Printer>;
}

struct Model
{
    QString productName;
    std::function<VfPrinter *()> make;
    std::function<QJsonObject(const QString &pdf)> options;
};

Model model(const QString &productName)
{
    const QList<QPair<QString, std::function<VfPrinter *()>>> printers = {
        {"QUILLON", probed<QuillonPrinter>},    {"RUMO", probed<RumoPrinter>},
        {"BEMARI", probed<BemariPrinter>},      {"BEMARI+", probed<BemariPlusPrinter>},
        {"DRAVO 2", probed<Dravo2Printer>},     {"TOLVAR 3 PLUS", probed<TolvarPrinter>},
        {"KESTRUM 2", probed<Kestrum2Printer>}, {"KESTRUM 4", probed<Kestrum4Printer>},
    };
    for (const auto &each : printers) {
        if (each.first == productName)
            return {productName, each.second, [productName](const QString &pdf) {
                        return ModelReportRun::everySection(productName, pdf);
                    }};
    }
    return {};
}

// A run of `samples` samples of the model, as the instrument gives it.
Experiment *longRun(const QString &productName, int samples)
{
    return ModelReportRun::make(productName, samples, QDateTime(QDate(2024, 5, 17), QTime(8, 0)));
}

// The data file's document of `count` runs holding only their model's name.
QJsonDocument namedRunsDocument(const QString &productName, int count)
{
    Device device;
    device.setProductName(productName);
    QList<QJsonObject> runs;
    for (int i = 0; i < count; ++i)
        runs.append(QJsonObject{{QStringLiteral("deviceName"), productName}});
    return DataFileEnvelope::document(QStringLiteral("test"), device.toJson(), runs);
}

// Those runs, read as the model's data file reads them.
RunChain namedRuns(const QString &productName, int count)
{
    QString name = QStringLiteral("chain");
    const std::unique_ptr<VfFile> file(FileFactory::createByName(productName, name));
    return RunChain(file ? file->parseDocument(namedRunsDocument(productName, count).object())
                         : nullptr);
}

// Where a report is asked to stop.
enum class StopAt
{
    // As it first tells the pages it laid out.
    FirstLaidOut,
    // Its n-th text, while its pages are laid out before any is painted.
    LayoutText,
    // The first run's sample table, built to count its pages.
    CountedTable,
    // The middle page once painted.
    MiddlePage,
    // The last page painted: the files beside the PDF are made next.
    LastPage,
};

// What a report of a chain did: its work in steps before and after the stop.
struct Written
{
    int result = 0;
    bool stopped = false;
    // Pages painted when it was asked to stop; -1 when it was not.
    int pagesBefore = -1;
    int before = 0;
    int after = 0;
    int rowsAfterStop = 0;
    // The tables' titles the printer still held once the report ended.
    int titlesLeft = 0;
};

// The text of the layout a report is stopped at: past its first page's
// heads, among the rows of its runs.
constexpr int kLayoutText = 20;

// Writes the report of `chain` as Core drives the printer, asking it to stop
// at `stopAt` unless `stop` is false.
Written write(const Model &model, const Experiment *chain, const QString &pdf, StopAt stopAt,
              bool stop = true)
{
    std::unique_ptr<VfPrinter> printer(model.make());
    auto *probe = dynamic_cast<WorkProbe *>(printer.get());
    printer->setProductName(model.productName);
    printer->setSn(QStringLiteral("SIM0001"));
    printer->setReportOptions(QString::fromUtf8(QJsonDocument(model.options(pdf)).toJson()));
    printer->setExperiment(const_cast<Experiment *>(chain));
    Written written;
    int pages = 0;
    int texts = 0;
    const auto stopNow = [&] {
        if (!stop || printer->stopRequested())
            return;
        written.pagesBefore = pages;
        printer->requestStop();
    };
    probe->onStep = [&](Step kind) {
        if (printer->stopRequested()) {
            ++written.after;
            return;
        }
        ++written.before;
        texts += kind == Step::Text ? 1 : 0;
        const bool laidOut = stopAt == StopAt::LayoutText && texts == kLayoutText;
        const bool counted = stopAt == StopAt::CountedTable && kind == Step::Table;
        if (pages == 0 && (laidOut || counted))
            stopNow();
    };
    TranslationCount translations;
    translations.onText = [&] { probe->onStep(Step::Translation); };
    QObject::connect(printer.get(), &VfPrinter::pagesLaidOut, [&](int) {
        if (stopAt == StopAt::FirstLaidOut && pages == 0)
            stopNow();
    });
    QObject::connect(printer.get(), &VfPrinter::pageWritten, [&](int page, int pageCount) {
        pages = page;
        if ((stopAt == StopAt::MiddlePage && page == pageCount / 2) ||
            (stopAt == StopAt::LastPage && page == pageCount))
            stopNow();
    });
    const int printed = printer->print();
    const int ended = printer->endPainting();
    written.result = printed == 0 ? ended : printed;
    written.stopped = printer->stopped();
    written.rowsAfterStop = probe->rowsAfterStop;
    written.titlesLeft = printer->findChildren<VfSubSuperScript *>().size();
    translations.onText = nullptr;
    return written;
}

// What each page of a PDF the report writer wrote draws, uncompressed, in
// page order: each page object names its contents, a compressed stream.
QList<QByteArray> pageContents(const QByteArray &pdf)
{
    QList<QByteArray> contents;
    // Every byte, NULs too.
    const QString text = QString::fromLatin1(pdf.constData(), pdf.size());
    QRegularExpressionMatchIterator pages =
        QRegularExpression(QStringLiteral("/Type /Page\n/Parent \\d+ 0 R\n/Contents (\\d+) 0 R"))
            .globalMatch(text);
    while (pages.hasNext()) {
        const QString object = QStringLiteral("\n%1 0 obj\n").arg(pages.next().captured(1));
        const int start = pdf.indexOf("stream\n", pdf.indexOf(object.toLatin1())) + 7;
        const int end = pdf.indexOf("endstream", start);
        // qUncompress reads the size from a header, which grows as needed.
        QByteArray sized(4, '\0');
        sized[2] = 1;
        contents.append(qUncompress(sized + pdf.mid(start, end - start)));
    }
    return contents;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

Q_DECLARE_METATYPE(StopAt)

// A report asked to stop ends soon in whichever pass it is: laying its pages
// out before it paints any (the first pages with a row of every run, each
// run's pages), building the sample tables whose pages it counts, painting,
// or making the files beside the PDF. What it does after the stop is no more
// than what a report of one run does in all, however long the chain, and its
// old files stay as they were.
class TestReportStop : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void stopEndsEveryPass_data()
    {
        QTest::addColumn<QString>("productName");
        QTest::addColumn<StopAt>("stopAt");
        const struct
        {
            const char *model;
            StopAt at;
            const char *pass;
        } rows[] = {
            {"QUILLON", StopAt::FirstLaidOut, "pages laid out told"},
            {"QUILLON", StopAt::LayoutText, "first pages laid out"},
            {"QUILLON", StopAt::CountedTable, "tables counted"},
            {"QUILLON", StopAt::MiddlePage, "run pages painted"},
            {"QUILLON", StopAt::LastPage, "CSV export"},
            {"RUMO", StopAt::FirstLaidOut, "pages laid out told"},
            {"RUMO", StopAt::LayoutText, "pages laid out"},
            {"RUMO", StopAt::MiddlePage, "run pages painted"},
            {"BEMARI", StopAt::FirstLaidOut, "pages laid out told"},
            {"BEMARI", StopAt::LayoutText, "pages laid out"},
            {"BEMARI", StopAt::CountedTable, "tables counted"},
            {"BEMARI", StopAt::MiddlePage, "run pages painted"},
            {"BEMARI+", StopAt::LayoutText, "pages laid out"},
            {"BEMARI+", StopAt::MiddlePage, "run pages painted"},
            {"KESTRUM 4", StopAt::FirstLaidOut, "pages laid out told"},
            {"KESTRUM 4", StopAt::LastPage, "CSV export of every run"},
        };
        for (const auto &row : rows)
            QTest::addRow("%s, %s", row.model, row.pass) << QString(row.model) << row.at;
    }

    void stopEndsEveryPass()
    {
        QFETCH(QString, productName);
        QFETCH(StopAt, stopAt);
        const Model printed = model(productName);
        const RunChain one = namedRuns(productName, 1);
        const RunChain chain = namedRuns(productName, kChainRuns);
        QVERIFY(one && chain);
        const Written whole =
            write(printed, one.get(), m_dir.filePath(QStringLiteral("one.pdf")), stopAt, false);
        QCOMPARE(whole.result, 0);

        const QString pdf = m_dir.filePath(QStringLiteral("stopped.pdf"));
        const QString csv = VfCsvFile::besidePdf(pdf);
        for (const QString &old : {pdf, csv}) {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an old file");
        }
        const Written stopped = write(printed, chain.get(), pdf, stopAt);
        QVERIFY2(stopped.pagesBefore >= 0, "the report was not asked to stop");
        // The layout tells its pages before the first is painted.
        if (stopAt == StopAt::FirstLaidOut)
            QCOMPARE(stopped.pagesBefore, 0);
        QCOMPARE(stopped.result, -1);
        QVERIFY(stopped.stopped);
        QVERIFY2(stopped.after <= whole.before,
                 qPrintable(QStringLiteral("%1 steps after the stop, %2 steps for one run")
                                .arg(stopped.after)
                                .arg(whole.before)));
        QCOMPARE(contentOf(pdf), QByteArray("an old file"));
        QCOMPARE(contentOf(csv), QByteArray("an old file"));
        // What the report made for its tables went on its own thread, not
        // with the printer on the window's.
        QCOMPARE(stopped.titlesLeft, 0);
    }

    // A long run's sample table is built to count its pages: a stop asked
    // for as it begins builds none of its rows.
    void stopEndsATablesRows_data()
    {
        QTest::addColumn<QString>("productName");
        for (const char *model :
             {"QUILLON", "RUMO", "DRAVO 2", "TOLVAR 3 PLUS", "KESTRUM 2", "BEMARI", "BEMARI+"})
            QTest::newRow(model) << QString(model);
    }

    void stopEndsATablesRows()
    {
        QFETCH(QString, productName);
        const RunChain run(longRun(productName, 1000));
        QVERIFY(run);
        const QString pdf = m_dir.filePath(QStringLiteral("table.pdf"));
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an old file");
        }
        const Written stopped = write(model(productName), run.get(), pdf, StopAt::CountedTable);
        QVERIFY2(stopped.pagesBefore >= 0, "the report was not asked to stop");
        QVERIFY(stopped.stopped);
        QCOMPARE(stopped.rowsAfterStop, 0);
        QCOMPARE(contentOf(pdf), QByteArray("an old file"));
    }

    // The pages of a chain are laid out before any is painted, without
    // painting: the page the PDF's painter stands on meanwhile, the first,
    // holds what it shows and nothing of the layout, however long the chain
    // (the state of every text measured went there, some 3 KB a run).
    void layoutLeavesNothingInTheFirstPage()
    {
        // Chains whose first page is full of their rows alike.
        QList<int> firstPages;
        for (int runs : {kChainRuns, 2 * kChainRuns}) {
            const RunChain chain = namedRuns("RUMO", runs);
            const QString pdf = m_dir.filePath(QStringLiteral("layout.pdf"));
            QCOMPARE(write(model("RUMO"), chain.get(), pdf, StopAt::LastPage, false).result, 0);
            const QList<QByteArray> pages = pageContents(contentOf(pdf));
            QVERIFY(pages.size() > runs);
            firstPages.append(pages.first().size());
        }
        QVERIFY2(firstPages.last() < firstPages.first() * 5 / 4,
                 qPrintable(QStringLiteral("first page of %1 runs: %2 bytes, of %3 runs: %4")
                                .arg(kChainRuns)
                                .arg(firstPages.first())
                                .arg(2 * kChainRuns)
                                .arg(firstPages.last())));
    }

    // Written by Core on its worker, as the shell has it written: the pages
    // laid out are told before any is written, and a stop asked for as the
    // first is told ends the report stopped, its old file as it was. (The
    // worker waits for the GUI thread to make the first run's chart, which
    // comes after what the layout told: the stop is always in time.)
    void coreTellsThePagesLaidOut()
    {
        const QString data = m_dir.filePath(QStringLiteral("chain.qln"));
        {
            QFile file(data);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(DataFileEnvelope::encode(namedRunsDocument("QUILLON", kChainRuns)));
        }
        Core core;
        QSignalSpy read(&core, &Core::fileReadFinished);
        core.parseFile(data);
        QCOMPARE(read.count(), 1);
        const QString pdf = m_dir.filePath(QStringLiteral("core.pdf"));
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an old report");
        }
        QStringList told;
        connect(&core, &Core::reportPagesLaidOut, this, [&](int pages) {
            core.stopReport();
            told.append(QStringLiteral("laid out %1").arg(pages));
        });
        connect(&core, &Core::reportProgress, this, [&](int page, int pageCount) {
            told.append(QStringLiteral("page %1 of %2").arg(page).arg(pageCount));
        });
        QSignalSpy finished(&core, &Core::reportFinished);
        const QJsonObject options = ModelReportRun::everySection("QUILLON", pdf);
        QCOMPARE(core.startReport(QString::fromUtf8(QJsonDocument(options).toJson())), 0);
        const TestWait::Progress workers = TestWait::workersProgress();
        WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), [&] {
            return QVariantList{told.size(), workers()};
        });
        QCOMPARE(finished.first().first().toInt(), int(Core::ReportStopped));
        QVERIFY2(told.size() >= 2, qPrintable(told.join(", ")));
        QCOMPARE(told.at(0), QStringLiteral("page 0 of 0"));
        QCOMPARE(told.at(1), QStringLiteral("laid out 1"));
        QCOMPARE(contentOf(pdf), QByteArray("an old report"));
    }
};

QTEST_MAIN(TestReportStop)
#include "tst_reportstop.moc"
