#include "CautiousQuestions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

CautiousQuestions::CautiousQuestions(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

CautiousQuestions::~CautiousQuestions()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool CautiousQuestions::eventFilter(QObject *watched, QEvent *event)
{
    // Before the box's own handling: a dialog that already has a default
    // button keeps it, and gives it the focus, as it is shown.
    if (event->type() == QEvent::Show) {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && box->button(QMessageBox::Yes) && box->button(QMessageBox::No))
            box->setDefaultButton(QMessageBox::No);
    }
    return false;
}
