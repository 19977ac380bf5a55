#include "WholeFile.h"

#include "FileCalls.h"
#include "ReplacementFile.h"
#include "ReplacementRecord.h"
#include "WritersTurn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <future>
#include <memory>
#include <vector>

namespace {

// Names drawn for one copy or backup before a save gives up: no one can
// guess them, so a name is taken only by chance, and this many never are.
constexpr int kNameAttempts = 100;
// Looks at what stands in a file's place before its copy takes the name all
// the same, where it changes at every look.
constexpr int kLooksBeforeRename = 10;

struct Piece
{
    QString name;
    QByteArray content;
    std::function<QByteArray()> tail;
    // Made while it is written, after `content`.
    std::function<void(const WholeFile::PartWriter &)> produce;
};

// Writes what `produce` gives to `file`, whose write failed when false.
bool writeProduced(ReplacementFile &file,
                   const std::function<void(const WholeFile::PartWriter &)> &produce)
{
    bool written = true;
    produce([&](const QByteArray &part) { return written = written && file.write(part); });
    return written;
}

} // namespace

class WholeFile::Replacement
{
public:
    explicit Replacement(const QList<Piece> &pieces)
        : m_pieces(pieces)
    {
        for (const Piece &piece : pieces)
            m_files.push_back(std::make_unique<ReplacementFile>(piece.name));
    }

    bool run(QString *error, QString *failedFile)
    {
        setOutcome(error, failedFile);
        if (m_pieces.isEmpty())
            return true;
        // Tails are made while everything else is written.
        std::vector<std::future<QByteArray>> tails(size_t(m_pieces.size()));
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (m_pieces.at(i).tail)
                tails[size_t(i)] = std::async(std::launch::async, m_pieces.at(i).tail);
        }
        if (!start())
            return false;
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (!writeCopy(i, tails))
                return false;
        }
        return end();
    }

    // The streamed write's steps: the files looked up and recorded, and the
    // first copy opened, before any of its content is made.
    bool beginFirst(QString *error, QString *failedFile)
    {
        setOutcome(error, failedFile);
        if (!start())
            return false;
        if (!openCopy(0) || !recorded(0, file(0).copyInode()))
            return abandon(0, file(0).errorString());
        return true;
    }

    // A part of the first copy; false once its writing failed.
    bool writeFirst(const QByteArray &part)
    {
        m_firstWritten = m_firstWritten && file(0).write(part);
        return m_firstWritten;
    }

    // The first copy whole, the others written with `contents`, and all in
    // place.
    bool endAll(const QList<QByteArray> &contents, QString *error, QString *failedFile)
    {
        setOutcome(error, failedFile);
        if (!m_firstWritten || !file(0).sync())
            return abandon(0, file(0).errorString());
        std::vector<std::future<QByteArray>> tails(size_t(m_pieces.size()));
        for (int i = 1; i < m_pieces.size(); ++i) {
            m_pieces[i].content = contents.value(i - 1);
            if (!writeCopy(i, tails))
                return false;
        }
        return end();
    }

    // What the writes this one ended would have told, alone.
    QString finishedNote() const { return withFinished(QString()); }

    // Leaves every old file and tidies the copies made.
    void giveUp()
    {
        setOutcome(nullptr, nullptr);
        abandon(0, QString());
    }

