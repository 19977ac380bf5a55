#pragma once

#include "FileAccess.h"
#include "FileStamp.h"
#include "FolderWriters.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <vector>

class ReplacedAccess;

// The new content of one file, written to a copy in the file's folder and put
// in the file's place only by commit(): until then, and whatever fails, the
// old file stays as it was. A name that is a symbolic link stands for the
// file it leads to (the link stays); a link that leads nowhere but round in
// a loop is refused with the system's reason, and so is a name that stands
// for anything but a regular file (a folder, a pipe, a device): only files
// are replaced. A link, in the name or in the path of its folder, is
// followed only where no other user may have put it on the path: it is the
// user's own or root's, no other user may write into its folder, and no
// folder above it on the path walked may have been moved there by another
// user. Another user may have made his link lead to a file of this user's,
// or moved one of this user's there, or a folder of this user's holding
// one, from elsewhere, and may point it elsewhere, or move another in its
// place, after the user said yes to the file it led to.
//
// The name is looked up one step at a time, each folder on the way held open
// and each link looked at as it is met, so that no one can slip a link in
// between the look and the step. The file's folder stays held from then on:
// the copy, its name and its rename, and everything a writer does beside the
// file, act in that folder, whatever its path comes to lead to meanwhile.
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
    // replaced, before anything is written; holds its folder from then on.
    // With `beside`, a file of the same write that was resolved and whose
    // name has the same folder path, the name is looked up in the folder
    // that path led to then, held since: the two end in one folder, however
    // the path comes to lead elsewhere between their looks.
    bool resolve(const ReplacementFile *beside = nullptr);
    // Whether this file's name and `other`'s name their files in one
    // folder path, as written ("a/rep.pdf" and "a/rep.csv").
    bool sharesFolderPathWith(const ReplacementFile &other) const;
    // The file the name stands for and its folder, as resolve() found them
    // (to name them), the folder held, and its identity, once resolved.
    QByteArray target() const { return m_target; }
    QByteArray folder() const { return m_folder; }
    int folderDescriptor() const { return m_folderFd; }
    dev_t folderDevice() const { return m_folderDevice; }
    ino_t folderInode() const { return m_folderInode; }
    // The old file's device, inode (0 when there is none) and owner, and
    // its change time and size.
    dev_t oldDevice() const { return m_oldDevice; }
    ino_t oldInode() const { return m_oldInode; }
    uid_t oldOwner() const { return m_oldOwner; }
    FileStamp oldChange() const { return m_oldChange; }
    // Gives the file that stands in the target's place now the second name
    // `backup`, to put it back should the write fail: 0, or the system's
    // reason (ENOENT where no regular file stands there). Where the folder
    // is sticky and neither it nor that file is this user's, he could not
    // take that name away again, nor may the copy take the file's: it is
    // given none, `refused` says so, and the reason is EPERM.
    int linkOld(const QByteArray &backup, bool &refused);
    // Notes the file that is in the target's place now as the old one: the
    // one just given the second name `backup`, when given. Holds it from
    // then on, and reads what it lets users do now.
    void seeOldAgain(const QByteArray &backup = QByteArray());
    // Whether what stands in the target's place is still what seeOldAgain()
    // found there: the file it holds, or no file where it found none.
    bool oldStandsStill() const;
    // Takes the second name `backup` away from the old file held, where it
    // still names it: that file left the target's place, and putting it
    // back would show it there again. False (the system's reason noted)
    // where the name stays.
    bool dropBackup(const QByteArray &backup);
    // Shuts the copy given another file's access (mode 0) until
    // keepOldAccess() gives it that of what stands in its place now, so that
    // no step on the way lets in anyone whom neither access lets in.
    void shutCopy();
    // Looks whether the copy that took the file's place is there still:
    // `replaced` when another file took it since. False when the look
    // fails, with the system's reason.
    bool lookAtPlacedCopy(bool &replaced);
    // Whether the folder's path leads to the folder held still; false when
    // the folder was moved, or another took its name, since it was found.
    bool folderIsStillNamed() const;

    // Opens the copy: unnamed where the file system allows it, else under
    // the name `copyName` in the folder, which must be free (EEXIST when it
    // is taken). A copy of a new file is made as the folder's default ACL
    // and the umask say. One that replaces a file is its owner's alone until
    // keepOldAccess().
    bool open(const QByteArray &copyName);
    // Gives the whole copy what the old file lets users do as seeOldAgain()
    // found it (what a file made in the folder now would, where no file
    // stands in its place any more: see NewFileAccess): its owner,
    // where this process may give a file to another user (root), its group
    // and access ACL, and its mode. Where it cannot keep them, it lets no
    // user do what the old file did not let him, and accessNote() says what
    // was not kept: a copy that stays the writer's gives him no more than
    // the old file did, and its ACL keeps the old owner's access where it
    // can hold one.
    void keepOldAccess();
    // What the copy could not keep of the old file's access, to tell once
    // the file is written; empty where it kept all.
    QString accessNote() const { return m_accessNote; }
    ino_t copyInode() const { return m_copyInode; }
    // The copy's modification time and size as written so far.
    FileStamp copyModification() const;
    // Appends all of `bytes` to the copy.
    bool write(const QByteArray &bytes);
    // Puts what was written on the disk, where a network or quota file
    // system may refuse it only now.
    bool sync();
    // Gives the copy the name `copyName`, where it has none yet (EEXIST when
    // that name is taken).
    bool nameCopy(const QByteArray &copyName);
    // Puts the named copy in the file's place. Where the old file left its
    // name since keepOldAccess(), or another took it, the copy is given the
    // access of what stands there just before (looked at again until what
    // stands there is what it was given the access of, so that the last
    // look comes just before the rename); where what the old file lets
    // users do changed between keepOldAccess() and the rename, the file in
    // place is given it as it stands then, unless someone changed the file
    // in place meanwhile.
    bool commit();

    // The system's reason for the last failure.
    QString errorString() const { return m_error; }
    int error() const { return m_errno; }

