/*
 * Builds the messages that name texts cut to TextLimit's length, for one run or for the
 * instrument, where unread texts are named beside the cut ones.
 */
#include "CutTexts.h"

#include "Experiment.h"
#include "TextLimit.h"

QString CutTexts::cutText(const QStringList &fields)
{
    if (fields.isEmpty())
        return QString();
    return tr("%1, cut to %2 characters")
        .arg(TextLimit::list(fields))
        .arg(TextLimit::MaxCharacters);
}

QString CutTexts::runText(const Experiment &run)
{
    return cutText(run.cutTexts());
}

QString CutTexts::instrumentText(const QStringList &fields, const QStringList &unread)
{
    QStringList told{cutText(fields)};
    if (!unread.isEmpty())
        told.append(tr("%1 could not be read").arg(TextLimit::list(unread)));
    // cutText gives an empty string when nothing was cut, so this drops it; with nothing cut or
    // unread, the message is empty.
    told.removeAll(QString());
    return told.isEmpty() ? QString()
                          : tr("The instrument: %1.").arg(told.join(QStringLiteral("; ")));
}
