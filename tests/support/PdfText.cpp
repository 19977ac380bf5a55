/*
 * Runs poppler's command-line tools (pdftotext, pdfinfo, pdffonts, pdftoppm) as child processes
 * and turns what they print into page texts, words with boxes, info fields and pixel rows for
 * report tests. Each text call goes through output(), which gives an empty string for any run that
 * does not end normally with exit code 0, so callers see failure as empty text, an empty list or
 * 0. Page text passes through pdfText(), which spells out ligatures, and layoutText() adds
 * "-layout" to it. pages() splits the laid-out text, pageNumberFault() checks the footers of those
 * pages, and checkedPages() joins both with pdfinfo's count.
 */
#include "PdfText.h"

#include "TestWait.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>

namespace {

// Empty whenever TestWait::programFinished reports false, the program crashed or it exited
// non-zero; standard error is never read, only standard output decoded as UTF-8.
QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!TestWait::programFinished(process) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext to standard output; ligatures come out as one character, so
// they are spelled out for comparing words.
QString pdfText(QStringList arguments)
{
    // "-" as the output file sends the text to standard output, and it must come after the input
    // file, so it is appended last.
    arguments.append(QStringLiteral("-"));
    return output(QStringLiteral("pdftotext"), arguments)
        .replace(QChar(0xFB00), QLatin1String("ff"))
        .replace(QChar(0xFB01), QLatin1String("fi"))
        .replace(QChar(0xFB02), QLatin1String("fl"));
}

QString layoutText(QStringList arguments)
{
    // Prepended so the option stands before the input file that the caller put in the list.
    arguments.prepend(QStringLiteral("-layout"));
    return pdfText(arguments);
}

} // namespace

bool PdfText::toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

int PdfText::pageCount(const QString &file)
{
    // MultilineOption lets ^ match at each line's start, since "Pages:" is one line among
    // pdfinfo's others; when pdfinfo fails the text is empty, captured(1) is empty and toInt()
    // gives 0.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    return pages.match(output(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
}

QString PdfText::page(const QString &file, int page)
{
    const QString number = QString::number(page);
    // The same number as first and last page limits the text to one page: page 3 gives "-layout -f
    // 3 -l 3 file -".
    return layoutText({QStringLiteral("-f"), number, QStringLiteral("-l"), number, file});
}

QString PdfText::drawnText(const QString &file)
{
    // "-raw" keeps the order in which the content stream draws the text instead of laying it out
    // by position.
    return pdfText({QStringLiteral("-raw"), file});
}

QList<PdfText::Word> PdfText::words(const QString &file, int page)
{
    const QString number = QString::number(page);
    // "-bbox" prints an HTML page with one word element per word, carrying its box as attributes.
    const QString html = output(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                 QStringLiteral("-l"), number, file, QStringLiteral("-")});
    // The pattern expects the four attributes in this order and only unsigned decimal numbers; a
    // word written otherwise is skipped.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    auto match = word.globalMatch(html);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // "&amp;" is undone last so that an escaped "&amp;lt;" becomes "&lt;", the word's own
        // text, and not "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

QList<PdfText::Word> PdfText::occurrences(const QList<Word> &words, const QString &text)
{
    QList<Word> found;
    for (const Word &word : words) {
        if (word.text == text)
            found.append(word);
    }
    // Words whose tops qFuzzyCompare counts as equal stand on one line and are ordered by their
    // left edge.
    std::sort(found.begin(), found.end(), [](const Word &a, const Word &b) {
        return qFuzzyCompare(a.box.top(), b.box.top()) ? a.box.left() < b.box.left()
                                                       : a.box.top() < b.box.top();
    });
    return found;
}

