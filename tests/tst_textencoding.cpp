// How a text of an instrument's reply is decoded: UTF-8 as it was, and where
// the bytes are no UTF-8, ISO 8859-1 (the instruments' 8-bit text), whole;
// never a replacement character for a byte the instrument sent.
#include "TextEncoding.h"

#include <QtTest>

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *name, const QByteArray &bytes, bool utf8,
                            const QString &text) { QTest::newRow(name) << bytes << utf8 << text; };
        row("ASCII", "Teste 3", true, "Teste 3");
        const QString accented = QString::fromUtf8("Teste n\u00ba3 \u00e7 \u00b5 \u00ff");
        row("two-byte UTF-8", accented.toUtf8(), true, accented);
        row("three-byte UTF-8", "\xe2\x82\xac 5", true, QString::fromUtf8("\u20ac 5"));
        row("four-byte UTF-8", "\xf0\x9f\x98\x80", true, QString::fromUtf8("\U0001F600"));
        row("highest code point", "\xf4\x8f\xbf\xbf", true, QString::fromUcs4(U"\U0010FFFF", 1));
        row("a replacement character sent", "\xef\xbf\xbd", true,
            QString(QChar::ReplacementCharacter));
        row("ISO 8859-1", accented.toLatin1(), true, accented);
        // One byte that is no UTF-8 makes the whole text ISO 8859-1.
        row("UTF-8 beside ISO 8859-1", "\xc2\xba\xba", true,
            QString::fromUtf8("\u00c2\u00ba\u00ba"));
        row("sequence cut at the end", "ab\xe2\x82", true, QString::fromUtf8("ab\u00e2\u0082"));
        row("continuation byte alone", "\x80 a", true, QString::fromUtf8("\u0080 a"));
        row("overlong form", "\xc0\xaf", true, QString::fromUtf8("\u00c0\u00af"));
        row("overlong three-byte form", "\xe0\x80\xaf", true,
            QString::fromUtf8("\u00e0\u0080\u00af"));
        row("surrogate", "\xed\xa0\x80", true, QString::fromUtf8("\u00ed\u00a0\u0080"));
        row("beyond U+10FFFF", "\xf4\x90\x80\x80", true,
            QString::fromUtf8("\u00f4\u0090\u0080\u0080"));
        row("lead byte F5", "\xf5\x80\x80\x80", true,
            QString::fromUtf8("\u00f5\u0080\u0080\u0080"));
        // Only what stands before the first NUL is the text.
        row("NUL", QByteArray("n\xba\0\xc3\xa7", 5), true, QString::fromUtf8("n\u00ba"));
        row("UTF-8 before a NUL", QByteArray("\xc2\xba\0\xba", 4), true,
            QString::fromUtf8("\u00ba"));
        row("NUL first", QByteArray("\0abc", 4), true, QString(""));
        row("empty", QByteArray(), true, QString());
        // Where the instrument's format names ISO 8859-1, UTF-8 bytes too are
        // read so.
        row("ISO 8859-1 named", "n\xc2\xba", false, QString::fromUtf8("n\u00c2\u00ba"));
        row("ISO 8859-1 named, NUL", QByteArray("\xff\0\xff", 3), false,
            QString::fromUtf8("\u00ff"));
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, text);
        QCOMPARE(decodeInstrumentText(bytes, utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1),
                 text);
    }
};

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
