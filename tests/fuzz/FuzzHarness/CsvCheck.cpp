/*
 * Walks a CSV export byte by byte: each line is quoted cells joined by ';' and ended by CR LF, and
 * each cell, unescaped, is tested by isFormula.
 */
#include "CsvCheck.h"

#include <QLocale>

#include <cmath>

namespace {

bool isFormula(const QByteArray &cell)
{
    if (cell.isEmpty() || !QByteArray("=+-@\t\r").contains(cell.at(0)) || cell == "---")
        return false;
    // A number's own sign, not a tab before one.
    if (cell.at(0) == '\t' || cell.at(0) == '\r')
        return true;
    const QString text = QString::fromLatin1(cell);
    // A cell that reads as a finite number in either locale passes, such as "-3.5" in the C
    // locale. Something like "-1+1" does not read as a number, and a value that reads as infinite
    // or not a number still fails the isfinite test, so both count as formulas.
    for (const QLocale &locale : {QLocale(), QLocale::c()}) {
        bool number = false;
        const double value = locale.toDouble(text, &number);
        if (number && std::isfinite(value))
            return false;
    }
    return true;
}

QString describe(const char *fault, int at, const QByteArray &cell)
{
    return QStringLiteral("%1 at byte %2: %3")
        .arg(QLatin1String(fault))
        .arg(at)
        .arg(QString::fromLatin1(cell.toPercentEncoding(" \"'+=,;@-")));
}

} // namespace

QString CsvCheck::check(const QByteArray &csv)
{
    int at = 0;
    while (at < csv.size()) {
        // A line: nothing ("\r\n" alone) or quoted cells separated by ";",
        // perhaps with a ";" after the last.
        while (at < csv.size() && csv.at(at) == '"') {
            QByteArray cell;
            int end = at + 1;
            for (;; ++end) {
                if (end >= csv.size())
                    return describe("a cell that does not end", at, cell);
                if (csv.at(end) != '"') {
                    cell += csv.at(end);
                } else if (end + 1 < csv.size() && csv.at(end + 1) == '"') {
                    cell += '"';
                    ++end;
                } else {
                    break;
                }
            }
            if (isFormula(cell))
                return describe("a formula", at, cell);
            at = end + 1;
            // The ';' after a cell is optional, so a trailing one before CR LF is accepted.
            if (at < csv.size() && csv.at(at) == ';')
                ++at;
        }
        // Any other byte here, such as a space between cells, fails the line; a line with no cells
        // is CR LF alone.
        if (csv.mid(at, 2) != "\r\n")
            return describe("a line that does not end in CR LF", at, csv.mid(at, 20));
        at += 2;
    }
    return QString();
}
