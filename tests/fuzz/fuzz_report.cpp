// Every data file that opens (DataFileInput, as the data-file target) is
// printed through Core::generateReport with every section of its model's
// report switched on. A report of an opened file must be written; the
// fuzzer's time limit per input (-timeout) catches reports that take too long.
// The CSV written beside it (QUILLON, KESTRUM) holds the file's texts: it
// must be sound CSV with no cell a spreadsheet would run (CsvCheck).

#include "Core.h"
#include "CsvCheck.h"
#include "DataFileInput.h"
#include "FuzzApp.h"
#include "FuzzModel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QObject>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes the finished report in place of the desktop's viewer.
class Viewer : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &) {}
};

QString scratchFile(const QString &name)
{
    return QDir(QString::fromLocal8Bit(FuzzApp::scratchDir())).filePath(name);
}

QString reportOptions(const QString &productName)
{
    const FuzzModel *model = fuzzModel(productName);
    QJsonObject options = model && model->reportOptions ? model->reportOptions() : QJsonObject();
    options.insert(QStringLiteral("fileName"),
                   QUrl::fromLocalFile(scratchFile(QStringLiteral("report.pdf"))).toString());
    return QString::fromUtf8(QJsonDocument(options).toJson());
}

void fail(const DataFileInput &input, const char *fault, const QString &detail = QString())
{
    std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(input.productName()), fault,
                 qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    DataFileInput::start(argc, argv, DataFileInput::Models::Printable);
    static Viewer viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFileInput input(DataFileInput::Models::Printable);
    if (!input.open(data, size))
        return 0;
    QFile csv(scratchFile(QStringLiteral("report.csv")));
    csv.remove();
    if (input.core().generateReport(reportOptions(input.productName())) != 0)
        fail(input, "the report of an opened file failed");
    if (!csv.open(QIODevice::ReadOnly))
        return 0;
    const QString fault = CsvCheck::check(csv.readAll());
    if (!fault.isEmpty())
        fail(input, "the CSV beside the report", fault);
    return 0;
}

#include "fuzz_report.moc"
