#include "CautiousQuestions.h"

#include <QMessageBox>

void CautiousQuestions::boxShown(QMessageBox *box)
{
    // A dialog that already has a default button keeps it, and gives it the
    // focus, as it is shown.
    if (box->button(QMessageBox::Yes) && box->button(QMessageBox::No))
        box->setDefaultButton(QMessageBox::No);
}
