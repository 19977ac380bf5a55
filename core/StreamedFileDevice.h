#pragma once

#include "WholeFile.h"

#include <QByteArray>
#include <QIODevice>

// A write-only device that hands what is written to it to the first file of
// a WholeFile::Streamed, a megabyte at a time, so that a writer that only
// knows devices (the PDF writer) makes its file as it goes and never holds
// it whole. A write that failed fails every write after it; the failure is
// told by the Streamed's finish.
class StreamedFileDevice : public QIODevice
{
public:
    explicit StreamedFileDevice(WholeFile::Streamed &files);

    // Hands over what is still held; false once a write failed.
    bool flushHeld();
    bool failed() const { return m_failed; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    WholeFile::Streamed &m_files;
    // Made once and never grown: a part's room is taken from the system
    // and given back whole, leaving no hole in the heap.
    QByteArray m_part;
    int m_held = 0;
    bool m_failed = false;
};
