#include "DataFileEnvelope.h"

#include "Base64Stream.h"
#include "Base64Text.h"
#include "DataFileStream.h"
#include "JsonElementMaker.h"
#include "JsonReader.h"
#include "JsonText.h"
#include "JsonTextLength.h"
#include "MemoryPages.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

namespace {

// The hexadecimal MD5 of line 1.
constexpr int kDigestLength = 32;
// The bytes digested between two returns of pages.
constexpr int kDigestSlice = 4 << 20;

// The member of the document that holds the runs.
QString bodyKey()
{
    return QStringLiteral("Body");
}

// The last line break of `content`, or -1. A data file's break is among its
// last bytes: line 1 is looked at for another only as it is digested, not
// read once more beforehand just to find its end.
int lastLineBreak(const QByteArray &content)
{
    for (int i = content.size() - 1; i >= 0; --i) {
        if (content.at(i) == '\n')
            return i;
    }
    return -1;
}

struct LineDigest
{
    QByteArray digest;
    // Whether the line holds a line break of its own.
    bool holdsBreak = false;
};

// The digest of `line` read a slice at a time, each slice looked at for a
// line break while it is at hand. When `givingBack`, once `decodedAll` each
// whole memory page read is given back to the system (its bytes are not read
// again).
LineDigest digestOfLine(char *line, int size, bool givingBack, const std::atomic<bool> &decodedAll)
{
    QCryptographicHash made(QCryptographicHash::Md5);
    LineDigest digest;
    int givenBack = 0;
    for (int from = 0; from < size; from += kDigestSlice) {
        const int to = std::min(size, from + kDigestSlice);
        digest.holdsBreak = digest.holdsBreak || std::memchr(line + from, '\n', size_t(to - from));
        made.addData(line + from, to - from);
        if (givingBack && decodedAll)
            givenBack = MemoryPages::giveBack(line, givenBack, to);
    }
    digest.digest = made.result().toHex();
    return digest;
}

} // namespace

QByteArray DataFileEnvelope::digest(const QByteArray &line)
{
    return QCryptographicHash::hash(line, QCryptographicHash::Md5).toHex();
}

QByteArray DataFileEnvelope::encode(const QJsonDocument &document)
{
    QByteArray content = line(document);
    content += lineEnd(content);
    return content;
}

QByteArray DataFileEnvelope::line(const QJsonDocument &document)
{
    return line(document, QString(), {});
}

QByteArray DataFileEnvelope::line(const QJsonDocument &document, const QString &samplesKey,
                                  std::vector<JsonText::Elements> samples)
{
    const JsonText::MadeArrays made{bodyKey(), samplesKey, std::move(samples)};
    // Each part of the JSON is encoded as it is written and let go of: the
    // whole JSON is never held beside the whole line.
    Base64Stream text;
    if (document.isObject())
        JsonText::indentedParts(document.object(), made,
                                [&text](QByteArray part) { text.append(part); });
    else
        text.append(document.toJson(QJsonDocument::Indented));
    // Room for the line break and the digest after it.
    return text.finish(1 + kDigestLength);
}

void DataFileEnvelope::writeParts(const QJsonDocument &document, const QString &samplesKey,
                                  std::vector<JsonText::Elements> samples,
                                  const std::function<bool(const QByteArray &)> &write)
{
    const JsonText::MadeArrays made{bodyKey(), samplesKey, std::move(samples)};
    Base64Stream text;
    QCryptographicHash lineDigest(QCryptographicHash::Md5);
    bool writing = true;
    const auto give = [&](const QByteArray &part) {
        if (!writing || part.isEmpty())
            return;
        lineDigest.addData(part);
        writing = write(part);
    };
    if (document.isObject()) {
        JsonText::indentedParts(document.object(), made, [&](QByteArray part) {
            text.append(part);
            part = QByteArray();
            give(text.takeText());
        });
    } else {
        text.append(document.toJson(QJsonDocument::Indented));
    }
    give(text.finish());
    if (writing)
        write('\n' + lineDigest.result().toHex());
}

QByteArray DataFileEnvelope::lineEnd(const QByteArray &line)
{
    return '\n' + digest(line);
}

DataFileEnvelope::Status DataFileEnvelope::decode(QByteArray content, QJsonObject &root,
                                                  JsonElementMaker *maker, const Admission &admit)
{
    const Status status = decodeChecked(std::move(content), root, maker, admit);
    if (status != Ok && maker)
        maker->prepare({});
    return status;
}

