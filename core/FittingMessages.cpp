#include "FittingMessages.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>

namespace {

// A piece that may not break takes at most this share of the screen's width:
// a box keeps its lines to about half of a small screen, with its icon
// beside them.
constexpr qreal kWidestShareOfScreen = 1.0 / 3.0;
// Without a screen (never on a desktop), a small screen's share.
constexpr qreal kWidestWithoutScreen = 800 * kWidestShareOfScreen;

} // namespace

const QChar FittingMessages::Break = QChar(0x200B);

void FittingMessages::boxShown(QMessageBox *box)
{
    const QScreen *screen = box->screen();
    const qreal widest =
        screen ? screen->availableGeometry().width() * kWidestShareOfScreen : kWidestWithoutScreen;
    // The box's own labels, by the names Qt gives them.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    box->setTextFormat(Qt::PlainText);
    box->setText(
        breakable(box->text(), QFontMetricsF(label ? label->font() : box->font()), widest));
    if (informative) {
        informative->setTextFormat(Qt::PlainText);
        box->setInformativeText(
            breakable(box->informativeText(), QFontMetricsF(informative->font()), widest));
    }
}

QString FittingMessages::breakable(const QString &text, const QFontMetricsF &metrics, qreal widest)
{
    QString result;
    result.reserve(text.size());
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    int start = 0;
    for (int end = lines.toNextBoundary(); end != -1; end = lines.toNextBoundary()) {
        result += breakablePiece(text.mid(start, end - start), metrics, widest);
        start = end;
    }
    return result;
}

QString FittingMessages::breakablePiece(const QString &piece, const QFontMetricsF &metrics,
                                        qreal widest)
{
    if (metrics.horizontalAdvance(piece) <= widest)
        return piece;
    QString result;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, piece);
    int start = 0;
    qreal width = 0;
    for (int end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        const qreal advance = metrics.horizontalAdvance(piece.mid(start, end - start));
        if (width > 0 && width + advance > widest) {
            result += Break;
            width = 0;
        }
        result += piece.midRef(start, end - start);
        width += advance;
        start = end;
    }
    return result;
}

QString FittingMessages::unbroken(QString text)
{
    return text.remove(Break);
}
