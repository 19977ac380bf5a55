#pragma once

#include <QObject>

class QMessageBox;

// Adjusts the application's message boxes as each is shown. The pages' boxes
// are the platform's, made and filled by Qt Quick's dialogs, out of the
// pages' reach; a watcher sees every box from its construction until it is
// deleted, and a subclass says what it does to one in boxShown().
class MessageBoxWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MessageBoxWatcher(QObject *parent = nullptr);
    ~MessageBoxWatcher() override;

protected:
    // `box` is about to show, before its own handling (which sizes it to
    // its texts and gives its default button the focus).
    virtual void boxShown(QMessageBox *box) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
