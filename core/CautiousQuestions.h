#pragma once

#include "MessageBoxWatcher.h"

// Makes No the answer that Enter gives to every question of the application
// that offers Yes and No: each one would replace, erase or drop the user's
// files or runs, and a key pressed by habit must keep them. The pages'
// message boxes choose no default button; this sets it as each box is shown.
class CautiousQuestions : public MessageBoxWatcher
{
    Q_OBJECT

public:
    using MessageBoxWatcher::MessageBoxWatcher;

protected:
    void boxShown(QMessageBox *box) override;
};