private:
    bool fail(int error);
    bool openUnnamedCopy(mode_t mode);
    // Gives the open copy what `old` lets users do, or as much of it as it
    // can hold: its owner, its group, its access ACL and its mode.
    void giveOldAccess(const FileAccess &old);
    // Gives the copy, of the group `group`, the group `oldGroup`: false
    // (noted) where the user may not.
    bool keepOldGroup(gid_t oldGroup, gid_t group);
    // Gives the copy the ACL of `access`: false (noted) where it cannot
    // hold it.
    bool keepOldAcl(const ReplacedAccess &access);
    // Gives the copy the mode of `access`, made from `old`, or leaves it its
    // owner's alone.
    void giveMode(const ReplacedAccess &access, const FileAccess &old);
    // Notes that the copy is `owner`'s, where `old` was another user's, to
    // whom it could not be given for `reason`, and what he may do with it
    // now.
    void noteAnotherOwner(const FileAccess &old, uid_t owner, int reason);
    // What the owner of `old` may do with the copy now, as a clause.
    QString oldOwnersPart(const FileAccess &old) const;
    // Gives the file in place the old file's access again where it changed
    // since keepOldAccess().
    void keepAccessChangedMeanwhile();
    // Gives the copy, just before it takes its name, the access of what
    // stands there now, where that is no longer the file whose access
    // keepOldAccess() gave it.
    void keepAccessOfWhatStandsNow();
    // Holds what `name` in the folder is (a link itself, not where it
    // leads) as the old file, its status in `old`: false where there is
    // nothing. What a regular file lets users do is read through the
    // descriptor; one that cannot be held lets no one but its owner in.
    bool holdOld(const QByteArray &name, struct stat &old);
    void closeOld();
    // Whether the folder's sticky bit keeps this user from taking names of
    // `file`, of the folder, away (renaming another file over it too).
    bool stickyKeepsOut(const struct stat &file) const;
    // Notes that the copy, of mode `mode`, could not be given the mode
    // `meant`, for `reason`.
    void noteUngivenMode(int reason, mode_t mode, mode_t meant);
    // Takes away the access ACL that the copy took from its folder's
    // default ACL: false (errno) where it may still have one.
    bool dropInheritedAcl();
    // Adds `note` to what accessNote() says.
    void noteAccess(const QString &note);
    // The name as given, to tell the user.
    QString nativeName() const;
    // Walks the name to its file, every link on the way followed: holds its
    // folder, names the file in it and says what is there (`exists`, and
    // `found`). A link that may not be followed is followed on all the same,
    // to name the file it leads to, and is noted in `refused`.
    // With `beside`, from the folder its name's path led to (resolve()).
    struct RefusedLink
    {
        enum Why
        {
            // Another user's.
            OthersLink,
            // The user's own (or root's) in a folder that other users may
            // write into.
            OpenFolder,
            // The user's own (or root's) below `folder`, a folder that
            // another user may have moved where it is.
            MovableFolder
        };
        QByteArray path;
        Why why = OthersLink;
        QByteArray folder;
    };
    // A folder on the path walked, from the root down to the one held: who
    // may write into it, read as it was held, and its path; `strayed` where
    // it was met going up ("..") and is not the one the walk came down from.
    struct WalkedFolder
    {
        FolderWriters writers;
        QByteArray path;
        bool strayed = false;
    };
    using WalkedPath = std::vector<WalkedFolder>;
    // Why the link of `owner` met in the folder held last on `walked` may
    // not be followed: false where it may.
    static bool refusesLink(uid_t owner, const WalkedPath &walked, RefusedLink &refused);
    bool walk(struct stat &found, bool &exists, RefusedLink &refused,
              const ReplacementFile *beside);
    // Holds the folder open as `fd` in place of the one held: false (with
    // errno) for -1.
    bool holdFolder(int fd);
    // Holds the folder open as `fd`, met going down (`path` named), up from
    // the one held (".."), or as the root where the path walked starts
    // anew: false (with errno) for -1.
    bool holdFolderBelow(int fd, const QByteArray &path);
    bool holdFolderAbove(int fd);
    bool holdRoot(int fd);
    // Holds the folder held now as the one the name's path leads to, named
    // `path`: false (with errno) when it cannot.
    bool holdNameFolder(const QByteArray &path);
    void noteOld(const struct stat *old);
    bool refuse(const RefusedLink &link);

    QByteArray m_name;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_fileName;
    QByteArray m_copy;
    bool m_copyNamed = false;
    dev_t m_folderDevice = 0;
    ino_t m_folderInode = 0;
    dev_t m_oldDevice = 0;
    ino_t m_oldInode = 0;
    uid_t m_oldOwner = 0;
    // What the old file lets users do, as resolve() found it, then as
    // seeOldAgain() did: it is held as `m_oldFd` from then on (-1 where it
    // is no regular file).
    FileAccess m_oldAccess;
    int m_oldFd = -1;
    // Whether a regular file stands in the target's place, as resolve()
    // and then seeOldAgain() found: only a file's access is kept.
    bool m_oldIsFile = false;
    // Whether the copy replaces a file, as open() found; what keepOldAccess()
    // gave it of which old file's access, and what the copy let users do
    // then.
    bool m_replaces = false;
    bool m_accessGiven = false;
    // The owner and group the system made the copy with, a new file's.
    uid_t m_madeOwner = 0;
    gid_t m_madeGroup = 0;
    FileAccess m_givenAccess;
    FileAccess m_placedAccess;
    QString m_accessNote;
    FileStamp m_oldChange;
    ino_t m_copyInode = 0;
    int m_folderFd = -1;
    // The folder the name's path led to (where a name's last link is met),
    // and its path ("" for the root).
    int m_nameFolderFd = -1;
    QByteArray m_nameFolder;
    // The path walked down to the folder held, and down to the name's
    // folder.
    WalkedPath m_walked;
    WalkedPath m_nameWalked;
    int m_fd = -1;
    int m_errno = 0;
    QString m_error;
};
