/*
 * Keeps the blocks in the order they were added and checks, for each block, the samples whose
 * first line falls within its reply's lines: every sample of a block that fails
 * carriesNumbersAsked loses its record number, and so does every sample past the last block.
 */
#include "RecordBlocks.h"

#include "Log.h"

#include <QHash>

void RecordBlocks::add(int first, int last, int lines)
{
    m_blocks.append({first, last, lines});
}

void RecordBlocks::keepNumbersAsked(const QList<Log *> &samples,
                                    const QVector<int> &firstLines) const
{
    const int count = samples.size();
    const auto lineOf = [&firstLines](int sample) {
        return firstLines.isEmpty() ? sample : firstLines.at(sample);
    };
    int sample = 0;
    qint64 linesEnd = 0;
    for (const Block &block : m_blocks) {
        linesEnd += block.lines;
        const int begin = sample;
        while (sample < count && lineOf(sample) < linesEnd)
            ++sample;
        if (!carriesNumbersAsked(block, samples, begin, sample)) {
            for (int i = begin; i < sample; ++i)
                samples.at(i)->forgetRecordNumber();
        }
    }
    for (; sample < count; ++sample)
        samples.at(sample)->forgetRecordNumber();
}

bool RecordBlocks::carriesNumbersAsked(const Block &block, const QList<Log *> &samples, int begin,
                                       int end)
{
    // The first sample of the block that carries each number.
    QHash<int, int> firstWith;
    firstWith.reserve(end - begin);
    for (int i = begin; i < end; ++i) {
        Log *log = samples.at(i);
        const int number = log->recordNumber();
        if (number < 1 || number < block.first || number > block.last)
            return false;
        const auto met = firstWith.constFind(number);
        if (met == firstWith.cend())
            firstWith.insert(number, i);
        else if (samples.at(*met)->toJson() != log->toJson())
            return false;
    }
    return true;
}
