#include "Core.h"
#include "CoreRig.h"
#include "ModelReportRun.h"
#include "PdfText.h"
#include "PrinterFactory.h"
#include "ReportViewer.h"
#include "ReportWords.h"
#include "RunChain.h"
#include "SimulatedModels.h"
#include "TextLimit.h"
#include "VfPrinter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Names as long as those of real companies, sites and people run, each with
// the switch that prints it.
struct Name
{
    const char *shown;
    const char *key;
    const char *text;
};

const Name kNames[] = {
    {"cmpnyInfoEnable", "cmpnyName",
     "Companhia Siderúrgica Nacional de Laminados e Tubos Metálicos S.A."},
    {"siteInfoEnable", "siteName",
     "Laminação a frio, linha 3, galpão B, setor de decapagem, oleamento e corte"},
    {"emplInfoEnable", "emplName", "Maria Aparecida dos Santos Ferreira de Oliveira e Albuquerque"},
    {"ownCompanyInfoEnable", "ownCompany",
     "Instituto de Higiene Ocupacional e Segurança do Trabalho do Vale Ltda."},
    {"collectorInfoEnable", "collectorName",
     "Francisco José de Almeida Prado Vasconcelos Cavalcanti Neto"},
    {"repInfoEnable", "repName", "Ana Beatriz Monteiro de Castro Guimarães Carvalho"},
};

// Whether two words' boxes share more than the rim that the boxes of
// neighbouring words and lines may: ink of one printed over the other.
bool overlap(const PdfText::Word &a, const PdfText::Word &b)
{
    const QRectF shared = a.box.intersected(b.box);
    const double lineHeight = qMin(a.box.height(), b.box.height());
    return shared.width() > 1 && shared.height() > lineHeight / 2;
}

// "A" over "B", for each pair of words of `words` printed one over the other.
QStringList overlaps(const QList<PdfText::Word> &words)
{
    QStringList found;
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            if (overlap(words.at(i), words.at(j)))
                found.append(
                    QStringLiteral("\"%1\" over \"%2\"").arg(words.at(i).text, words.at(j).text));
        }
    }
    return found;
}

// "A" in the bottom band, for each word of `words` printed as low as the
// page's "k of N" but that number's own, which stands right of the page's
// middle `middle`: a section drawn past the room the page keeps for it.
QStringList inBottomBand(const QList<PdfText::Word> &words, double middle)
{
    const QList<PdfText::Word> ofs = PdfText::occurrences(words, QStringLiteral("of"));
    if (ofs.isEmpty())
        return {QStringLiteral("no page number")};
    const double bandTop = ofs.last().box.top();
    static const QRegularExpression pageNumber(QStringLiteral("^(\\d+|of)$"));
    QStringList found;
    for (const PdfText::Word &word : words) {
        const bool own = qAbs(word.box.top() - bandTop) < 1 && word.box.left() > middle &&
                         pageNumber.match(word.text).hasMatch();
        if (!own && word.box.bottom() > bandTop)
            found.append(QStringLiteral("\"%1\" in the bottom band").arg(word.text));
    }
    return found;
}

// How often `word` stands in `words`, whole or broken over the lines of its
// place: a word wider than its line goes on on the next.
int printedTimes(const QList<PdfText::Word> &words, const QString &word)
{
    int times = 0;
    for (int i = 0; i < words.size(); ++i) {
        QString joined = words.at(i).text;
        for (int next = i + 1; joined != word && next < words.size() && word.startsWith(joined);
             ++next)
            joined += words.at(next).text;
        times += joined == word ? 1 : 0;
    }
    return times;
}

// A text an instrument sends (in Latin-1) as long as a sensor's label runs,
// commas and all.
const char kLongText[] =
    "Aceler\xf4metro triaxial, base magn\xe9tica, cabo 5 m, prensa 12, linha de corte";

// `text` over and over, cut to `length` characters.
QByteArray repeated(const QByteArray &text, int length)
{
    QByteArray result;
    while (result.size() < length)
        result += text + ' ';
    return result.left(length);
}

// `options` with every name the user gives shown, as long as real ones run.
QJsonObject withNames(QJsonObject options)
{
    for (const Name &name : kNames) {
        options.insert(QLatin1String(name.shown), true);
        options.insert(QLatin1String(name.key), QString::fromUtf8(name.text));
    }
    return options;
}

} // namespace

