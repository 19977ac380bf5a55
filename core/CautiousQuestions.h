#pragma once

#include <QObject>

// Makes No the answer that Enter gives to every question of the application
// that offers Yes and No: each one would replace, erase or drop the user's
// files or runs, and a key pressed by habit must keep them. The pages' message boxes
// are the platform's, made and filled by Qt Quick's dialogs, which choose no
// default button; this object watches the application's events from its
// construction until it is deleted and sets it as each box is shown.
class CautiousQuestions : public QObject
{
    Q_OBJECT

public:
    explicit CautiousQuestions(QObject *parent = nullptr);
    ~CautiousQuestions() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
