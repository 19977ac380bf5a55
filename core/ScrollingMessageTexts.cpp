#include "ScrollingMessageTexts.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// A text in a scroll area shows at least this many lines, so that it can
// be read and scrolled.
constexpr int kLeastLines = 3;

} // namespace

const QString ScrollingMessageTexts::AreaName = QStringLiteral("valtrix_msgbox_scrollarea");

void ScrollingMessageTexts::unscroll(QMessageBox *box)
{
    const auto areas = box->findChildren<QScrollArea *>(AreaName, Qt::FindDirectChildrenOnly);
    for (QScrollArea *area : areas) {
        // The box builds its layout anew when its informative text is set,
        // taking its labels out of the areas; an area outside the layout
        // holds nothing of the box's any more.
        QWidget *text = area->widget();
        if (text && box->layout() && box->layout()->indexOf(area) >= 0) {
            const bool hidden = text->isHidden();
            area->takeWidget();
            delete box->layout()->replaceWidget(area, text);
            text->setAutoFillBackground(false);
            text->setHidden(hidden);
        }
        delete area;
    }
}

void ScrollingMessageTexts::scrollOver(QMessageBox *box, int tallest)
{
    QList<QLabel *> labels = textLabels(box);
    std::sort(labels.begin(), labels.end(),
              [](const QLabel *a, const QLabel *b) { return a->height() > b->height(); });
    int excess = box->height() - tallest;
    for (QLabel *label : qAsConst(labels)) {
        if (excess <= 0)
            return;
        const int height = std::max(label->height() - excess, leastHeight(label));
        if (height >= label->height())
            continue;
        excess -= label->height() - height;
        scroll(box, label, height);
    }
}

// The labels in the box's layout that show a text (its icon's shows none).
QList<QLabel *> ScrollingMessageTexts::textLabels(const QMessageBox *box)
{
    QList<QLabel *> labels;
    if (!box->layout())
        return labels;
    const auto children = box->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel *label : children) {
        if (!label->isHidden() && !label->text().isEmpty() && box->layout()->indexOf(label) >= 0)
            labels.append(label);
    }
    return labels;
}

// Puts `label` in a scroll area `height` pixels high, in its place in the
// box, as wide as the label is now and its scroll bar.
void ScrollingMessageTexts::scroll(QMessageBox *box, QLabel *label, int height)
{
    auto *area = new QScrollArea(box);
    area->setObjectName(AreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(height);
    area->setMinimumWidth(label->width() + area->verticalScrollBar()->sizeHint().width());
    delete box->layout()->replaceWidget(label, area);
    area->setWidget(label);
    area->show();
}

int ScrollingMessageTexts::leastHeight(const QLabel *label)
{
    const QMargins margins = label->contentsMargins();
    return kLeastLines * label->fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}
