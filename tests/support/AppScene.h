#pragma once

#include <QMargins>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>

class Core;
class QObject;
class QQmlApplicationEngine;
class QQuickWindow;

// The size of the scene's main window: 1280x800, a desktop's, unless
// VALTRIX_SCENE_SIZE asks for another screen as WIDTHxHEIGHT (the screenshot
// walk looks at every page on the smallest screen too), less
// sceneWindowFrame().
QSize sceneWindowSize();

// The frame a window manager would draw around the scene's main window:
// none, unless VALTRIX_SCENE_FRAME gives it as LEFT,TOP,RIGHT,BOTTOM pixels.
// The window then takes the room such a frame leaves on the screen, as a
// maximised one does, without a window manager on the virtual display.
QMargins sceneWindowFrame();

// The application's scene for tests: main.qml loaded with `core` as the
// backend, in a window of sceneWindowSize() (whatever the test platform's
// screen is) inside sceneWindowFrame(), shown and exposed. Null when the scene did not load or
// show.
QQuickWindow *openAppScene(QQmlApplicationEngine &engine, Core *core);

// The object named `objectName` at or under `start`: among the object
// children and, for the items that repeaters and views make (which have no
// object parent), the child items; a window's content item included. Null
// when there is none.
QObject *findNamed(QObject *start, const QString &objectName);

// Answers the shown message box that has `button` (the scene's message
// dialogs are the platform's message boxes) by clicking it; fails the test
// when there is none.
void answerMessageBox(QMessageBox::StandardButton button);

// The informative texts of the message boxes on screen, as the user reads
// them (what a question names), without the breaks the boxes add to words
// too long for a line (FittingMessages).
QStringList shownInformativeTexts();

// What of the message boxes on screen is not shown whole: a box reaching
// past its screen's free area, a button past the box, or a text wider or
// taller than its room in the box, one a line; empty when each box shows all
// it says. A text in a scroll area (ScrollingMessageTexts) is whole when the
// area is inside the box and the text as wide as the area's view, its height
// within the scroll bar's reach.
QStringList cutMessageBoxes();

// The whole screen as the user sees it, message boxes included, saved in the
// test's working folder.
void screenshotScreen(const QString &fileName);

// Collects into `sink` every warning printed from now on, until
// stopCollectingSceneWarnings(); the offscreen platform's notes on what it
// cannot do with windows (size hints, raising) and the X server's errors on a
// virtual display are no fault of a scene and are left out. Messages still reach the previous
// handler.
void collectSceneWarnings(QStringList *sink);
void stopCollectingSceneWarnings();

// Ends the scene: frees the scene graph's textures (see SceneTextures), deletes
// the engine and lets the windows that went with deleteLater go.
void closeAppScene(QQmlApplicationEngine *engine);
