#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <sys/types.h>

// The record that a writer keeps beside the files it replaces, from before
// its first copy has a name until every copy has taken its file's place or
// is gone. It names the writer (its lock, or its process on this computer)
// and, for each file, the file, the identity of its folder, of the old file
// and of the copy, the names of the copy and of the old file's backup, and
// whether the copies are whole. Those names are short whatever the length
// of the file's (".valtrix-a1B2c3D4e5F6.0", ".valtrix-G7h8I9j0K1l2.0.old"),
// and each is drawn at random on its own: seeing the record's name, or a
// copy's, tells no one the names the writer takes next, so no one can take
// them first. A name that is taken all the same is drawn again, named in
// the record before any file has it. (Records of the program's version
// before, whose copies' names derive from the record's own, are read as
// ever.) Nothing else is ever removed: a file of the user's is never taken
// for a copy, nor the copy of a writer that still lives.
//
// Records are found by listing their folder. In a folder that the writer
// may write into and search but not list, the record takes the first free
// of a few names known beforehand (".valtrix-record000000.job" ...), given
// only where no file has it, and the next writer there looks under those
// names; the copies' names are drawn all the same. A name known beforehand
// is used again once free, so a record's name is looked at just before it
// goes. Where another user took those names first, the record's name is
// drawn, and only a writer that may list the folder finds it.
//
// A writer that dies leaves its record: the next writer in that folder ends
// what it began. Copies that were not whole go; copies that were whole (the
// writer was putting them in place) take their files' place, unless a file
// changed since, and the next writer tells what the dead one would have told
// of them (the record notes it); a writer that was undoing a failed
// replacement has the old files put back, unless a copy in place changed
// since. Files replaced
// together so end all old or all new, but for a file written since: that is
// left as it was written. A write in place keeps a file's identity, so the
// record notes what tells a file written since (its change time and size,
// noted once the writer's own steps that touch it are done; a copy's
// modification time, which its rename keeps). A record of the versions
// before, which notes none of that, never has a copy put over a file: the
// old file stays, and only its own copies go.
//
// A folder may be shared with other users and other computers, who can
// leave anything there under a record's name. A record is acted on only
// when it is beyond doubt this user's own: a regular file of the user's
// that no one else may write, whose files are named by their names alone in
// the folder where the record is found, and whose copies are the user's
// (or, once root gave a copy to the owner of the file it replaces, with the
// inode the record notes, that owner's). Every file is checked to be the
// one the record names (device, inode, owner) just before it is touched. Anything else is left as it is. A
// record acts in the folders its writer held open, never through their
// paths.
//
// Files in several folders have the record in each folder, under a name
// drawn for each: the same file under a second name where the folders share
// a file system, so that one state holds for all of them. (Across file systems each folder has a
// record of its own, and a writer killed between their states may leave
// the files of one folder old and those of the other new.)
class ReplacementRecord
{
public:
    enum State : char
    {
        // The copies are being written: a dead writer's copies go.
        Preparing = 'P',
        // Every copy is whole on the disk: a dead writer's copies take their
        // files' place.
        Committing = 'C',
        // A copy could not take its file's place: the old files come back.
        Undoing = 'U'
    };

    // What the record says of one file.
    struct Entry
    {
        // The file's path (the record keeps its name alone).
        QByteArray target;
        // The file's folder, held open by the writer, and its device and
        // inode.
        int folder = -1;
        dev_t folderDevice = 0;
        ino_t folderInode = 0;
        // The old file's device, inode and owner; device and inode 0 when
        // there was none.
        dev_t oldDevice = 0;
        ino_t oldInode = 0;
        uid_t oldOwner = 0;
        // The old file's change time and size, once the writer is about to
        // put its copies in place.
        FileStamp oldChange;
        // The copy's inode once it was made; 0 until then.
        ino_t copyInode = 0;
        // The copy's modification time and size, once it is whole.
        FileStamp copyModification;
        // Whether the record notes the stamps above: records of the versions
        // before do not.
        bool stamped = true;
        // The names of the copy and of the old file's backup in the
        // file's folder.
        QByteArray copyName;
        QByteArray backupName;
        // What the writer tells of the file once its copy is in place (what
        // it could not keep of the old file's access), UTF-8: told by the
        // next writer too, where that one ends the work after a kill.
        QByteArray note;
    };

