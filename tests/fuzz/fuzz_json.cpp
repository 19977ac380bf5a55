// Any bytes as JSON text: the reader that parses long arrays in pieces gives
// Qt's document, or Qt's error at Qt's offset, whatever the pieces' size; and
// taking the text whole, giving it back as its pieces are parsed, Qt's
// document and whether Qt read it, also when the arrays under a key are made
// from their text (with the made arrays in the place of their marks; a text
// refused leaves nothing made).

#include "JsonReader.h"
#include "JsonValueMaker.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    QJsonParseError expectedError;
    const QJsonDocument expected = QJsonDocument::fromJson(json, &expectedError);
    for (int piece : {1, 2, 3}) {
        QJsonParseError error;
        const QJsonDocument document = JsonReader::document(json, &error, piece);
        if (document != expected || error.error != expectedError.error ||
            error.offset != expectedError.offset) {
            std::fprintf(
                stderr, "pieces of %d: not Qt's document (error %d at %d, Qt's %d at %d)\n", piece,
                int(error.error), error.offset, int(expectedError.error), expectedError.offset);
            std::abort();
        }
        bool parsed = expectedError.error != QJsonParseError::NoError;
        const QJsonDocument taken = JsonReader::takeDocument(json, &parsed, piece);
        if (taken != expected || parsed != (expectedError.error == QJsonParseError::NoError)) {
            std::fprintf(stderr, "pieces of %d taken: not Qt's document (read %d, Qt's error %d)\n",
                         piece, int(parsed), int(expectedError.error));
            std::abort();
        }
        JsonValueMaker maker(QStringLiteral("a"));
        maker.prepare({1});
        bool madeParsed = !parsed;
        const QJsonDocument made = JsonReader::takeDocument(json, &madeParsed, piece, &maker);
        if (maker.withArrays(made) != expected || madeParsed != parsed ||
            (!madeParsed && !maker.holdsNothing())) {
            std::fprintf(stderr, "pieces of %d made: not Qt's document (read %d)\n", piece,
                         int(madeParsed));
            std::abort();
        }
    }
    return 0;
}
