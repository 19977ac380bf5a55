#pragma once

#include <QVector>

// The numbers of one dotted key of a run's samples, by row. A key that the
// samples hold from the first on, one after another, keeps its numbers alone;
// once a sample lacks it, it keeps the row of each number beside it. A key
// that a few samples of a long run hold (a file may list anything in one
// sample) thus costs those few numbers, not one for every sample of the run.
class SampleColumn
{
public:
    // The number of `row`, a row after every row added before.
    void add(int row, double value);
    // The numbers of `part`, whose row 0 is row `firstRow` here, after every
    // row added before.
    void append(const SampleColumn &part, int firstRow);
    // The number of each of the first `rows` rows, NaN where there is none.
    QVector<double> values(int rows) const;
    // The numbers kept: one per row that holds the key.
    int size() const { return m_values.size(); }

private:
    void keepRows();

    QVector<double> m_values;
    // The row of each number; empty while they are those of rows 0, 1, 2...
    QVector<int> m_rows;
};
