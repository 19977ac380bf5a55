#pragma once

#include "ModelRegistry.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <memory>

class Core;

// The input of the data-file targets: a byte that picks the model (among the
// registered models with a file reader, or those that print too), a byte whose lowest bit tells how
// the rest is taken, then the rest: either the file's content as it stands, or the JSON document
// that a valid envelope (Base64 line and its digest) is built around, so that the JSON and the
// model's reader are reached.
class DataFileInput
{
public:
    enum class Models
    {
        Readable,  // every model with a file reader
        Printable, // those that also print reports
    };

    // The registered models of the kind, in the order the model byte picks.
    static QList<ModelEntry> models(Models kind);
    static QByteArray write(int model, bool wrapped, const QByteArray &rest);

    // Starts the target's application; ends the process when no model is of
    // the kind.
    static void start(int *argc, char ***argv, Models kind);

    // Makes the input's own Core, deleted with the input: an input leaves
    // behind nothing it made, so that the fuzzer's leak check after an input
    // (which runs whenever an input ends with more allocations than it freed)
    // runs only for one that leaks, and finds that.
    explicit DataFileInput(Models kind);
    ~DataFileInput();

    // The Core that opens the input's file.
    Core &core() { return *m_core; }
    // Opens the file at `path` through core()'s parseFile and waits for the
    // samples of what it shows to be read.
    void parse(const QString &path);

    // False when the input is too short or no model is of the kind.
    bool read(const QByteArray &data);
    QString productName() const { return m_productName; }
    QString extension() const { return m_extension; }
    QByteArray content() const { return m_content; }

    // Reads the input, writes its file into the target's scratch folder and
    // opens it through core()'s parseFile, as the user's "open" does. True
    // when a run opened.
    bool open(const uint8_t *data, size_t size);

private:
    Models m_kind;
    std::unique_ptr<Core> m_core;
    QString m_productName;
    QString m_extension;
    QByteArray m_content;
};
