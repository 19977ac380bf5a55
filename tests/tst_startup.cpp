/*
 * Tests the application's start-up and shutdown through StartUp, whose start() emits splash
 * messages, builds a Core and loads the QML scene into an engine whose first root object is the
 * main window. The first test records scene warnings across StartUp's whole lifetime and expects
 * none. The second test writes a data file with CoreRig, opens it in StartUp's Core and begins a
 * background save. It then closes the window and calls finish(0), expecting a notice while the
 * save ends and, if the save fails, a message box and exit code 1. core() and engine() are used
 * only after start() has succeeded.
 */
#include "AppScene.h"
#include "Core.h"
#include "CoreRig.h"
#include "ModelRegistry.h"
#include "SceneTextures.h"
#include "StartUp.h"
#include "TestWait.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The start-up as main() runs it: splash, fonts, Core and the QML scene.
class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void startsWithSplashAndMainWindow()
    {
        QStringList warnings;
        // Collection starts before StartUp exists, so warnings raised while the scene is built are
        // caught too.
        collectSceneWarnings(&warnings);
        {
            // The inner scope destroys StartUp before the deferred deletions below are flushed.
            StartUp startUp(*qApp);
            QSignalSpy messages(&startUp, &StartUp::splashMessage);
            QVERIFY(startUp.start());
            QStringList shown;
            for (const QList<QVariant> &message : messages)
                shown.append(message.first().toString());
            QCOMPARE(shown,
                     QStringList({"Loading locales...", "Loading core...", "Starting models..."}));
            QCOMPARE(startUp.versionLabel(), "V1.0." + startUp.core()->revision());
            QVERIFY(!startUp.core()->revision().isEmpty());
            QCOMPARE(QCoreApplication::applicationName(), QString("SuiteValtrix"));

            auto *window = qobject_cast<QQuickWindow *>(startUp.engine()->rootObjects().first());
            QVERIFY(window);
            QCOMPARE(window->title(), QString("Valtrix Suite"));
            QVERIFY(QTest::qWaitForWindowExposed(window, TestWait::limitMs));
            QVERIFY(window->findChild<QObject *>("pageHome"));
            SceneTextures::release();
        }
        // Objects queued with deleteLater during teardown are destroyed here, so any warnings they
        // raise arrive before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopCollectingSceneWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // The application ends while a data file is saved on a worker that the
    // window did not wait for (a save started on core, not by a page): it
    // finishes the save under a notice, and a save that failed shows its
    // message and ends with a code that says so.
    void closingDuringASaveTellsItsOutcome_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("saved") << QString() << 0 << QString();
        // No "missing" folder is ever made in the temporary directory, so saving into it fails.
        QTest::newRow("failed") << "missing/" << 1 << "The file couldn't be saved";
    }

    void closingDuringASaveTellsItsOutcome()
    {
        QFETCH(QString, folder);
        QFETCH(int, exitCode);
        QFETCH(QString, shown);
        const QString model = CoreRig::models().first();
        const QString extension = ModelRegistry::instance().byProductName(model)->extension;
        QTemporaryDir dir;
        const QString opened = dir.filePath("opened" + extension);
        {
            CoreRig rig(model.toLatin1());
            QVERIFY2(rig.isReady(), rig.failure());
            QCOMPARE(rig.core().saveExperimentToFile(opened), 0);
        }
        StartUp startUp(*qApp);
        QVERIFY(startUp.start());
        startUp.core()->parseFile(opened);
        QVERIFY(startUp.core()->currentExperiment());
        // In the "failed" row this is <dir>/missing/saved<extension>.
        const QString saved = dir.filePath(folder + "saved" + extension);
        QCOMPARE(startUp.core()->startSaveExperimentToFile(saved), 0);
        auto *window = qobject_cast<QQuickWindow *>(startUp.engine()->rootObjects().first());
        window->close();

        // The notice stands while the save ends.
        bool noticed = false;
        // The label is checked when the save reports its end, which is while finish() is still
        // waiting for it.
        connect(startUp.core(), &Core::fileSaved, [&noticed] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *label = qobject_cast<QLabel *>(widget);
                noticed = noticed || (label && label->objectName() == "finishingNotice" &&
                                      label->isVisible() &&
                                      label->text() == "Finishing the data file before closing...");
            }
        });
        QString message;
        QString reason;
        QTimer watch;
        // finish() opens its message box in its own modal loop. This timer answers the box from
        // inside that loop, so the test does not block.
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                message = box->text();
                reason = box->informativeText();
                box->accept();
            }
        });
        // An interval of 0 fires on every pass of the event loop, including the passes made inside
        // the modal loop.
        watch.start(0);
        QCOMPARE(startUp.finish(0), exitCode);
        watch.stop();
        QCOMPARE(message, shown);
        // The saved file exists exactly when no failure message is expected.
        QCOMPARE(QFile::exists(saved), shown.isEmpty());
        if (!shown.isEmpty())
            QVERIFY2(reason.contains(QDir::toNativeSeparators(dir.filePath("missing"))),
                     qPrintable(reason));
        QVERIFY(noticed);
        SceneTextures::release();
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
