/*
 * Installs itself as an event filter on the whole application for its lifetime and hands each
 * message box's Show event to the subclass's boxShown.
 */
#include "MessageBoxWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

MessageBoxWatcher::MessageBoxWatcher(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool MessageBoxWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            boxShown(box);
    }
    // Returning false lets the box go on to handle its Show event as usual.
    return false;
}
