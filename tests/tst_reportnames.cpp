#include "ModelReportRun.h"
#include "PdfText.h"
#include "PrinterFactory.h"
#include "ReportWords.h"
#include "RunChain.h"
#include "VfPrinter.h"

#include <QJsonObject>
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

} // namespace

// The first page of every model's report, with the names the user gives it
// as long as real ones run, prints each name whole within its own column:
// no word over another.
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
        QJsonObject options =
            ModelReportRun::everySection(productName, m_dir.filePath(productName + " names"));
        for (const Name &name : kNames) {
            options.insert(QLatin1String(name.shown), true);
            options.insert(QLatin1String(name.key), QString::fromUtf8(name.text));
        }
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

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestReportNames)
#include "tst_reportnames.moc"