private:
    void setOutcome(QString *error, QString *failedFile)
    {
        m_error = error;
        m_failedFile = failedFile;
    }

    bool end()
    {
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (!nameCopy(i))
                return abandon(i, file(i).errorString());
        }
        if (!commit())
            return false;
        return foldersAreStillNamed();
    }

    ReplacementFile &file(int i) { return *m_files[size_t(i)]; }

    // Whether a file before `i` is in the same folder as file `i`.
    bool isInFolderBefore(int i)
    {
        for (int before = 0; before < i; ++before) {
            if (file(before).folderDevice() == file(i).folderDevice() &&
                file(before).folderInode() == file(i).folderInode())
                return true;
        }
        return false;
    }

    // A file before `i` whose name has the same folder path: the folder
    // that path led to for it is file `i`'s too, checked once and held
    // since, so that a report's files end in one folder.
    const ReplacementFile *sharingFolderPath(int i)
    {
        for (int before = 0; before < i; ++before) {
            if (file(i).sharesFolderPathWith(file(before)))
                return &file(before);
        }
        return nullptr;
    }

    // The files' folders, each once, as their files hold them.
    QList<int> folders()
    {
        QList<int> held;
        for (int i : qAsConst(m_folderFiles))
            held.append(file(i).folderDescriptor());
        return held;
    }

    bool fail(int i, const QString &reason)
    {
        if (m_error)
            *m_error = withFinished(joined(reason, m_placedNotes.join(QLatin1Char(' '))));
        if (m_failedFile)
            *m_failedFile = m_pieces.at(i).name;
        return false;
    }

    // Every file looked up, and the record that names them.
    bool start()
    {
        QList<ReplacementRecord::Entry> entries;
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (!file(i).resolve(sharingFolderPath(i)))
                return fail(i, file(i).errorString());
            ReplacementRecord::Entry entry;
            entry.target = file(i).target();
            entry.folder = file(i).folderDescriptor();
            entry.folderDevice = file(i).folderDevice();
            entry.folderInode = file(i).folderInode();
            entry.oldDevice = file(i).oldDevice();
            entry.oldInode = file(i).oldInode();
            entry.oldOwner = file(i).oldOwner();
            entries.append(entry);
            if (!isInFolderBefore(i))
                m_folderFiles.append(i);
        }
        {
            const WritersTurn turn(folders(), m_patience);
            for (const int folder : folders())
                ReplacementRecord::tidy(folder, &m_finishedNotes);
        }
        if (!m_record.create(entries))
            return fail(0, qt_error_string(errno));
        return true;
    }

    // Copy `i` whole on the disk.
    bool writeCopy(int i, std::vector<std::future<QByteArray>> &tails)
    {
        ReplacementFile &copy = file(i);
        const bool written =
            openCopy(i) && recorded(i, copy.copyInode()) && copy.write(m_pieces.at(i).content) &&
            (!m_pieces.at(i).produce || writeProduced(copy, m_pieces.at(i).produce)) &&
            (!m_pieces.at(i).tail || (copy.sync() && copy.write(tails[size_t(i)].get()))) &&
            copy.sync();
        return written || abandon(i, copy.errorString());
    }

    // Another user may make files in a shared folder under any name: one
    // that took the name of a copy or backup first makes it take another,
    // in the record before any file has it. `take` tries the name the
    // record gives now, and gives 0 or the system's reason.
    template <typename Take>
    bool takeName(int i, ReplacementRecord::Name name, const Take &take)
    {
        for (int attempt = 1;; ++attempt) {
            const int error = take();
            if (error == 0)
                return true;
            if (error != EEXIST || attempt == kNameAttempts)
                return false;
            if (!m_record.drawAgain(i, name)) {
                m_recordError = qt_error_string(errno);
                return false;
            }
        }
    }

    bool openCopy(int i)
    {
        return takeName(i, ReplacementRecord::CopyName,
                        [&] { return file(i).open(m_record.copyName(i)) ? 0 : file(i).error(); });
    }

    bool nameCopy(int i)
    {
        return takeName(i, ReplacementRecord::CopyName, [&] {
            return file(i).nameCopy(m_record.copyName(i)) ? 0 : file(i).error();
        });
    }

    // Keeps the old file `i` under a second name, until all new files are
    // in place; false where the file system has no second names, or where
    // the sticky bit would keep this user from taking it away again
    // (`refused`).
    bool keepOld(int i, bool &refused)
    {
        return takeName(i, ReplacementRecord::BackupName,
                        [&] { return file(i).linkOld(m_record.backupName(i), refused); });
    }

    bool recorded(int i, ino_t inode)
    {
        if (m_record.setCopyInode(i, inode))
            return true;
        m_recordError = qt_error_string(errno);
        return false;
    }

    bool abandon(int i, const QString &reason)
    {
        const QString why = m_recordError.isEmpty() ? reason : m_recordError;
        m_record.finish(ReplacementRecord::Preparing);
        return fail(i, why);
    }

    bool commit()
    {
        // Writers of the same files take turns from here: what each finds
        // in the files' places now is what it replaces.
        const WritersTurn turn(folders(), m_patience);
        // With more than one file, each old one is kept under a second name
        // until all new ones are in place: a failed replacement puts them
        // back. Where the file system has no second names, what was replaced
        // is said.
        bool ownersMoved = false;
        for (int i = 0; i < m_pieces.size(); ++i) {
            bool refused = false;
            const bool kept = m_pieces.size() > 1 && keepOld(i, refused);
            if (!m_recordError.isEmpty())
                return abandon(i, m_recordError);
            // Another user's file took its name since it was looked up, in
            // a sticky folder: the system would refuse the copy its place,
            // and no file is replaced.
            if (refused)
                return abandon(i, qt_error_string(EPERM));
            // Noted once its backup has its name, which changes the file's
            // change time: a file whose stamp differs later was written
            // since.
            file(i).seeOldAgain(kept ? m_record.backupName(i) : QByteArray());
            ownersMoved = m_record.setOld(i, file(i).oldDevice(), file(i).oldInode(),
                                          file(i).oldOwner(), file(i).oldChange()) ||
                          ownersMoved;
            m_record.setCopyModification(i, file(i).copyModification());
        }
        // A copy given to its old file's owner is the record's where the
        // record on the disk names that owner.
        if (ownersMoved && !m_record.setState(ReplacementRecord::Preparing))
            return abandon(0, qt_error_string(errno));
        // What each old file lets users do as it stands now, given before
        // the copies may take their places, so that a copy put in place
        // after a kill has it too; and what the write tells of it once in
        // place, for the writer that puts it there after a kill to tell.
        for (int i = 0; i < m_pieces.size(); ++i) {
            file(i).keepOldAccess();
            m_record.setNote(i, file(i).accessNote());
        }
        if (!m_record.setState(ReplacementRecord::Committing))
            return abandon(0, qt_error_string(errno));
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (!placedAreInPlace(i))
                return false;
            if (m_pieces.size() > 1 && !keepUpWithOld(i))
                return false;
            if (!file(i).commit())
                return undo(i, file(i).errorString());
        }
        // What the files could not keep of their old files' access is told
        // with the write's outcome, whatever it is, once they are in place.
        notePlaced({});
        if (m_pieces.size() > 1 && !ownPairIsInPlace())
            return false;
        QStringList notes = m_placedNotes;
        QString unsynced;
        for (const int folder : folders()) {
            if (FileCalls::syncFolder(folder) != 0 && unsynced.isEmpty())
                unsynced = QCoreApplication::translate(
                               "WholeFile", "Its folder could not be synced (%1): after a power "
                                            "cut the old file may be back in its place.")
                               .arg(qt_error_string(errno));
        }
        if (!unsynced.isEmpty())
            notes.append(unsynced);
        m_record.finish(ReplacementRecord::Committing);
        if (m_error)
            *m_error = withFinished(notes.join(QLatin1Char(' ')));
        return true;
    }

    // The old file `i` may have left its name since it was given its second
    // name (moved away, into a folder of the user's own perhaps, removed, or
    // another file put in its place): the old file is what stands there just
    // before the copy takes the name, kept under the second name instead,
    // so that undoing the write puts back what the user left there, never a
    // file he moved away or removed (a second name in the shared folder
    // would show it there again), nor loses one put in its place. The copy
    // is shut meanwhile, and the record names that file before the copy is
    // given its access.
    bool keepUpWithOld(int i)
    {
        for (int look = 0; look < kLooksBeforeRename && !file(i).oldStandsStill(); ++look) {
            file(i).shutCopy();
            if (!file(i).dropBackup(m_record.backupName(i)))
                return undo(i, file(i).errorString());
            bool refused = false;
            const bool kept = keepOld(i, refused);
            if (!m_recordError.isEmpty())
                return undo(i, m_recordError);
            if (refused)
                return undo(i, qt_error_string(EPERM));
            file(i).seeOldAgain(kept ? m_record.backupName(i) : QByteArray());
            m_record.setOld(i, file(i).oldDevice(), file(i).oldInode(), file(i).oldOwner(),
                            file(i).oldChange());
            m_record.setNote(i, QString());
            if (!m_record.setState(ReplacementRecord::Committing))
                return undo(i, qt_error_string(errno));
            file(i).keepOldAccess();
            m_record.setNote(i, file(i).accessNote());
            if (!m_record.setState(ReplacementRecord::Committing))
                return undo(i, qt_error_string(errno));
        }
        return true;
    }

    // Notes what the files in place, but those `replaced` by another
    // program, could not keep of their old files' access.
    void notePlaced(const QList<int> &replaced)
    {
        m_placedNotes.clear();
        for (int i = 0; i < m_pieces.size(); ++i) {
            if (!replaced.contains(i) && !file(i).accessNote().isEmpty())
                m_placedNotes.append(file(i).accessNote());
        }
    }

    // `said`, followed by what the writes of dead writers that this one
    // ended would have told (start()): none of them can tell it now.
    QString withFinished(const QString &said) const
    {
        if (m_finishedNotes.isEmpty())
            return said;
        return joined(said, QCoreApplication::translate(
                                "WholeFile", "A save cut short earlier was finished now: %1")
                                .arg(m_finishedNotes.join(QLatin1Char(' '))));
    }

    // `said`, then `more`, as sentences.
    static QString joined(const QString &said, const QString &more)
    {
        if (said.isEmpty() || more.isEmpty())
            return said + more;
        return said +
               (said.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) +
               more;
    }

    // Files replaced together end as one writer wrote them. Writers that
    // take no turns (the file system keeps no locks, or the other is no
    // writer of this program's) put their files in place in the same order:
    // before the copy of file `next` takes its place, one of this writer's
    // that another file replaced since means that another writer came
    // after, and goes on after it. This one gives way and says so. (Files
    // replaced before this writer reached them are simply replaced: it is
    // the later one then.)
    bool placedAreInPlace(int next)
    {
        for (int i = 0; i < next; ++i) {
            bool replaced = false;
            if (!file(i).lookAtPlacedCopy(replaced))
                return undo(i, file(i).errorString());
            if (replaced) {
                m_record.setState(ReplacementRecord::Preparing);
                m_record.finish(ReplacementRecord::Preparing);
                return fail(i, replacedMeanwhile());
            }
        }
        return true;
    }

    // Without turns, another writer of the same files may have put one of
    // its files in place between this one's renames: the files in place are
    // then not all of one writer's, and this one says so rather than
    // "written". (The other may still put the rest of its own in place, or
    // may have ended: this one cannot tell. One that came after all of this
    // one's renames is simply the later writer, and looks after its own.)
    bool ownPairIsInPlace()
    {
        QList<int> replaced;
        QStringList kept;
        for (int i = 0; i < m_pieces.size(); ++i) {
            bool gone = false;
            if (!file(i).lookAtPlacedCopy(gone))
                return undo(i, file(i).errorString());
            if (gone)
                replaced.append(i);
            else
                kept.append(QDir::toNativeSeparators(m_pieces.at(i).name));
        }
        if (replaced.isEmpty())
            return true;
        notePlaced(replaced);
        m_record.finish(ReplacementRecord::Committing);
        if (kept.isEmpty())
            return fail(replaced.first(), replacedMeanwhile());
        return fail(replaced.first(),
                    QCoreApplication::translate(
                        "WholeFile", "Another program replaced it meanwhile, after \"%1\" of "
                                     "this write took its place: the files in place may not "
                                     "all be of one write.")
                        .arg(kept.join(QStringLiteral("\", \""))));
    }

    // The files went into the folders that were checked, through the
    // folders held: one that was moved, or whose name another took, since
    // (another user who may write into its parent can do both) is not where
    // its path leads now, and the write says so rather than "written". The
    // last look of the write, once its turn is over and its record gone.
    bool foldersAreStillNamed()
    {
        for (int i : qAsConst(m_folderFiles)) {
            if (!file(i).folderIsStillNamed())
                return fail(
                    i, QCoreApplication::translate(
                           "WholeFile", "The folder \"%1\" was moved or replaced while "
                                        "it was written into: what was written is in the "
                                        "folder that had that name when the write began, "
                                        "not where the name leads now.")
                           .arg(QDir::toNativeSeparators(QFile::decodeName(file(i).folder()))));
        }
        return true;
    }

    static QString replacedMeanwhile()
    {
        return QCoreApplication::translate("WholeFile", "Another program replaced it meanwhile; "
                                                        "what that program wrote was kept.");
    }

    bool undo(int failed, QString reason)
    {
        // The old files are put back: what the copies could not keep is
        // nothing to the user now.
        m_placedNotes.clear();
        m_record.setState(ReplacementRecord::Undoing);
        QList<int> notRestored;
        m_record.finish(ReplacementRecord::Undoing, &notRestored);
        for (int i : qAsConst(notRestored))
            reason += QLatin1Char(' ') +
                      QCoreApplication::translate("WholeFile", "\"%1\" was replaced all the same.")
                          .arg(QDir::toNativeSeparators(m_pieces.at(i).name));
        return fail(failed, reason);
    }

    QList<Piece> m_pieces;
    std::vector<std::unique_ptr<ReplacementFile>> m_files;
    ReplacementRecord m_record;
    // The first file in each folder.
    QList<int> m_folderFiles;
    WritersTurn::Patience m_patience;
    QString m_recordError;
    // What dead writers whose work this one ended would have told.
    QStringList m_finishedNotes;
    // What the files this one put in place could not keep of their old
    // files' access (ReplacementFile::accessNote).
    QStringList m_placedNotes;
    QString *m_error = nullptr;
    QString *m_failedFile = nullptr;
    // False once a part of the streamed first copy could not be written.
    bool m_firstWritten = true;
};

