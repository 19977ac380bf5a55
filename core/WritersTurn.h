#pragma once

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
    // What one save may still wait for its turns. A save takes several
    // turns (to tidy its folders, then to put its files in place), in one
    // folder or more: it waits for them, all together, at most as long as a
    // turn may take, and once it gave up waiting it waits no more.
    class Patience
    {
    public:
        Patience();

    private:
        friend class WritersTurn;
        long long m_milliseconds;
    };

    // Waits for the turn in each of the folders held as `folders`, always in
    // the same order of folders, so that no two writers ever wait for each
    // other, for as long as `patience` still allows.
    WritersTurn(const QList<int> &folders, Patience &patience);
    ~WritersTurn();
    WritersTurn(const WritersTurn &) = delete;
    WritersTurn &operator=(const WritersTurn &) = delete;

private:
    bool take(int folder, Patience &patience);
    static bool waitForLock(int fd, Patience &patience);

    struct Lock
    {
        int folder = -1;
        int fd = -1;
    };
    QList<Lock> m_locks;
};
