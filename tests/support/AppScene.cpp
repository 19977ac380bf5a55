#include "AppScene.h"

#include "Core.h"
#include "FittingMessages.h"
#include "SceneTextures.h"
#include "Shake.h"
#include "TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

QSize sceneScreenSize()
{
    const QSize desktop(1280, 800);
    const QString asked = qEnvironmentVariable("VALTRIX_SCENE_SIZE");
    if (asked.isEmpty())
        return desktop;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(asked);
    if (!size.hasMatch()) {
        qWarning("VALTRIX_SCENE_SIZE is not WIDTHxHEIGHT: %s", qPrintable(asked));
        return desktop;
    }
    return QSize(size.captured(1).toInt(), size.captured(2).toInt());
}

} // namespace

QMargins sceneWindowFrame()
{
    const QString asked = qEnvironmentVariable("VALTRIX_SCENE_FRAME");
    if (asked.isEmpty())
        return {};
    const QRegularExpressionMatch frame =
        QRegularExpression(QStringLiteral("^(\\d+),(\\d+),(\\d+),(\\d+)$")).match(asked);
    if (!frame.hasMatch()) {
        qWarning("VALTRIX_SCENE_FRAME is not LEFT,TOP,RIGHT,BOTTOM: %s", qPrintable(asked));
        return {};
    }
    return QMargins(frame.captured(1).toInt(), frame.captured(2).toInt(), frame.captured(3).toInt(),
                    frame.captured(4).toInt());
}

QSize sceneWindowSize()
{
    return sceneScreenSize().shrunkBy(sceneWindowFrame());
}

QQuickWindow *openAppScene(QQmlApplicationEngine &engine, Core *core)
{
    Shake::shakeIncubation(&engine);
    engine.rootContext()->setContextProperty("core", core);
    engine.load(QUrl("qrc:/qml/main.qml"));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return nullptr;
    window->setVisibility(QWindow::Windowed);
    window->setPosition(sceneWindowFrame().left(), sceneWindowFrame().top());
    window->resize(sceneWindowSize());
    return QTest::qWaitForWindowExposed(window, TestWait::limitMs) ? window : nullptr;
}

QObject *findNamed(QObject *start, const QString &objectName)
{
    if (start->objectName() == objectName)
        return start;
    QList<QObject *> children = start->children();
    if (auto *item = qobject_cast<QQuickItem *>(start)) {
        for (QQuickItem *child : item->childItems()) {
            if (!children.contains(child))
                children.append(child);
        }
    }
    if (auto *window = qobject_cast<QQuickWindow *>(start))
        children.append(window->contentItem());
    for (QObject *child : qAsConst(children)) {
        if (QObject *found = findNamed(child, objectName))
            return found;
    }
    return nullptr;
}

void answerMessageBox(QMessageBox::StandardButton button)
{
    QMessageBox *box = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *candidate = qobject_cast<QMessageBox *>(widget);
        if (candidate && candidate->isVisible() && candidate->button(button))
            box = candidate;
    }
    QVERIFY(box);
    box->button(button)->click();
}

QStringList shownInformativeTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            texts.append(FittingMessages::unbroken(box->informativeText()));
    }
    return texts;
}

namespace {

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// The room `label` needs for its text at the width it has.
QSize neededSize(const QLabel *label)
{
    if (!label->wordWrap())
        return label->sizeHint();
    return QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
}

// The scroll area of `box` that `label` is in; null when it is in none.
const QScrollArea *scrollAreaOf(const QLabel *label, const QMessageBox *box)
{
    for (const QWidget *parent = label->parentWidget(); parent && parent != box;
         parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<const QScrollArea *>(parent))
            return area;
    }
    return nullptr;
}

// What of `label` is cut in `box`: its text wider or taller than the label,
// or the label than its room in the box, one a line.
QString cutLabel(const QLabel *label, const QMessageBox *box)
{
    const QRect room(label->mapTo(box, QPoint()), label->size());
    const QSize needed = neededSize(label);
    if (box->rect().contains(room) && needed.width() <= room.width() &&
        needed.height() <= room.height())
        return QString();
    return QStringLiteral("%1, %2 in the box's %3, needs %4x%5")
        .arg(label->objectName(), rectText(room), rectText(box->rect()))
        .arg(needed.width())
        .arg(needed.height());
}