QString PdfText::infoField(const QString &file, const QString &field)
{
    // The field name goes into the pattern as given, so "Creator" matches the line "Creator:" and
    // captures everything after the spaces.
    const QRegularExpression line(QStringLiteral("^%1:\\s+(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(output(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
}

QString PdfText::fonts(const QString &file)
{
    return output(QStringLiteral("pdffonts"), {file});
}

QStringList PdfText::pages(const QString &file)
{
    // Pages end with a form feed.
    QStringList pages = layoutText({file}).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, so the split leaves an empty or blank last
    // piece: "a\fb\f" gives "a", "b" and "", kept as two pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfText::pageNumberFault(const QStringList &pages)
{
    // The footer must be the last text of the page, trailing whitespace allowed; the second
    // pattern finds "k of N" anywhere on the page.
    static const QRegularExpression footer(QStringLiteral("(\\d+) of (\\d+)\\s*$"));
    static const QRegularExpression any(QStringLiteral("\\b\\d+ of \\d+\\b"));
    for (int k = 0; k < pages.size(); ++k) {
        const QRegularExpressionMatch match = footer.match(pages.at(k));
        if (!match.hasMatch())
            return QStringLiteral("page %1 has no page number").arg(k + 1);
        // Pages count from 1: the third of five pages must end with "3 of 5".
        if (match.captured(1).toInt() != k + 1 || match.captured(2).toInt() != pages.size())
            return QStringLiteral("page %1 of %2 says %3")
                .arg(k + 1)
                .arg(pages.size())
                .arg(match.captured(0));
        // The count includes the footer itself, so exactly one means no other "k of N" stands on
        // the page.
        if (pages.at(k).count(any) != 1)
            return QStringLiteral("page %1 has more than one page number").arg(k + 1);
    }
    return QString();
}

QStringList PdfText::checkedPages(const QString &file)
{
    const QStringList all = pages(file);
    // A failed pdfinfo gives 0, so any non-empty split is then refused as well.
    if (all.size() != pageCount(file))
        return {};
    const QString fault = pageNumberFault(all);
    if (!fault.isEmpty()) {
        qWarning("%s", qPrintable(fault));
        return {};
    }
    return all;
}

int PdfText::inkAboveBottomRule(const QString &file, int page, const QString &prefix)
{
    const QString number = QString::number(page);
    // 60 dots per inch in grey keeps the image small; pdftoppm writes "prefix-N.png" with N
    // padded.
    if (QProcess::execute(QStringLiteral("pdftoppm"), {"-f", number, "-l", number, "-r", "60",
                                                       "-gray", "-png", file, prefix}) != 0)
        return -2;
    // pdftoppm pads the page number to the width of the last page's.
    QImage image;
    // Tries "prefix-3.png", "prefix-03.png", "prefix-003.png" and "prefix-0003.png" in turn,
    // stopping at the first that loads.
    for (int width = 1; width <= 4 && image.isNull(); ++width)
        image.load(prefix + QLatin1Char('-') + number.rightJustified(width, QLatin1Char('0')) +
                   QStringLiteral(".png"));
    if (image.isNull())
        return -2;
    // One byte per pixel, so row[x] reads pixel x and 128 splits dark from light.
    image = image.convertToFormat(QImage::Format_Grayscale8);
    // Rows drawn dark across most of the page's width: frames and rules.
    QList<int> lines;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            dark += row[x] < 128 ? 1 : 0;
        // A row counts as a line when more than half its pixels are dark: more than 250 of a
        // 500-pixel-wide image.
        if (dark > image.width() / 2)
            lines.append(y);
    }
    if (lines.size() < 3)
        return -2;
    // The last line row is the bottom rule; a row just above it (rule - 1) is taken as the same
    // rule drawn two pixels thick, so the frame is the last line row above that.
    const int rule = lines.last();
    int frame = -1;
    for (int y : lines) {
        if (y < rule - 1)
            frame = y;
    }
    if (frame < 0)
        return -2;
    // Starts two rows below the frame to step over its own thickness and stops before the rule's
    // upper row, so neither counts as ink.
    for (int y = frame + 2; y < rule - 1; ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] < 128)
                return y;
        }
    }
    return -1;
}

void PdfText::keepIfAsked(QTemporaryDir &dir)
{
    // Only whether the variable is set counts, not its value.
    if (!qEnvironmentVariableIsSet("VALTRIX_KEEP_REPORTS"))
        return;
    dir.setAutoRemove(false);
    qInfo("Reports in %s", qPrintable(dir.path()));
}
