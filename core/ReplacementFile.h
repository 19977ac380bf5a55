#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The new content of one file, written to a copy in the file's folder and put
// in the file's place only by commit(): until then, and whatever fails, the
// old file stays as it was. A name that is a symbolic link stands for the
// file it leads to (the link stays); a link that leads nowhere but round in
// a loop is refused with the system's reason, and so is a name that stands
// for anything but a regular file (a folder, a pipe, a device): only files
// are replaced. A link of another user's in a folder that others can write
// into (a shared folder, /tmp) is not followed, in the name or in the path
// of its folder: that user may have made it lead to a file of this user's.
//
// The copy has no name until nameCopy() gives it one (where the file system
// allows unnamed files; elsewhere it is opened under its name): a
// ReplacementRecord owns that name, and ends the copy of a writer that died.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString &fileName);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // Finds the file the name stands for and refuses what may not be
    // replaced, before anything is written.
    bool resolve();
    // The file the name stands for, its folder and the folder's identity,
    // and the old file's device, inode (0 when there is none) and owner,
    // once resolved.
    QByteArray target() const { return m_target; }
    QByteArray folder() const { return m_folder; }
    dev_t folderDevice() const { return m_folderDevice; }
    ino_t folderInode() const { return m_folderInode; }
    dev_t oldDevice() const { return m_oldDevice; }
    ino_t oldInode() const { return m_oldInode; }
    uid_t oldOwner() const { return m_oldOwner; }
    // Notes the file that is in the target's place now as the old one: the
    // one just given the second name `backup`, when given.
    void seeOldAgain(const QByteArray &backup = QByteArray());
    // Looks whether the copy that took the file's place is there still:
    // `replaced` when another file took it since. False when the look
    // fails, with the system's reason.
    bool lookAtPlacedCopy(bool &replaced);

    // Opens the copy, with the old file's permissions: unnamed where the
    // file system allows it, else under `copyName`, which must be free
    // (EEXIST when it is taken).
    bool open(const QByteArray &copyName);
    ino_t copyInode() const { return m_copyInode; }
    // Appends all of `bytes` to the copy.
    bool write(const QByteArray &bytes);
    // Puts what was written on the disk, where a network or quota file
    // system may refuse it only now.
    bool sync();
    // Gives the copy the name `copyName`, where it has none yet (EEXIST when
    // that name is taken).
    bool nameCopy(const QByteArray &copyName);
    // Puts the named copy in the file's place.
    bool commit();

    // The system's reason for the last failure.
    QString errorString() const { return m_error; }
    int error() const { return m_errno; }

private:
    bool fail(int error);
    bool openUnnamedCopy();
    // The path of the file the name stands for, every link on the way
    // followed, into `path`; false (with the reason) for a loop of links or
    // a link that may not be followed.
    bool followLinks(QByteArray &path);

    QByteArray m_name;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_copy;
    bool m_copyNamed = false;
    dev_t m_folderDevice = 0;
    ino_t m_folderInode = 0;
    mode_t m_oldMode = 0;
    dev_t m_oldDevice = 0;
    ino_t m_oldInode = 0;
    uid_t m_oldOwner = 0;
    ino_t m_copyInode = 0;
    int m_fd = -1;
    int m_errno = 0;
    QString m_error;
};
