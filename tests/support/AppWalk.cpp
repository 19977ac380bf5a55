/*
 * Drives the application's scene for the walk tests. startWalks fixes the time zone and starts
 * collecting warnings, and endWalks stops collecting. Between them, each openScene builds a fresh
 * Core and engine over the given ports and opens the scene. Each closeScene tears the scene down
 * and fails the test on any warning collected since the scene opened. The lookup helpers search
 * from the main window unless a starting object is given, so they only work while a scene is open.
 */
#include "AppWalk.h"

#include "AppScene.h"
#include "Core.h"
#include "Device.h"
#include "Interface.h"
#include "SceneSteps.h"
#include "TestWait.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <ctime>

AppWalk::~AppWalk() = default;

void AppWalk::startWalks()
{
    qputenv("TZ", "UTC");
    // The C library reads TZ again only here, so time conversions follow the UTC just set.
    tzset();
    collectSceneWarnings(&m_warnings);
}

void AppWalk::endWalks()
{
    stopCollectingSceneWarnings();
}

void AppWalk::openScene(const QStringList &portPaths)
{
    // Several ports go into one variable, joined with ':'; they are set before the new Core
    // exists.
    qputenv("VALTRIX_EXTRA_PORTS", portPaths.join(':').toLocal8Bit());
    qputenv("VALTRIX_SYSTEM_PORTS", "0");
    // Each scene is judged only on the warnings printed while it is open.
    m_warnings.clear();
    m_core.reset(new Core);
    m_engine.reset(new QQmlApplicationEngine);
    m_window = openAppScene(*m_engine, m_core.get());
    // On failure QVERIFY returns at once and m_window stays null.
    QVERIFY(m_window);
}

void AppWalk::closeScene()
{
    // The copy is taken before teardown, so warnings printed while closing are not checked.
    const QStringList warnings = m_warnings;
    // Released, not reset, because closeAppScene deletes the engine itself.
    closeAppScene(m_engine.release());
    m_window = nullptr;
    // The Core goes only after the engine that holds it as "core" is gone.
    m_core.reset();
    qunsetenv("VALTRIX_EXTRA_PORTS");
    // Checked last so the scene is closed even when the test fails here.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

QObject *AppWalk::named(const char *objectName, QObject *from) const
{
    // The cast gives both branches one type; a null `from` searches from the main window.
    return SceneSteps::named(from ? from : static_cast<QObject *>(m_window), objectName);
}

QQuickItem *AppWalk::item(const char *objectName, QObject *from) const
{
    return qobject_cast<QQuickItem *>(named(objectName, from));
}

QObject *AppWalk::rootDialog(const char *dialogName) const
{
    // When rootDialogs is absent, named() gets null and searches the whole window instead.
    return named(dialogName, named("rootDialogs"));
}

QQuickItem *AppWalk::listRow(QObject *listView, int row) const
{
    QQuickItem *result = nullptr;
    // A null view, or a row the view has not made, leaves the result null.
    if (listView)
        QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, result),
                                  Q_ARG(int, row));
    return result;
}

QString AppWalk::state() const
{
    QObject *root = named("root");
    return root ? root->property("state").toString() : QString();
}

QVariant AppWalk::call(QObject *target, const char *method, const QVariant &argument)
{
    return SceneSteps::call(target, method, argument);
}

QString AppWalk::text(const char *objectName, QObject *from) const
{
    QObject *found = named(objectName, from);
    return found ? found->property("text").toString() : QString();
}

void AppWalk::dropNotesOfUnwrittenAndUnviewedReports()
{
    // The walk runs backwards so removeAt never shifts an entry not yet looked at.
    for (int i = m_warnings.size() - 1; i >= 0; --i) {
        const QString &note = m_warnings.at(i);
        if (note.contains("QPainter::begin") || note.contains("openDocument") ||
            note.contains("Unable to detect a launcher"))
            m_warnings.removeAt(i);
    }
}

void AppWalk::waitForBackgroundWork()
{
    // A long report or file under the sanitizers on a loaded machine takes
    // minutes: the wait lasts while the worker works, or a report tells its
    // pages in the busy text.
    QObject *root = named("root");
    const TestWait::Progress workers = TestWait::workersProgress();
    WAIT_VERIFY_WHILE_MOVING(root->property("busyText").toString().isEmpty(), [&] {
        return QVariantList{root->property("busyText"), workers()};
    });
}

void AppWalk::resizeScene(const QSize &size)
{
    m_window->resize(size);
    WAIT_COMPARE(m_window->size(), size);
    // The root item is compared as well, since it may take the new size later than the window.
    WAIT_COMPARE(item("root")->size(), QSizeF(size));
    // The layouts settle before a frame is drawn at the new size.
    QSignalSpy drawn(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    WAIT_VERIFY(!drawn.isEmpty());
}

void AppWalk::openFoundDevice(const QString &productName, int devices, int idleMs)
{
    STEP(SceneSteps::click(item("findBtn")));
    QObject *found = named("listview", named("devsearch"));
    WAIT_COMPARE(found->property("count").toInt(), devices);
    // Every listed device gets the idle timeout before one is chosen.
    for (QObject *object : m_core->deviceList().value<QList<QObject *>>())
        qobject_cast<Device *>(object)->interface()->setIdleTimeout(idleMs);
    QQuickItem *row = nullptr;
    // The loop stops at the first row whose product name matches.
    for (int i = 0; i < devices && !row; ++i) {
        if (listRow(found, i)->property("productName").toString() == productName)
            row = listRow(found, i);
    }
    QVERIFY2(row, qPrintable(productName));
    STEP(SceneSteps::click(row));
}
