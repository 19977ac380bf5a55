#pragma once

#include "JsonReader.h"
#include "JsonText.h"
#include "TextLimit.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

class JsonElementMaker;
class QIODevice;

// The data-file envelope shared by every model: line 1 is the Base64 text of
// the indented JSON document, then "\n", then line 2, the lower-case MD5 of
// the bytes of line 1. Nothing follows line 2.
class DataFileEnvelope
{
public:
    enum Status
    {
        Ok = 0,
        DigestMismatch = 1,
        Malformed = 2,
        // Its content would take more memory than a file may (see
        // FileMemoryBound): refused before it is parsed.
        TooLarge = 3
    };

    // What a file's reading may take, asked before it is taken; each part
    // left empty lets everything through.
    struct Admission
    {
        // Before its line is decoded: whether its text may be, at most
        // `textBytes`, beside `otherBytes` the decoding holds with it (the
        // line itself, when it is read whole). False refuses the file
        // (TooLarge) before the text is made.
        std::function<bool(qint64 textBytes, qint64 otherBytes)> text;
        // Once its digest is checked, before it is parsed: how the reader
        // may read the decoded JSON text `json`; none refuses the file
        // (TooLarge) before any of its document is made.
        std::function<std::optional<JsonReader::Admission>(const QByteArray &json)> json;
    };

    // The most characters of a text (TextLimit): the application cuts any
    // longer text an instrument sends, so a file with a longer text (a key
    // or a value) was not written by this system, and is refused as
    // malformed.
    static constexpr int MaxTextLength = TextLimit::MaxCharacters;

    // The exact bytes of a data file holding `document`.
    static QByteArray encode(const QJsonDocument &document);
    // The same in two parts: line 1, then what follows it (the digest of a
    // large file takes a while: it can be made while line 1 is written).
    static QByteArray line(const QJsonDocument &document);
    // Line 1 of a document whose runs hold an empty sample list at
    // `samplesKey`, each written with its run's `samples` as the text is
    // made: the file of a day's samples never holds them all as JSON.
    static QByteArray line(const QJsonDocument &document, const QString &samplesKey,
                           std::vector<JsonText::Elements> samples);
    static QByteArray lineEnd(const QByteArray &line);
    // The whole content of `line(document, samplesKey, samples)` followed by
    // its end, given to `write` a part at a time as it is made, until
    // `write` refuses one: the JSON, the text and the file are never held
    // whole.
    static void writeParts(const QJsonDocument &document, const QString &samplesKey,
                           std::vector<JsonText::Elements> samples,
                           const std::function<bool(const QByteArray &part)> &write);
    // Checks the envelope and decodes its JSON object into `root`. Content
    // handed over (std::move) is let go of once its Base64 text is decoded,
    // and that text once it is parsed: a large file, its JSON text and its
    // document are never all held at once. The samples under the key of a
    // `maker` are made by it (see JsonReader::takeDocument); it holds none
    // of them when the content is refused. A text that `admit` refuses is
    // refused (TooLarge): before it is decoded when it could not be held,
    // else after the digest is checked, before it is parsed, or before the
    // reader reads it whole where it found it would not cut as admitted.
    static Status decode(QByteArray content, QJsonObject &root, JsonElementMaker *maker = nullptr,
                         const Admission &admit = {});
    // The same read from `device` to its end, of at most `maxBytes`, and
    // decoded as it is read (DataFileStream); none when its line 1 is not
    // plain text there, to be read whole and given to the call above. A
    // device whose text `admit` refuses is not read.
    static std::optional<Status> decode(QIODevice &device, qint64 maxBytes, QJsonObject &root,
                                        JsonElementMaker *maker = nullptr,
                                        const Admission &admit = {});
    // The run objects of "Body": every element of an array, or an object
    // taken as one run. Anything else holds no run.
    static QList<QJsonObject> runObjects(const QJsonObject &root);
    // {"Info": {"Sw": revision, "Device": device}, "Body": runs}
    static QJsonDocument document(const QString &revision, const QJsonObject &device,
                                  const QList<QJsonObject> &runs);

private:
    static QByteArray digest(const QByteArray &line);
    static Status decodeChecked(QByteArray content, QJsonObject &root, JsonElementMaker *maker,
                                const Admission &admit);
    // The JSON object of the bytes `json`: Malformed when it is none,
    // TooLarge when `admit` refuses the text.
    static Status parseJson(QByteArray json, QJsonObject &root, JsonElementMaker *maker,
                            const Admission &admit);
};
