/*
 * Checks how CalibrationCertificate reads the instrument's certificate reply and converts it to
 * and from JSON. The reply is a quoted text and a quoted device date-time, separated by a comma.
 * fromReply is driven by a table of replies, each with the expected return code, text and
 * device-form date. Rows that return -1 expect an empty text and a null date. jsonBothWays writes
 * a parsed certificate to JSON and reads it back, expecting the text, the date and its UTC offset
 * to survive. The last two tests cover ISO dates coming from QML and JSON that is not an object.
 */
#include "CalibrationCertificate.h"
#include "DeviceDateTime.h"

#include <QJsonDocument>
#include <QtTest>

// The calibration certificate from the instrument's reply and as JSON.
class TestCalibration : public QObject
{
    Q_OBJECT

private slots:
    void fromReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("certification");
        QTest::addColumn<QString>("date");
        // The -12 after the seconds is the zone field. jsonBothWays expects it to become an offset
        // of -3 hours, so the field counts quarter hours: -12 × 15 min = -180 min.
        QTest::newRow("text and date")
            << "\"CERT-2021/77\",\"21/10/29,14:20:02-12\"" << 0 << "CERT-2021/77"
            << "21/10/29,14:20:02-12";
        // Commas inside the quotes belong to the text: only the comma between the two quoted
        // fields separates them.
        QTest::newRow("text with a comma")
            << "\"LAB A, CERT 12\",\"21/10/29,14:20:02+04\"" << 0 << "LAB A, CERT 12"
            << "21/10/29,14:20:02+04";
        QTest::newRow("text of commas first, last and in a row")
            << "\",A, B,,\",\"21/10/29,14:20:02+04\"" << 0 << ",A, B,,"
            << "21/10/29,14:20:02+04";
        // Unquoted fields are also accepted. The first comma ends the text, and everything after
        // it, which itself holds a comma, is taken as the date-time.
        QTest::newRow("unquoted fields") << "CERT,21/10/29,14:20:02+00" << 0 << "CERT"
                                         << "21/10/29,14:20:02+00";
        // An opening quote with no closing quote fails the whole reply, so nothing is half-read.
        QTest::newRow("a quote left open") << "\"CERT 12,21/10/29,14:20:02+00" << -1 << ""
                                           << "";
        QTest::newRow("too few fields") << "\"CERT\",\"21/10/29\"" << -1 << ""
                                        << "";
        QTest::newRow("empty") << "" << -1 << ""
                               << "";
        // An instrument that holds no certificate.
        QTest::newRow("two empty texts") << "\"\",\"\"" << 0 << ""
                                         << "";
        // A quote followed by a space stays part of the text.
        QTest::newRow("one quote inside the text")
            << "\"CAL 12\" GAUGE\",\"21/10/29,14:20:02+00\"" << 0 << "CAL 12\" GAUGE"
            << "21/10/29,14:20:02+00";
        // Yet a byte between what looks like the closing quote and the comma fails the reply
        // instead of being read into the text.
        QTest::newRow("a byte glued after the text")
            << "\"CAL 12\"x,\"21/10/29,14:20:02+00\"" << -1 << ""
            << "";
        QTest::newRow("a byte glued before the text")
            << "y\"CAL 12\",\"21/10/29,14:20:02+00\"" << -1 << ""
            << "";
        QTest::newRow("a byte glued after the date-time")
            << "\"CAL 12\",\"21/10/29,14:20:02+00\"7" << -1 << ""
            << "";
    }

    void fromReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, result);
        QFETCH(QString, certification);
        QFETCH(QString, date);
        CalibrationCertificate certificate;
        QCOMPARE(certificate.fromReply(reply), result);
        QCOMPARE(certificate.certification(), certification);
        // The date is compared through formatDeviceDateTime, the device's own text form, so each
        // passing row also checks the round trip from reply text to QDateTime and back.
        if (result == 0 && !date.isEmpty())
            QCOMPARE(formatDeviceDateTime(certificate.date()), date);
        else
            QVERIFY(certificate.date().isNull());
    }

    void jsonBothWays()
    {
        CalibrationCertificate certificate;
        QCOMPARE(certificate.fromReply("\"CERT 9\",\"21/10/29,14:20:02-12\""), 0);
        const QJsonObject json = certificate.toJson();
        QCOMPARE(json.value("certification").toString(), QString("CERT 9"));
        QCOMPARE(json.value("date").toString(), QString("21/10/29,14:20:02-12"));

        CalibrationCertificate back;
        QCOMPARE(back.fromJson(QString::fromUtf8(QJsonDocument(json).toJson())), 0);
        QCOMPARE(back.certification(), certificate.certification());
        QCOMPARE(back.date(), certificate.date());
        // The offset survives JSON: -12 quarter hours read back as -3 × 3600 = -10800 seconds.
        QCOMPARE(back.date().offsetFromUtc(), -3 * 3600);
    }

    void fromJsonReadsIsoDatesFromQml()
    {
        CalibrationCertificate certificate;
        // A date without an offset, in ISO 8601 form as QML writes it, is accepted alongside the
        // device form.
        QCOMPARE(certificate.fromJson(R"({"date":"2022-03-04T10:11:12","certification":"X"})"), 0);
        QCOMPARE(certificate.date().date(), QDate(2022, 3, 4));
        QCOMPARE(certificate.date().time(), QTime(10, 11, 12));
        QCOMPARE(certificate.certification(), QString("X"));
    }

    void fromJsonRefusesNonObjects()
    {
        CalibrationCertificate certificate;
        certificate.setCertification("KEEP");
        QCOMPARE(certificate.fromJson("[1, 2]"), -1);
        QCOMPARE(certificate.fromJson("not json"), -1);
        // Both refused documents must leave the text set before unchanged.
        QCOMPARE(certificate.certification(), QString("KEEP"));
    }
};

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
