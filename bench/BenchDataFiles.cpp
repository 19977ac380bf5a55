/*
 * Builds the synthetic data files the benchmarks open. It widens a template run's lists (bands per
 * axis, quantities with per-sample values), then writes runs whole through the application's
 * envelope encoder, or streamed in parts through WholeFile. The writers report the written size or
 * the error on the given stream through one helper. writeChain alone assembles the envelope by
 * hand: it base64-encodes compact JSON piece by piece and appends an MD5 digest of the encoded
 * text, so the whole file is never held.
 */
#include "BenchDataFiles.h"

#include "Base64Stream.h"
#include "CompactJson.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "JsonText.h"
#include "Log.h"
#include "SavedChain.h"
#include "WholeFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

namespace BenchDataFiles {

QJsonObject band(int i, const char *valueKey, const QString &value)
{
    // Frequencies rise by 10 from 50, so band 3 gives "80.00"; the index and frequency are stored
    // as text.
    return QJsonObject{{QStringLiteral("freqIdx"), QString::number(i)},
                       {QStringLiteral("frequency"), QString::number(50 + 10 * i, 'f', 2)},
                       {QLatin1String(valueKey), value}};
}

QJsonObject quillonWithBands(const QJsonObject &run, int perAxis, bool allFields)
{
    QJsonArray axis;
    for (int i = 0; i < perAxis; ++i) {
        // Every band carries the same value "0.35"; with allFields false a band is only {"amr":
        // "0.35"}.
        axis.append(allFields ? band(i, "amr", QStringLiteral("0.35"))
                              : QJsonObject{{QStringLiteral("amr"), QStringLiteral("0.35")}});
    }
    QJsonObject results = run.value(QStringLiteral("results")).toObject();
    // One axis array is reused for all three axes, so amrList holds three identical lists; the
    // other fields of results are kept.
    results.insert(QStringLiteral("amrList"), QJsonArray{axis, axis, axis});
    // Qt's implicit sharing means inserting into this copy leaves run unchanged.
    QJsonObject wide = run;
    wide.insert(QStringLiteral("results"), results);
    return wide;
}

QJsonObject rumoWithQuantities(const QJsonObject &run, int count, bool withValues,
                               int valuedSamples)
{
    QJsonObject results = run.value(QStringLiteral("results")).toObject();
    const QJsonArray codes = results.value(QStringLiteral("quantitiesInfoList")).toArray();
    QJsonArray quantities;
    QJsonArray statistics;
    for (int i = 0; i < count; ++i) {
        // Codes cycle through the template's list, which must hold at least one code: with 3
        // codes, quantity 4 takes code 1.
        quantities.append(codes.at(i % codes.size()));
        // Statistics cycle from 20.00 to 29.00, and the same list serves as average, max and min.
        statistics.append(QString::number(20 + i % 10, 'f', 2));
    }
    results.insert(QStringLiteral("quantitiesInfoList"), quantities);
    for (const char *key : {"averageList", "maxList", "minList"})
        results.insert(QLatin1String(key), statistics);
    QJsonObject wide = run;
    wide.insert(QStringLiteral("results"), results);
    if (!withValues)
        return wide;
    QJsonArray samples;
    const QJsonArray all = run.value(Experiment::samplesKey()).toArray();
    // Keeps only the first valuedSamples samples, or fewer if the run has fewer; the rest are left
    // out of the written run.
    for (int s = 0; s < valuedSamples && s < all.size(); ++s)
        samples.append(all.at(s));
    for (int s = 0; s < samples.size(); ++s) {
        QJsonArray values;
        for (int i = 0; i < count; ++i)
            values.append(QString::number(20 + (s + i) % 10 + 0.25 * (i % 4), 'f', 2));
        QJsonObject sample = samples.at(s).toObject();
        sample.insert(QStringLiteral("physicalQuantitiesList"), values);
        // at() returns a copy, so the changed sample is put back by replace.
        samples.replace(s, sample);
    }
    wide.insert(Experiment::samplesKey(), samples);
    return wide;
}

QString modelStem(const QString &productName)
{
    // Lowercases, drops spaces, then spells '+' as "plus": "AB 3+" becomes "ab3plus".
    QString stem = productName.toLower();
    return stem.replace(QLatin1Char(' '), QString())
        .replace(QLatin1Char('+'), QStringLiteral("plus"));
}

namespace {

QJsonObject instrument(const QString &productName)
{
    Device device;
    device.setProductName(productName);
    return device.toJson();
}

bool written(bool ok, const QString &path, const QString &error, QTextStream &out)
{
    // The size is read back from the file system after the write.
    if (ok)
        out << path << ": " << QFileInfo(path).size() << " bytes\n";
    else
        out << "could not write " << path << ": " << error << "\n";
    out.flush();
    return ok;
}

} // namespace

bool writeRuns(const QString &path, const QString &productName, const QList<QJsonObject> &runs,
               QTextStream &out)
{
    // The whole encoded file is held in memory here, unlike the streamed writers.
    const QByteArray content = DataFileEnvelope::encode(
        DataFileEnvelope::document(QStringLiteral("bench"), instrument(productName), runs));
    QString error;
    return written(WholeFile::write(path, content, &error), path, error, out);
}

bool writeRunStreamed(const QString &path, const QString &productName, Experiment &run,
                      QTextStream &out)
{
    return writeChainStreamed(path, productName, run, 1, out);
}

bool writeChainStreamed(const QString &path, const QString &productName, Experiment &run, int count,
                        QTextStream &out)
{
    // The chain's samples are moved into writeParts, which turns them into JSON part by part
    // through the writer that WholeFile provides.
    SavedChain chain(run, productName, count);
    QString error;
    const bool ok = WholeFile::write(
        path,
        [&](const WholeFile::PartWriter &write) {
            DataFileEnvelope::writeParts(chain.document, Experiment::samplesKey(),
                                         std::move(chain.samples), write);
        },
        &error);
    return written(ok, path, error, out);
}

bool writeCompactCopy(const QString &from, const QString &to, QTextStream &out)
{
    QFile file(from);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "could not read " << from << "\n";
        return false;
    }
    QByteArray line = file.readLine();
    file.close();
    // Only the first line is decoded and compacted, after its newline is removed; anything after
    // that line is not copied.
    line.chop(line.endsWith('\n') ? 1 : 0);
    const QByteArray compact = compactJson(QByteArray::fromBase64(line)).toBase64();
    // Releases the original text so that only the compact copy stays held during the write.
    line = QByteArray();
    QString error;
    const bool ok = WholeFile::write(to, compact + DataFileEnvelope::lineEnd(compact), &error);
    return written(ok, to, error, out);
}