// Every model's report prints the names the user gives it and the texts the
// instrument sent, however long they may be, each whole within its own
// column: no word over another.
class TestReportNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!PdfText::toolsAvailable())
            QSKIP("pdftotext is not installed");
        QVERIFY(m_dir.isValid());
        PdfText::keepIfAsked(m_dir);
    }

    // The first page, with the names as long as real ones run.
    void longNamesPrintReadable_data()
    {
        QTest::addColumn<QString>("productName");
        for (const QString &model : ModelReportRun::models())
            QTest::newRow(qPrintable(model)) << model;
    }

    void longNamesPrintReadable()
    {
        QFETCH(QString, productName);
        const RunChain run(
            ModelReportRun::make(productName, 12, QDateTime(QDate(2024, 5, 17), QTime(8, 0))));
        QVERIFY(run);
        const QJsonObject options = withNames(
            ModelReportRun::everySection(productName, m_dir.filePath(productName + " names")));
        const std::unique_ptr<VfPrinter> printer(PrinterFactory::create(productName));
        QVERIFY(printer);
        printer->setProductName(productName);
        printer->setSn(QStringLiteral("SIM0001"));
        ReportWords page;
        QVERIFY(page.print(printer.get(), options, run.get()));

        // The company evaluated and the valuation company, which every
        // report prints, stand whole on the page.
        for (const char *text : {kNames[0].text, kNames[3].text}) {
            for (const QString &word : QString::fromUtf8(text).split(QLatin1Char(' ')))
                QVERIFY2(!page.word(word).text.isEmpty(), qPrintable(word));
        }
        const QStringList found = overlaps(page.words());
        QVERIFY2(found.isEmpty(),
                 qPrintable(productName + ": " + found.join(QStringLiteral(", "))));
    }

    // Every page of every model's report, with every text the instrument
    // sends (its serial number and certificate, the runs' names, labels,
    // sensor, board and sampler texts, stop reasons) as long as a label runs
    // and as long as a text may be, prints each within its own place: no
    // word over another.
    void instrumentTextsPrintReadable_data()
    {
        QTest::addColumn<QString>("productName");
        QTest::addColumn<QByteArray>("text");
        const QByteArray longText(kLongText);
        for (const QString &model : ModelReportRun::models()) {
            QTest::addRow("%s, long", qPrintable(model)) << model << longText;
            QTest::addRow("%s, at the limit", qPrintable(model))
                << model << repeated(longText, TextLimit::MaxCharacters);
            // Words this narrow fill each line to within a hair of where it
            // wraps: a text wrapped wider than its place shows.
            QTest::addRow("%s, narrow words", qPrintable(model))
                << model << "Sensor " + repeated("i", TextLimit::MaxCharacters - 7);
            // A faulty instrument's text without a blank: it breaks inside
            // its word wherever it is printed.
            QTest::addRow("%s, no blank", qPrintable(model))
                << model << simulatedFreeText(TextLimit::MaxCharacters);
        }
    }

    void instrumentTextsPrintReadable()
    {
        QFETCH(QString, productName);
        QFETCH(QByteArray, text);
        CoreRig rig(productName.toLatin1(), CoreRig::DefaultRecords, text);
        QVERIFY2(rig.isReady(), rig.failure());
        ReportViewer viewer;
        const QString file = m_dir.filePath(productName + " texts");
        const QJsonObject options = withNames(ModelReportRun::everySection(productName, file));
        QCOMPARE(rig.core().generateReport(QString::fromUtf8(QJsonDocument(options).toJson())), 0);
        const QString pdf = file + ".pdf";
        const int pages = PdfText::pageCount(pdf);
        QVERIFY(pages > 0);
        // Every page says which of how many it is, however many the texts
        // take.
        QCOMPARE(PdfText::checkedPages(pdf).size(), pages);
        // The frames span the page's printable width; nothing is printed
        // past them, nor in the bottom band.
        const std::unique_ptr<VfPrinter> printer(PrinterFactory::create(productName));
        QVERIFY(printer);
        const QRectF frames = printer->pageLayout().paintRect(QPageLayout::Point);
        const QString firstWord = QString::fromLatin1(text.split(' ').first());
        int printed = 0;
        QStringList found;
        for (int page = 1; page <= pages; ++page) {
            const QList<PdfText::Word> words = PdfText::words(pdf, page);
            printed += printedTimes(words, firstWord);
            QStringList onPage = overlaps(words) + inBottomBand(words, frames.center().x());
            for (const PdfText::Word &word : words) {
                if (word.box.left() < frames.left() || word.box.right() > frames.right())
                    onPage << QStringLiteral("\"%1\" past the frame").arg(word.text);
            }
            if (!onPage.isEmpty())
                found << QStringLiteral("page %1: ").arg(page) + onPage.join(QStringLiteral(", "));
        }
        QVERIFY2(found.isEmpty(),
                 qPrintable(productName + ": " + found.join(QStringLiteral("; "))));
        // The serial number stands in every page's top band; the run's texts
        // are printed besides.
        QVERIFY2(printed > pages, qPrintable(QString::number(printed)));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestReportNames)
#include "tst_reportnames.moc"
