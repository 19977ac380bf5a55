#pragma once

#include <QByteArray>
#include <QString>

// Checks a CSV export as a spreadsheet would read it: cells in double quotes
// (a quote inside doubled) separated by ";", lines ended by "\r\n", and no
// cell that a spreadsheet runs as a formula: none begins with "=", "+", "-",
// "@", a tab or a carriage return, unless it is a number (in the default
// locale, as the reports write them, or the C locale) or the mark of an empty
// value ("---").
class CsvCheck
{
public:
    // Empty when the CSV is sound, else what is wrong and where.
    static QString check(const QByteArray &csv);
};