    // The writer a record names: its computer's name and boot, and its
    // process's id and start ("-" where the system does not tell it).
    struct Writer
    {
        QByteArray host;
        QByteArray boot;
        QByteArray pid;
        QByteArray start;
    };
    // What a record's file says.
    struct Content
    {
        State state = Preparing;
        Writer writer;
        bool locked = false;
        QList<Entry> entries;
    };
    // The text of a record that says `content`, at least `size` bytes long:
    // a record written again in place never gets shorter, which would leave
    // the end of its longer text after it. Its names and numbers keep their
    // lengths, so that drawing a name again or noting a stamp keeps its size.
    static QByteArray textOf(const Content &content, int size = 0);
    // Reads the text of a record whose name holds `token` (the records of a
    // version before name their copies after it): false where it is no
    // record of this program's, or one whose files are not named in their
    // folders alone or whose copies' names are not of this program's shape.
    static bool read(const QByteArray &text, const QByteArray &token, Content &content);

    ReplacementRecord() = default;
    // A record left behind goes with its object only through finish().
    ~ReplacementRecord();
    ReplacementRecord(const ReplacementRecord &) = delete;
    ReplacementRecord &operator=(const ReplacementRecord &) = delete;

    // Writes the record, in the state Preparing, in the folder of each
    // file: it appears under its name whole and held. False with errno when
    // it cannot be.
    bool create(const QList<Entry> &entries);
    // The names of a file's copy and of the old file's backup in the file's
    // folder.
    QByteArray copyName(int index) const { return m_entries.at(index).copyName; }
    QByteArray backupName(int index) const { return m_entries.at(index).backupName; }
    // The names a record gives each file.
    enum Name
    {
        CopyName,
        BackupName
    };
    // Draws a new name for a file's copy, or for its old file's backup,
    // when the one it had is taken, and puts it in the record. False with
    // errno when the record cannot be written.
    bool drawAgain(int index, Name name);
    // Notes the copy's inode (before the copy has a name).
    bool setCopyInode(int index, ino_t inode);
    // Notes the file now in a target's place as its old one, with its
    // stamp, and the whole copy's stamp: written with the next state.
    // True where the record then names another old file's owner than the
    // one it named before (or a file where it named none, or none where it
    // named one).
    bool setOld(int index, dev_t device, ino_t inode, uid_t owner, const FileStamp &change);
    void setCopyModification(int index, const FileStamp &modification);
    // Notes what the writer tells of a file once its copy is in place:
    // written with the next state.
    void setNote(int index, const QString &note);
    // Puts the new state on the disk. False with errno when it cannot be.
    bool setState(State state);
    // Ends what the record stands for as a dead writer's would be ended in
    // the state `how`, and removes it. The files it could not put back, by
    // index, in `notRestored` when given.
    void finish(State how, QList<int> *notRestored = nullptr);

    // Ends the work of every dead writer whose record is in the folder held
    // as `folder`. What a dead writer would have told of the files whose
    // copies stand in their places once it is ended goes to `notes`, where
    // given: that writer cannot tell it any more.
    static void tidy(int folder, QStringList *notes = nullptr);

private:
    QByteArray text() const;
    bool writeWhole(int fd) const;
    // Writes the record whole in `folder` and gives it the name
    // `recordName` there (or a drawn one, which `recordName` gets, where a
    // name known beforehand cannot be given without a second name): its
    // open file, or -1 with errno. The file it is written into before it
    // has its name has a name known beforehand too in a folder that may
    // not be listed (`unlistable`).
    int publish(int folder, QByteArray &recordName, bool unlistable);
    // Names the record in `folder` too, under a name drawn for it.
    bool nameInFolder(int folder);
    // Whether `name` in `folder` is the record still: a name known
    // beforehand is another writer's once this one let it go.
    bool isNamedIn(int folder, const QByteArray &name) const;
    void removeNames();
    void closeAll();

    QList<Entry> m_entries;
    // The host, boot and process of the writer, as the record names them.
    Writer m_writer;
    State m_state = Preparing;
    bool m_locked = false;
    // The size of the record's text as last written.
    int m_size = 0;
    // The folders the record is named in (held open), the first holding its
    // own file, and its name in each.
    QList<int> m_folders;
    QList<QByteArray> m_names;
    // The record's open files: one where the folders share it.
    QList<int> m_fds;
};