bool writeChain(const QString &path, const QString &productName, int count, bool named,
                QTextStream &out)
{
    // The text Qt writes for the document, compact: "Body" comes before
    // "Info" as keys are sorted.
    const QByteArray run =
        named ? QJsonDocument(QJsonObject{{QStringLiteral("deviceName"), productName}})
                    .toJson(QJsonDocument::Compact)
              : QByteArray("{}");
    const QJsonObject info{{QStringLiteral("Sw"), QStringLiteral("bench")},
                           {QStringLiteral("Device"), instrument(productName)}};
    // Closes the Body array, adds Info, then closes the document; compact key order puts Body
    // first.
    const QByteArray tail =
        "],\"Info\":" + QJsonDocument(info).toJson(QJsonDocument::Compact) + "}";
    // Runs are joined 65536 at a time, so a part holds at most that many copies of run plus their
    // commas.
    constexpr int kRunsPerPart = 1 << 16;
    QString error;
    const bool ok = WholeFile::write(
        path,
        [&](const WholeFile::PartWriter &write) {
            Base64Stream text;
            QCryptographicHash digest(QCryptographicHash::Md5);
            // Appends the JSON to the base64 stream, then takes whatever encoded text is ready,
            // hashes it and writes it. The result says whether writing may go on.
            const auto give = [&](const QByteArray &json) {
                text.append(json);
                const QByteArray part = text.takeText();
                digest.addData(part);
                return write(part);
            };
            bool writing = give("{\"Body\":[");
            for (int first = 0; writing && first < count; first += kRunsPerPart) {
                QByteArray part;
                for (int i = first; i < qMin(count, first + kRunsPerPart); ++i) {
                    // The comma goes before every run except the very first, so parts join into
                    // one array; run 65536, which opens part two, gets its leading comma here.
                    if (i > 0)
                        part += ',';
                    part += run;
                }
                writing = give(part);
            }
            // After a failed write, neither the tail nor the digest is written.
            if (!writing)
                return;
            text.append(tail);
            // The remaining encoded text is hashed too, so the digest covers all the base64 text.
            const QByteArray last = text.finish();
            digest.addData(last);
            // The hex digest goes on its own line, only after the text was written.
            if (write(last))
                write('\n' + digest.result().toHex());
        },
        &error);
    return written(ok, path, error, out);
}

} // namespace BenchDataFiles
