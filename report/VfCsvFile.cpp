#include "VfCsvFile.h"

#include "VfReportText.h"

#include <QLocale>
#include <QTextCodec>

#include <cmath>

namespace {

// The first characters that make a spreadsheet read a cell as a formula,
// and the control characters (a tab, a carriage return, a NUL...) that a
// spreadsheet may pass over or cut the cell at, before one.
bool startsFormula(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    const QChar first = cell.at(0);
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
           first == QLatin1Char('@') || first.category() == QChar::Other_Control;
}

// A finite number as the reports write it (the default locale's separators)
// or as the instruments send it (a point).
bool isNumber(const QString &cell)
{
    bool ok = false;
    double value = QLocale().toDouble(cell, &ok);
    if (!ok)
        value = QLocale::c().toDouble(cell, &ok);
    return ok && std::isfinite(value);
}

QByteArray latin1(const QString &text)
{
    static QTextCodec *codec = QTextCodec::codecForName("ISO 8859-1");
    return codec->fromUnicode(text);
}

} // namespace

QString VfCsvFile::besidePdf(const QString &pdfFileName)
{
    static const QString pdf = QStringLiteral(".pdf");
    if (pdfFileName.endsWith(pdf, Qt::CaseInsensitive))
        return pdfFileName.left(pdfFileName.size() - pdf.size()) + QStringLiteral(".csv");
    return pdfFileName + QStringLiteral(".csv");
}

QString VfCsvFile::inert(const QString &cell)
{
    // toDouble passes over a tab or a carriage return before a number: a
    // cell that begins with a control character is no number as it stands.
    if (!startsFormula(cell) || cell == VfReportText::absent() ||
        (cell.at(0).category() != QChar::Other_Control && isNumber(cell)))
        return cell;
    return QLatin1Char('\'') + cell;
}

QString VfCsvFile::quoted(const QString &cell)
{
    QString text = inert(cell);
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void VfCsvFile::appendCells(const QStringList &cells, LineEnd end)
{
    QStringList quotedCells;
    quotedCells.reserve(cells.size());
    for (const QString &cell : cells)
        quotedCells.append(quoted(cell));
    QString line = quotedCells.join(QLatin1Char(';'));
    if (end == TrailingSeparator)
        line += QLatin1Char(';');
    appendLine(line);
}

void VfCsvFile::appendLine(const QString &text)
{
    m_bytes += latin1(text);
    m_bytes += "\r\n";
}
