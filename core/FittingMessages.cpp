#include "FittingMessages.h"

#include "MessageTextCopies.h"
#include "ScrollingMessageTexts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QtMath>

namespace {

// A piece that may not break takes at most this share of the screen's width:
// a box keeps its lines to about half of a small screen, with its icon
// beside them.
constexpr qreal kWidestShareOfScreen = 1.0 / 3.0;
// A text's lines take at most this share of the screen's width. A box
// gives a long text lines of some eighty characters, as wide as a small
// screen; this leaves room there for the icon beside the text and the
// window's frame. (A box keeps narrower than this on a larger screen.)
constexpr qreal kWidestLineShareOfScreen = 0.75;
// A box takes at most this share of the screen's height, the rest left to
// the frame and title its window is given.
constexpr qreal kTallestShareOfScreen = 0.9;
// Without a screen (never on a desktop), a small screen.
constexpr QSize kSmallScreen(800, 600);

} // namespace

const QChar FittingMessages::Break = QChar(0x200B);

FittingMessages::FittingMessages(QObject *parent)
    : MessageBoxWatcher(parent)
    , m_copies(new MessageTextCopies(this))
{
}

void FittingMessages::boxShown(QMessageBox *box)
{
    const QScreen *screen = box->screen();
    const QSize room = screen ? screen->availableGeometry().size() : kSmallScreen;
    const qreal widest = room.width() * kWidestShareOfScreen;
    // A box shown again has its texts back in their places before it is
    // sized to its new ones.
    ScrollingMessageTexts::unscroll(box);
    // The box's own labels, by the names Qt gives them.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *informative = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    const int widestLine = qFloor(room.width() * kWidestLineShareOfScreen);
    box->setTextFormat(Qt::PlainText);
    if (label)
        label->setMaximumWidth(widestLine);
    // The informative text first: setting it builds the box's layout anew,
    // and setting the text sizes the box to both. The breaks go into the
    // texts as given: a box shown again without new texts shows its old
    // ones, breaks and all.
    if (informative) {
        informative->setTextFormat(Qt::PlainText);
        informative->setMaximumWidth(widestLine);
        const QString given = MessageTextCopies::given(informative);
        box->setInformativeText(breakable(given, QFontMetricsF(informative->font()), widest));
        m_copies->remember(informative, given);
    }
    if (label) {
        const QString given = MessageTextCopies::given(label);
        box->setText(breakable(given, QFontMetricsF(label->font()), widest));
        m_copies->remember(label, given);
    }
    ScrollingMessageTexts::scrollOver(box, qFloor(room.height() * kTallestShareOfScreen));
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