// What of `label`, in the scroll area `area` of `box`, is cut: the area
// reaching past the box, the text wider than the area's view or taller than
// the label, or the label's end out of the scroll bar's reach.
QString cutScrolledLabel(const QLabel *label, const QScrollArea *area, const QMessageBox *box)
{
    const QRect room(area->mapTo(box, QPoint()), area->size());
    const QWidget *view = area->viewport();
    const QSize needed = neededSize(label);
    const int reach = area->verticalScrollBar()->maximum() + view->height();
    if (box->rect().contains(room) && label->width() <= view->width() &&
        needed.width() <= label->width() && needed.height() <= label->height() &&
        label->height() <= reach)
        return QString();
    return QStringLiteral("%1, %2 scrolled to %3 in a view of %4x%5 at %6 in the box's %7, "
                          "needs %8x%9")
        .arg(label->objectName(), rectText(label->rect()))
        .arg(reach)
        .arg(view->width())
        .arg(view->height())
        .arg(rectText(room), rectText(box->rect()))
        .arg(needed.width())
        .arg(needed.height());
}

} // namespace

QStringList cutMessageBoxes()
{
    QStringList faults;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible())
            continue;
        const QRect screen = box->screen()->availableGeometry();
        if (!screen.contains(box->frameGeometry()))
            faults.append(QStringLiteral("the box, %1, past the screen's %2")
                              .arg(rectText(box->frameGeometry()), rectText(screen)));
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QScrollArea *area = scrollAreaOf(label, box);
            const QString cut = area ? cutScrolledLabel(label, area, box) : cutLabel(label, box);
            if (!cut.isEmpty())
                faults.append(cut);
        }
        for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            const QRect room(button->mapTo(box, QPoint()), button->size());
            if (button->isVisible() && !box->rect().contains(room))
                faults.append(QStringLiteral("the button %1, %2, past the box's %3")
                                  .arg(button->text(), rectText(room), rectText(box->rect())));
        }
    }
    return faults;
}

namespace {

// The screen as the windows on it draw it: what the offscreen platform gives
// for a grab of the whole screen is nothing.
QImage composedScreen(QScreen *screen)
{
    QImage shot(screen->geometry().size(), QImage::Format_RGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *scene = qobject_cast<QQuickWindow *>(window); scene && scene->isVisible())
            painter.drawImage(scene->position(), screen->grabWindow(scene->winId()).toImage());
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) && widget->isVisible())
            painter.drawPixmap(widget->pos(), widget->grab());
    }
    return shot;
}

} // namespace

void screenshotScreen(const QString &fileName)
{
    QTest::qWait(300);
    QScreen *screen = QGuiApplication::primaryScreen();
    QImage shot = screen->grabWindow(0).toImage();
    if (shot.isNull())
        shot = composedScreen(screen);
    QVERIFY(shot.save(QDir::current().filePath(fileName)));
}

namespace {

QStringList *g_sink = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Qt's own table view recycles its row items: a row container whose cached
// item went with a model that was swapped out reads that item once more before
// it is dropped, and says so. Nothing of ours is involved.
bool isTableViewRecyclingNote(const QString &text)
{
    return text.contains(QLatin1String("/QtQuick/Controls/Private/BasicTableView.qml:")) &&
           text.contains(QLatin1String("Cannot read property 'activeFocus' of null"));
}

// Qt's animation timer notes that it stops a driver already stopped when a
// window's render loop hands its animation driver back while the timer
// pauses, which a loaded machine's timing can bring about. Nothing of ours is
// involved.
bool isAnimationDriverNote(const QString &text)
{
    return text == QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running");
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The offscreen platform's notes on what it cannot do, and the X
    // server's protocol errors on a virtual display without a window
    // manager, are no fault of a scene.
    if (g_sink && type != QtDebugMsg && type != QtInfoMsg &&
        !text.startsWith(QLatin1String("This plugin does not support")) &&
        qstrcmp(context.category, "qt.qpa.xcb") != 0 && !isTableViewRecyclingNote(text) &&
        !isAnimationDriverNote(text))
        g_sink->append(text);
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

void collectSceneWarnings(QStringList *sink)
{
    g_sink = sink;
    g_previousHandler = qInstallMessageHandler(collect);
}

void stopCollectingSceneWarnings()
{
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_sink = nullptr;
}

void closeAppScene(QQmlApplicationEngine *engine)
{
    SceneTextures::release();
    delete engine;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
