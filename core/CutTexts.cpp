#include "CutTexts.h"

#include "Experiment.h"
#include "TextLimit.h"

#include <QLocale>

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

QString CutTexts::chainText(const QStringList &instrument, Experiment *head)
{
    QStringList lines;
    if (!instrument.isEmpty())
        lines.append(tr("The instrument: %1.").arg(cutText(instrument)));
    for (Experiment *run = head; run; run = run->next()) {
        if (run->cutTexts().isEmpty())
            continue;
        // Named as the download's other messages name it (RecordTally).
        lines.append(
            tr("Run %1 (%2): %3.")
                .arg(run->position())
                .arg(QLocale().toString(run->dateTime(), QLocale::ShortFormat), runText(*run)));
    }
    return lines.join(QLatin1Char('\n'));
}