bool WholeFile::write(const QString &fileName, const QByteArray &content, QString *error)
{
    return write(fileName, content, nullptr, error);
}

bool WholeFile::write(const QString &fileName, const QByteArray &content,
                      const std::function<QByteArray()> &tail, QString *error)
{
    return Replacement({{fileName, content, tail, nullptr}}).run(error, nullptr);
}

bool WholeFile::write(const QString &fileName,
                      const std::function<void(const PartWriter &)> &produce, QString *error)
{
    return Replacement({{fileName, QByteArray(), nullptr, produce}}).run(error, nullptr);
}

bool WholeFile::writeTogether(const QList<QPair<QString, QByteArray>> &files, QString *error,
                              QString *failedFile)
{
    QList<Piece> pieces;
    for (const auto &file : files)
        pieces.append({file.first, file.second, nullptr, nullptr});
    return Replacement(pieces).run(error, failedFile);
}

WholeFile::Streamed::Streamed(const QStringList &fileNames)
{
    QList<Piece> pieces;
    for (const QString &name : fileNames)
        pieces.append({name, QByteArray(), nullptr, nullptr});
    if (!pieces.isEmpty())
        m_replacement = std::make_unique<Replacement>(pieces);
}

WholeFile::Streamed::~Streamed()
{
    if (m_state == Begun)
        m_replacement->giveUp();
}

bool WholeFile::Streamed::begin(QString *error, QString *failedFile)
{
    if (!m_replacement || m_state != New)
        return false;
    m_state = m_replacement->beginFirst(error, failedFile) ? Begun : Ended;
    return m_state == Begun;
}

bool WholeFile::Streamed::write(const QByteArray &part)
{
    return m_state == Begun && m_replacement->writeFirst(part);
}

bool WholeFile::Streamed::finish(const QList<QByteArray> &others, QString *error,
                                 QString *failedFile)
{
    if (m_state != Begun)
        return false;
    m_state = Ended;
    return m_replacement->endAll(others, error, failedFile);
}

QString WholeFile::Streamed::finishedNote() const
{
    return m_replacement ? m_replacement->finishedNote() : QString();
}

void WholeFile::Streamed::abandon()
{
    if (m_state == Begun)
        m_replacement->giveUp();
    m_state = Ended;
}
