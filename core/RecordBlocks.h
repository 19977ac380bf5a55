#pragma once

#include <QList>
#include <QVector>

class Log;

// The blocks in which a download asked for a run's records ("AT+VFRDXP="
// run, first, last), with the lines each reply brought: what tells whether
// field 1 of a record is its number.
//
// Instruments do not all put the record's number in field 1: some send "1",
// the run's index, or a count from 1 in each reply there. Field 1 is taken
// for the numbers of a block's records only when the block's reply reads as
// the numbers it asked for: every record of it carries one of them, and no
// two records of other contents carry the same one (a record sent twice
// carries its number twice). Otherwise none of the block's records has a
// number, and they are known by their times and contents
// (RecordTally). The numbers are then a record's own wherever they count:
// a record out of order within its block is told by them, and one that
// carries an earlier one's time and readings under its own number is kept.
// A count from 1 in each reply reads as the numbers only in the first block,
// where it is what was asked for.
class RecordBlocks
{
public:
    // A block asked for the records `first` to `last`, and its reply
    // brought `lines` record lines.
    void add(int first, int last, int lines);

    // Takes the number from each of `samples` (Log::recordNumber) wherever
    // its block's reply does not read as the numbers asked for, and from a
    // sample past the lines of every block. `firstLines` holds the line that
    // each sample began at, in order; empty, sample i is line i. Linear in
    // the samples: a record's content is compared only with the first of
    // its block that carries its number.
    void keepNumbersAsked(const QList<Log *> &samples, const QVector<int> &firstLines = {}) const;

private:
    struct Block
    {
        int first = 0;
        int last = 0;
        int lines = 0;
    };

    // Whether the samples `begin` to `end` (past the last) of `block`
    // carry the numbers it asked for.
    static bool carriesNumbersAsked(const Block &block, const QList<Log *> &samples, int begin,
                                    int end);

    QVector<Block> m_blocks;
};
