// Any bytes as a data file of every registered model, opened through
// Core::parseFile (DataFileInput: half the inputs inside a valid envelope).
// Every file that opens, not a sample of them, is saved through
// Core::saveExperimentToFile and opened again: the saved file must open, with
// the same instrument and the same runs. Line 1 read a few bytes at a time
// (DataFileStream) is what the whole line gives.
//
// An input takes milliseconds: it opens and saves on this thread through the
// calls the application's workers make, in a Core of its own that goes with
// it (DataFileInput), so that the fuzzer's leak check after an input stays
// cheap and on. An input that takes much longer is worth a look.

#include "Core.h"
#include "DataFileEnvelope.h"
#include "DataFileInput.h"
#include "DataFileStream.h"
#include "Experiment.h"
#include "FuzzApp.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The instrument and every run of the opened chain, as the application
// holds them: compact, as it is compared for every input that opens.
QByteArray opened(Core &core)
{
    QJsonArray runs;
    for (Experiment *run = core.currentExperiment()->first(); run; run = run->next())
        runs.append(run->toJson());
    const QJsonObject state{{QStringLiteral("device"), core.device().toJsonObject()},
                            {QStringLiteral("runs"), runs}};
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

QByteArray indented(const QByteArray &compact)
{
    return QJsonDocument::fromJson(compact).toJson(QJsonDocument::Indented);
}

void fail(const DataFileInput &input, const char *fault, const QByteArray &detail = {})
{
    std::fprintf(stderr, "%s file: %s\n%s\n", qPrintable(input.productName()), fault,
                 detail.constData());
    std::abort();
}

// Line 1 of the content read `slice` bytes at a time: decoded only when it
// is plain Base64 (and then as Qt decodes it), digested and ended as the
// whole line is.
void compareSlicedLine(const DataFileInput &input, int slice)
{
    QByteArray content = input.content();
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    const DataFileStream::Line read = DataFileStream::read(device, content.size(), slice);
    const int lineBreak = content.indexOf('\n');
    if (read.lineBreaks != content.count('\n') || !read.whole)
        fail(input, "the line breaks read differ");
    if (lineBreak < 0)
        return;
    const QByteArray line = content.left(lineBreak);
    if (read.digest != QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex() ||
        read.end != content.mid(lineBreak + 1, read.end.size()))
        fail(input, "the digest or line 2 read differ");
    const QByteArray::FromBase64Result whole =
        QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    if (read.plain && (!whole || read.decoded != whole.decoded))
        fail(input, "line 1 read in slices decodes otherwise");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    DataFileInput::start(argc, argv, DataFileInput::Models::Readable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DataFileInput input(DataFileInput::Models::Readable);
    const bool opens = input.open(data, size);
    if (size > 0)
        compareSlicedLine(input, 1 + data[size - 1] % 7);
    if (!opens)
        return 0;
    Core &core = input.core();
    const QByteArray first = opened(core);

    const QString saved = QDir(QString::fromLocal8Bit(FuzzApp::scratchDir()))
                              .filePath(QStringLiteral("saved") + input.extension());
    if (core.saveExperimentToFile(saved) != 0)
        fail(input, "an opened file could not be saved");
    input.parse(saved);
    if (!core.currentExperiment())
        fail(input, "the saved file does not open");
    const QByteArray second = opened(core);
    if (first != second)
        fail(input, "the saved file opens with other contents",
             "first:\n" + indented(first) + "\nsecond:\n" + indented(second));
    return 0;
}