std::optional<DataFileEnvelope::Status> DataFileEnvelope::decode(QIODevice &device, qint64 maxBytes,
                                                                 QJsonObject &root,
                                                                 JsonElementMaker *maker,
                                                                 const Admission &admit)
{
    // The text is made in one piece, as large as the device tells, before
    // anything of it is read.
    const qint64 expected = std::clamp<qint64>(device.size() - device.pos(), 0, maxBytes);
    if (admit.text && !admit.text(DataFileStream::decodedBytes(expected),
                                  DataFileStream::readingBytes(expected))) {
        if (maker)
            maker->prepare({});
        return TooLarge;
    }
    DataFileStream::Line line = DataFileStream::read(device, maxBytes);
    // The rules of decodeChecked, in its order.
    Status status = Ok;
    if (!line.whole || line.lineBreaks != 1)
        status = Malformed;
    else if (line.digest != line.end)
        status = DigestMismatch;
    else if (!line.plain)
        return std::nullopt;
    else
        status = parseJson(std::move(line.decoded), root, maker, admit);
    if (status != Ok && maker)
        maker->prepare({});
    return status;
}

DataFileEnvelope::Status DataFileEnvelope::decodeChecked(QByteArray content, QJsonObject &root,
                                                         JsonElementMaker *maker,
                                                         const Admission &admit)
{
    const int end = lastLineBreak(content);
    if (end < 0)
        return Malformed;
    const QByteArray expected = content.mid(end + 1);
    // Content that is this call's alone may be given back as it is read
    // (not detached: its copy below is the digest's, and the decoding is
    // done with the pages by then).
    const bool owned = content.isDetached() && content.capacity() >= content.size();
    std::atomic<bool> decodedAll{false};
    // The digest of a large file takes as long as decoding and parsing it:
    // both run at once, and the digest still decides first. Whichever of the
    // two is done with the content last lets it go; once the decoding is
    // done, the digest gives back what it has read as it goes, so that a
    // digest held back by busy cores does not keep the whole file beside
    // the parsed document.
    // The content is held already; its text is made beside it.
    if (admit.text && !admit.text(DataFileStream::decodedBytes(end), 0))
        return TooLarge;
    const auto digestOf = [content, end, owned, &decodedAll]() mutable {
        // Only an owned content is written to (its pages given back).
        const LineDigest made =
            digestOfLine(const_cast<char *>(content.constData()), end, owned, decodedAll);
        content = QByteArray();
        return made;
    };
    std::future<LineDigest> lineDigest;
    // A process that can start no more threads (short of address space)
    // digests the line once it is decoded.
    try {
        lineDigest = std::async(std::launch::async, digestOf);
    } catch (const std::system_error &) {
        lineDigest = std::async(std::launch::deferred, digestOf);
    }
    QByteArray::FromBase64Result decoded =
        Base64Text::decode(QByteArray::fromRawData(content.constData(), end));
    decodedAll = true;
    content = QByteArray();
    QJsonObject document;
    const Status parsed =
        decoded ? parseJson(std::move(decoded.decoded), document, maker, admit) : Malformed;
    const LineDigest line = lineDigest.get();
    // A file of more than two lines.
    if (line.holdsBreak)
        return Malformed;
    if (line.digest != expected)
        return DigestMismatch;
    if (parsed != Ok)
        return parsed;
    root = document;
    return Ok;
}

DataFileEnvelope::Status DataFileEnvelope::parseJson(QByteArray json, QJsonObject &root,
                                                     JsonElementMaker *maker,
                                                     const Admission &admit)
{
    // Refused before it is parsed: a page or a report would spend minutes
    // laying out a text of megabytes.
    if (JsonTextLength::exceeds(json, MaxTextLength))
        return Malformed;
    QJsonDocument document;
    JsonReader::Reading outcome = JsonReader::Reading::NotJson;
    if (admit.json) {
        const std::optional<JsonReader::Admission> admitted = admit.json(json);
        if (!admitted)
            return TooLarge;
        document = JsonReader::takeDocument(std::move(json), &outcome, maker, *admitted);
    } else {
        bool parsed = false;
        document = JsonReader::takeDocument(std::move(json), &parsed, maker);
        outcome = parsed ? JsonReader::Reading::Parsed : JsonReader::Reading::NotJson;
    }
    if (outcome == JsonReader::Reading::Refused)
        return TooLarge;
    if (outcome != JsonReader::Reading::Parsed || !document.isObject())
        return Malformed;
    root = document.object();
    return Ok;
}

QList<QJsonObject> DataFileEnvelope::runObjects(const QJsonObject &root)
{
    const QJsonValue body = root.value(bodyKey());
    if (body.isObject())
        return {body.toObject()};
    QList<QJsonObject> runs;
    const QJsonArray array = body.toArray();
    for (const QJsonValue &run : array) {
        if (run.isObject())
            runs.append(run.toObject());
    }
    return runs;
}

QJsonDocument DataFileEnvelope::document(const QString &revision, const QJsonObject &device,
                                         const QList<QJsonObject> &runs)
{
    QJsonArray body;
    for (const QJsonObject &run : runs)
        body.append(run);
    const QJsonObject info{{QStringLiteral("Sw"), revision}, {QStringLiteral("Device"), device}};
    return QJsonDocument(QJsonObject{{QStringLiteral("Info"), info}, {bodyKey(), body}});
}
