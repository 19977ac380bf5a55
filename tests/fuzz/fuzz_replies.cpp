// Instrument replies straight into every reply parser: the first byte picks
// the parser (ReplyParsers), the rest is the reply text as the parser gets it.
// The parsers must take any bytes without a crash or a sanitizer report, and
// what they keep for a data file must hold no text longer than a data file
// may (TextLimit): what the application saves, it opens again. Nor does a
// text they keep hold a replacement character that the reply did not: a text
// that is no UTF-8 is read as ISO 8859-1 (TextEncoding), every byte a
// character.

#include "FuzzApp.h"
#include "JsonTextLength.h"
#include "ReplyParsers.h"
#include "TextLimit.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzApp::start(argc, argv);
    ReplyParsers::all();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QList<FuzzParser> &parsers = ReplyParsers::all();
    const FuzzParser &parser = parsers.at(data[0] % parsers.size());
    const QByteArray reply(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    const QJsonValue kept = parser.parse(reply);
    const QByteArray json = QJsonDocument(QJsonArray{kept}).toJson();
    if (JsonTextLength::exceeds(json, TextLimit::MaxCharacters))
        qFatal("%s keeps a text longer than a data file holds", qPrintable(parser.name));
    static const QByteArray replacement = "\xef\xbf\xbd";
    if (json.contains(replacement) && !reply.contains(replacement))
        qFatal("%s turns a byte of the reply into a replacement character",
               qPrintable(parser.name));
    return 0;
}
