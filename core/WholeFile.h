#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Writes a file whole or not at all: the content goes to a copy in the
// target's folder, which replaces the target only once every byte was
// written and flushed to the disk. When anything fails the old file stays as
// it was, no copy is left behind, and the system's reason ("No space left on
// device") is given. Data files, reports and CSV exports are all written this
// way.
//
// A write that succeeded may still carry a note in `error`: the file is
// written, but its folder could not be synced, so that after a power cut the
// old file may be back in its place.
class WholeFile
{
public:
    // True when `fileName` now holds `content`; false (with the reason in
    // `error` when given) when it still holds what it held before.
    static bool write(const QString &fileName, const QByteArray &content, QString *error = nullptr);
    // The same for `content` followed by what `tail` gives. `tail` runs on
    // another thread while `content` is written and flushed (the digest of
    // a large file: neither then waits for the other).
    static bool write(const QString &fileName, const QByteArray &content,
                      const std::function<QByteArray()> &tail, QString *error = nullptr);
    // Takes the bytes to write one part after another; false once writing
    // failed (nothing more is written then).
    using PartWriter = std::function<bool(const QByteArray &part)>;
    // The same for content made a part at a time by `produce`, each part
    // written as it is given (a data file of tens of megabytes is never held
    // whole).
    static bool write(const QString &fileName,
                      const std::function<void(const PartWriter &write)> &produce,
                      QString *error = nullptr);
    // Files that belong together (a report and its CSV export): each
    // (name, content) is written whole to its copy first, and only when every
    // one is whole do they replace their targets. When any cannot be written
    // whole or cannot take its place, every old file stays or is put back;
    // `failedFile` names the one that failed and `error` says why (and which
    // file, if any, could not be put back). A process killed meanwhile leaves
    // a record that the next write in the folder ends: all old or all new.
    // Names with one folder path ("a/rep.pdf", "a/rep.csv") are looked up
    // in the one folder that path led to when the first was.
    static bool writeTogether(const QList<QPair<QString, QByteArray>> &files,
                              QString *error = nullptr, QString *failedFile = nullptr);

private:
    class Replacement;

public:
    // Files written together as writeTogether writes them, the first made
    // while it is written (a report's PDF, page after page, is never held
    // whole): begin looks every file up, records them and opens the first
    // one's copy; write adds to that copy; finish makes it whole, writes the
    // others' copies and puts them all in place. A write whose content fails
    // midway says so in finish, with the system's reason. Abandoned, or let go
    // before finish (a report stopped or failed), it leaves every old file and
    // no copy.
    class Streamed
    {
    public:
        explicit Streamed(const QStringList &fileNames);
        ~Streamed();
        Streamed(const Streamed &) = delete;
        Streamed &operator=(const Streamed &) = delete;

        // False (the reason in `error`, the file in `failedFile`) when the
        // files cannot be written: nothing is left of the write then.
        bool begin(QString *error = nullptr, QString *failedFile = nullptr);
        // False once writing failed (nothing more is written then).
        bool write(const QByteArray &part);
        // `others` are the contents of the files after the first, in order.
        // As writeTogether's outcome.
        bool finish(const QList<QByteArray> &others, QString *error = nullptr,
                    QString *failedFile = nullptr);
        void abandon();
        // What the writes of dead writers that begin() ended (see
        // ReplacementRecord) would have told, which finish() tells with its
        // outcome: to tell where the write ends otherwise (abandoned).
        QString finishedNote() const;

    private:
        enum State
        {
            New,
            Begun,
            Ended
        };
        std::unique_ptr<Replacement> m_replacement;
        State m_state = New;
    };
};
