#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

class Experiment;

// How the samples a download brought compare with the records it asked for.
// An instrument may answer a block of records short, send a record twice or
// out of order, or put two on one line (which reads as one sample): the run
// keeps what arrived, a record sent twice once, and the user is told what was
// wrong with it. The records asked for are the run's size. A sample is
// compared with those before it by its record number where its record
// carried one that was asked for (RecordBlocks): the same number with the
// same content is the record again, and a lower number than one before it
// came late. A sample without a number is compared by its date-time instead,
// with every sample before it (a sample without either is only counted): a
// record of the same time and content is taken for a repeat, and one of an
// earlier time than one before it came late. The tally takes time linear in
// the samples, whatever they carry.
class RecordTally
{
    Q_DECLARE_TR_FUNCTIONS(RecordTally)

public:
    // The tally of a run whose records were just read into its samples.
    static RecordTally of(const Experiment &run);
    // The same tally, with every repeat taken out of the run's samples: a
    // record that a link brought twice was made once, and its results, its
    // file and its report count it once.
    static RecordTally keepingOnce(Experiment &run);

    // Every record asked for arrived, once and in order.
    bool isWhole() const { return arrived == asked && repeated == 0 && outOfOrder == 0; }
    // What was wrong, for the user ("119 of 120 records arrived"); empty
    // when the tally is whole.
    QString text() const;

    int asked = 0;
    // The distinct records that arrived: every sample but the repeats.
    int arrived = 0;
    // Samples that came again, the same as one before them.
    int repeated = 0;
    // Samples that came after a later one.
    int outOfOrder = 0;

private:
    // The tally of the run's samples; the places of the repeats, in order,
    // go to `repeats` when it is given.
    static RecordTally tallied(const Experiment &run, QVector<int> *repeats);
};
