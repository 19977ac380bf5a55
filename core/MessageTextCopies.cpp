#include "MessageTextCopies.h"

#include "FittingMessages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTextDocument>
#include <QVector>

namespace {

const char *const GivenTextProperty = "valtrix_given_text";
const char *const ShownTextProperty = "valtrix_shown_text";

// Whether a label ends a paragraph for `given`'s character at `at`: a line
// feed, a lone carriage return or one before a line feed, or a frame's mark.
bool endsParagraph(const QString &given, int at)
{
    switch (given.at(at).unicode()) {
    case '\n':
    case '\r':
    case 0xFDD0: // a frame's start in a text document
    case 0xFDD1: // a frame's end
        return true;
    default:
        return false;
    }
}

// The characters of `given` that a label holds as the paragraph's end at
// `at`: "\r\n" is one place of a selection.
int paragraphEndLength(const QString &given, int at)
{
    return given.midRef(at, 2) == QLatin1String("\r\n") ? 2 : 1;
}

// For each place in `shown`, the text a label holds for `given` with breaks
// put in, and for its end, the index in `given` of the same character; empty
// when `shown` is not such a text.
QVector<int> givenPlaces(const QString &shown, const QString &given)
{
    QVector<int> places;
    places.reserve(shown.size() + 1);
    int kept = 0;
    for (const QChar character : shown) {
        places.append(kept);
        if (kept < given.size() && character == given.at(kept))
            ++kept;
        else if (character == QChar::ParagraphSeparator && kept < given.size() &&
                 endsParagraph(given, kept))
            kept += paragraphEndLength(given, kept);
        else if (character != FittingMessages::Break)
            return {};
    }
    if (kept != given.size())
        return {};
    places.append(kept);
    return places;
}

// `text` as a label's selection is put on the clipboard: its paragraphs and
// lines ended by line feeds, a no-break space as a space.
QString asCopied(QString text)
{
    for (QChar &character : text) {
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
            character = QLatin1Char('\n');
        else if (character == QChar::Nbsp)
            character = QLatin1Char(' ');
    }
    return text;
}

// `text` as a label that shows it as plain text holds it for selecting: a
// line ended by "\r\n", a lone "\r" or "\n" ends a paragraph, one
// character wherever it is, and a place of a selection is a place in it.
QString selectable(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    return document.toRawText();
}

// Whether the label's own copy of all it shows is the text it was given:
// not where it shows breaks, nor where the given text holds a character
// that a copy changes (a no-break space, a line or paragraph separator, a
// line ended otherwise than by "\n").
bool copiesAsGiven(const QLabel *label)
{
    return asCopied(selectable(label->text())) == MessageTextCopies::given(label);
}

// The labels of the boxes on screen that have a part of their text selected
// and would copy it otherwise than as given.
QList<const QLabel *> selectedMiscopiedLabels()
{
    QList<const QLabel *> labels;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto *box = qobject_cast<const QMessageBox *>(window);
        if (!box || !box->isVisible())
            continue;
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (label->hasSelectedText() && !copiesAsGiven(label))
                labels.append(label);
        }
    }
    return labels;
}

} // namespace

MessageTextCopies::MessageTextCopies(QObject *parent)
    : QObject(parent)
{
    // Only a graphical application has a clipboard.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
                &MessageTextCopies::copied);
}

void MessageTextCopies::remember(QLabel *label, const QString &given)
{
    label->setProperty(GivenTextProperty, given);
    label->setProperty(ShownTextProperty, label->text());
    label->installEventFilter(this);
}

// A text set since the label was given one is the text given now, whatever
// it holds: only the one that was shown with it says which of its
// zero-width spaces are breaks.
QString MessageTextCopies::given(const QLabel *label)
{
    const QVariant shown = label->property(ShownTextProperty);
    if (shown.isValid() && shown.toString() == label->text())
        return label->property(GivenTextProperty).toString();
    return label->text();
}

// A press in a label's selection would start to drag it out of the box as
// the label copies it, breaks and all: where that is not the text as given,
// the press starts a new selection instead, as one beside it does.
bool MessageTextCopies::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *label = qobject_cast<QLabel *>(watched);
        const auto *press = static_cast<const QMouseEvent *>(event);
        if (label && press->button() == Qt::LeftButton &&
            !press->modifiers().testFlag(Qt::ShiftModifier) && label->hasSelectedText() &&
            !copiesAsGiven(label))
            label->setSelection(0, 0);
    }
    return false;
}

// Looks at the boxes first: the clipboard's text may be another
// application's, and asking for it waits on that one.
void MessageTextCopies::copied(QClipboard::Mode mode)
{
    const QList<const QLabel *> labels = selectedMiscopiedLabels();
    if (labels.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(mode);
    for (const QLabel *label : labels) {
        if (asCopied(label->selectedText()) != text)
            continue;
        // Set, it tells of a change again, of a text that is no label's
        // selection.
        const QString part = givenSelection(label);
        if (!part.isNull() && part != text)
            clipboard->setText(part, mode);
        return;
    }
}

// The characters of the text as given that the label's selection shows, a
// line's end as it was given ("\r\n" is one place of a selection). Null when
// the label's selection does not stand where its text is.
QString MessageTextCopies::givenSelection(const QLabel *label)
{
    const QString shown = selectable(label->text());
    const QString selected = label->selectedText();
    const int start = label->selectionStart();
    const int end = start + selected.size();
    const QString text = given(label);
    const QVector<int> places = givenPlaces(shown, text);
    if (places.isEmpty() || start < 0 || end > shown.size() ||
        shown.mid(start, selected.size()) != selected)
        return QString();
    return text.mid(places.at(start), places.at(end) - places.at(start));
}
