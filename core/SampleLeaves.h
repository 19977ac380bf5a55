#pragma once

#include "SampleColumn.h"

#include <QHash>
#include <QJsonValue>
#include <QString>

// A run's samples read into columns of numbers, one column per dotted key of
// a sample's JSON ("enviromentalFactorsList.0.dryTemperature"), one sample
// (row) at a time. A text holding an instrument date-time becomes its chart
// time, another text the number it holds; a value that holds no number (the
// instrument's "---") is NaN, as is a column's value in a row that lacks its
// key.
class SampleLeaves
{
public:
    using Columns = QHash<QString, SampleColumn>;

    explicit SampleLeaves(Columns &columns);

    // The row the values that follow go to.
    void setRow(int row) { m_row = row; }
    // Every leaf of `value`, under `key` joined to its path ("" for a
    // sample's own object).
    void addJson(const QString &key, const QJsonValue &value);
    // A leaf holding a text, as addJson reads it from a JSON string.
    void addText(const QString &key, const QString &text);
    // A leaf holding a number.
    void addNumber(const QString &key, double number);

    // A sample value as a number, NaN when it holds none.
    static double number(const QJsonValue &value);
    static double textNumber(const QString &text);

private:
    void store(const QString &key, double value);

    Columns &m_columns;
    int m_row = 0;
};
