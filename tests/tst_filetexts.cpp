#include "Core.h"
#include "CoreRig.h"
#include "DataFileEnvelope.h"
#include "FreeTexts.h"
#include "JsonTextLength.h"
#include "ModelRegistry.h"
#include "TestWait.h"
#include "TextLimit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The data file of `rig`'s runs with their free texts set to `text`.
QByteArray fileWithText(CoreRig &rig, const QString &path, const QString &text)
{
    if (rig.core().saveExperimentToFile(path) != 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromBase64(content.left(content.indexOf('\n'))))
            .object();
    return DataFileEnvelope::encode(QJsonDocument(withFreeTexts(root, text)));
}

} // namespace

// A text of a data file longer than any instrument writes is refused with the
// file, in whichever model's file and wherever it stands, before a page or a
// report spends minutes laying it out; a text as long as allowed is shown.
class TestFileTexts : public QObject
{
    Q_OBJECT

private slots:
    // The strings of a JSON text measured on the text, as Qt reads them: an
    // escape is one character, so is a UTF-8 sequence, and a quote after an
    // escaped backslash ends its string.
    void textsMeasuredAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("exceeds");
        QTest::newRow("at the limit") << QByteArray("{\"a\": \"abcd\"}") << false;
        QTest::newRow("one more") << QByteArray("{\"a\": \"abcde\"}") << true;
        QTest::newRow("a key") << QByteArray("{\"abcde\": 1}") << true;
        QTest::newRow("in an array") << QByteArray("[1, \"ab\", \"abcde\"]") << true;
        QTest::newRow("escapes") << QByteArray("{\"a\": \"\\u00e9\\n\\t\\u00e9\"}") << false;
        QTest::newRow("escaped quote") << QByteArray("{\"a\": \"ab\\\"cd\"}") << true;
        QTest::newRow("escaped backslash ends")
            << QByteArray("{\"a\": \"ab\\\\\", \"b\": \"cd\"}") << false;
        QTest::newRow("UTF-8") << QByteArray("{\"a\": \"\xc3\xa9\xc3\xa9\xe2\x82\xac\xc3\xa9\"}")
                               << false;
        QTest::newRow("UTF-8, one more")
            << QByteArray("{\"a\": \"\xc3\xa9\xc3\xa9\xe2\x82\xac\xc3\xa9x\"}") << true;
        // Qt takes a line break inside a string.
        QTest::newRow("raw line breaks") << QByteArray("{\"a\": \"ab\ncd\ne\"}") << true;
        QTest::newRow("left open") << QByteArray("{\"a\": \"abcdef") << true;
        QTest::newRow("numbers only") << QByteArray("{\"a\": [123456, 7.5e10]}") << false;
    }

    void textsMeasuredAsQtReadsThem()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, exceeds);
        constexpr int kLimit = 4;
        QCOMPARE(JsonTextLength::exceeds(json, kLimit), exceeds);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error == QJsonParseError::NoError) {
            const QJsonValue root =
                document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
            QCOMPARE(longestText(root) > kLimit, exceeds);
        }
    }

    // A text cut to the length a text may have (as a text from an
    // instrument is where it arrives) is one the file's reader takes, by the
    // reader's own count: a character beyond 16 bits counts once and is
    // never split; the text one character longer is refused.
    void cutTextIsOneTheFileTakes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        const int limit = TextLimit::MaxCharacters;
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("as long as allowed") << QString(limit, 'x') << limit;
        QTest::newRow("one more") << QString(limit + 1, 'x') << limit;
        QTest::newRow("Latin-1") << QString(2 * limit, QChar(0xe9)) << limit;
        QTest::newRow("beyond 16 bits, as long as allowed") << face.repeated(limit) << 2 * limit;
        QTest::newRow("beyond 16 bits") << face.repeated(limit + 1) << 2 * limit;
        QTest::newRow("a pair at the limit") << QString(limit - 1, 'x') + face + 'y' << limit + 1;
        QTest::newRow("a megabyte") << QString(1000000, 'L') << limit;
    }

    void cutTextIsOneTheFileTakes()
    {
        QFETCH(QString, text);
        QFETCH(int, kept);
        const QString fitted = TextLimit::fitted(text);
        QCOMPARE(fitted, text.left(kept));
        QVERIFY(TextLimit::fits(fitted));
        const auto json = [](const QString &value) {
            return QJsonDocument(QJsonObject{{"label", value}}).toJson();
        };
        QVERIFY(!JsonTextLength::exceeds(json(fitted), DataFileEnvelope::MaxTextLength));
        QCOMPARE(JsonTextLength::exceeds(json(text), DataFileEnvelope::MaxTextLength),
                 fitted != text);
        QCOMPARE(TextLimit::fits(text), fitted == text);
    }

    // Every model's file with its free texts (labels, serial numbers) as long
    // as allowed opens and shows them; one character more, and the file is
    // invalid.
    void longestTextOfEveryModel_data()
    {
        QTest::addColumn<QString>("model");
        for (const QString &model : CoreRig::models())
            QTest::newRow(qPrintable(model)) << model;
    }

    void longestTextOfEveryModel()
    {
        QFETCH(QString, model);
        CoreRig rig(model.toLatin1());
        QVERIFY2(rig.isReady(), rig.failure());
        QTemporaryDir dir;
        const QString path =
            dir.filePath("run" + ModelRegistry::instance().byProductName(model)->extension);
        for (int length : {DataFileEnvelope::MaxTextLength, DataFileEnvelope::MaxTextLength + 1}) {
            // Not plain ASCII, as a label may be.
            const QString text = QString(length - 1, QLatin1Char('x')) + QChar(0xe9);
            const QByteArray content = fileWithText(rig, path, text);
            QVERIFY(!content.isEmpty());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
            file.close();
            QSignalSpy invalid(&rig.core(), &Core::invalidFile);
            rig.core().parseFile(path);
            const bool allowed = length <= DataFileEnvelope::MaxTextLength;
            QCOMPARE(invalid.count(), allowed ? 0 : 1);
            QCOMPARE(rig.core().currentExperiment() != nullptr, allowed);
            if (allowed)
                QCOMPARE(rig.core().device().toJsonObject().value("SN").toString(), text);
        }
    }

    // A sound level meter's run labelled with 10 MB of text, read in the
    // background as the application opens a file: refused, as one character
    // too many is.
    void tenMegabyteLabelIsRefused()
    {
        CoreRig rig("BEMARI");
        QVERIFY2(rig.isReady(), rig.failure());
        QTemporaryDir dir;
        const QString path = dir.filePath("label.bmv");
        const QByteArray content = fileWithText(rig, path, QString(10 << 20, QLatin1Char('L')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        QSignalSpy invalid(&rig.core(), &Core::invalidFile);
        QSignalSpy finished(&rig.core(), &Core::fileReadFinished);
        QCOMPARE(rig.core().startParseFile(path), 0);
        WAIT_VERIFY_WHILE_MOVING(!finished.isEmpty(), TestWait::workersProgress());
        QCOMPARE(invalid.count(), 1);
        QVERIFY(!rig.core().currentExperiment());
    }
};

QTEST_MAIN(TestFileTexts)
#include "tst_filetexts.moc"
