#pragma once

#include <QByteArray>
#include <QList>

// Writers of one folder take turns to end what dead writers left there and
// to put their copies in place, so that files replaced together end as one
// writer wrote them, whichever process or window the writers are.
//
// The turn is a lock on an empty file of the user's in the folder, made for
// the turn and removed after it: no one else can open it, so no one else
// can hold a writer up. Where no lock can be had (a file system without
// locks, a lock file that is not the user's, a writer that holds the turn
// far longer than any takes), writers go on without turns.
class WritersTurn
{
public:
    // Waits for the turn in each of `folders`, always in the same order of
    // folders, so that no two writers ever wait for each other.
    explicit WritersTurn(const QList<QByteArray> &folders);
    ~WritersTurn();
    WritersTurn(const WritersTurn &) = delete;
    WritersTurn &operator=(const WritersTurn &) = delete;

private:
    bool take(int folder);

    struct Lock
    {
        int folder = -1;
        int fd = -1;
    };
    QList<Lock> m_locks;
};
