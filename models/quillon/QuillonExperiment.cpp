/*
 * Holds a vibration run's header, adding a name and a type to the common fields. Both come from
 * the instrument's list entry, are carried over by copyHeader and are written into the run's JSON.
 */
#include "QuillonExperiment.h"

#include "TextLimit.h"

#include <QStringList>

namespace {

const int kListEntryFields = 7;

} // namespace

QuillonExperiment::QuillonExperiment(QObject *parent)
    : Experiment(parent)
{
}

void QuillonExperiment::copyHeader(const Experiment *entry)
{
    Experiment::copyHeader(entry);
    // Only a QuillonExperiment source carries name and type; from any other entry these two keep
    // their current values.
    if (const auto *listed = qobject_cast<const QuillonExperiment *>(entry)) {
        m_expName = listed->m_expName;
        m_type = listed->m_type;
    }
}

int QuillonExperiment::parseListEntry(QByteArray line)
{
    QStringList fields;
    // A line that does not read as seven fields gives -1 and leaves name and type unchanged.
    if (readListEntry(line, kListEntryFields, &fields) != 0)
        return -1;
    m_expName = TextLimit::fitted(fields.at(5), QT_TRANSLATE_NOOP("TextLimit", "the name"));
    // The instrument lists a hand-arm run with a blank type.
    m_type = fields.at(6) == QLatin1String(" ") ? QStringLiteral("H")
                                                : TextLimit::fitted(fields.at(6), nullptr);
    return 0;
}

QJsonObject QuillonExperiment::toJson()
{
    QJsonObject json = commonJson();
    json.insert(QStringLiteral("expName"), m_expName);
    json.insert(QStringLiteral("experimentType"), m_type);
    return json;
}
