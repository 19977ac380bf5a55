#pragma once

#include <QByteArray>
#include <QList>

class Experiment;

// Reads a downloaded run's record lines into its samples and tallies them
// against the records asked for, a repeat kept once (RecordTally), on a
// thread of its own while the calling thread goes on with its events: a
// day's records take longer to read than a frame may, and the window keeps
// drawing meanwhile, as while the instrument answers.
class RecordReading
{
public:
    // As Experiment::parseRecords: 0 every record read, 1 a bad one (the
    // samples before it stay; they are tallied only when every record was
    // read). The run, the calling thread's, is so again on return, with its
    // samples.
    static int readAndTally(Experiment &run, const QList<QByteArray> &records);
};
