#include "ExposureTimeList.h"

#include "Experiment.h"
#include "ExposureComponent.h"
#include "FactoryExposureComponent.h"
#include "HoursMinutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int kDayMinutes = 24 * 60;

// `text` as a JSON string.
QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

ExposureTimeList::ExposureTimeList(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ExposureTimeList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ExposureTimeList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const Row &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case EventRole:
        return row.event;
    case LabelRole:
        return row.label;
    case ExposureTimeRole:
        return exposureTime(index.row());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ExposureTimeList::roleNames() const
{
    return {{EventRole, "event"}, {LabelRole, "label"}, {ExposureTimeRole, "exposureTime"}};
}

void ExposureTimeList::load(Experiment *head, const QString &productName)
{
    std::vector<Row> rows;
    // One component reads every run in turn: one object a run made a
    // chain of 900,000 runs freeze the window for seconds.
    const std::unique_ptr<ExposureComponent> component(
        head ? FactoryExposureComponent::create(productName) : nullptr);
    if (component) {
        for (Experiment *run = head->first(); run; run = run->next()) {
            component->loadFromExperiment(run);
            rows.push_back({component->property("event").toInt(),
                            minutesOfSeconds(component->property("exposeTimeFromExp").toString()),
                            component->property("label").toString()});
        }
    }
    replaceRows(std::move(rows));
}

void ExposureTimeList::setComponents(const QVariantList &components)
{
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(components.size()));
    for (const QVariant &each : components) {
        const QVariantMap component = each.toMap();
        rows.push_back(
            {component.value(QStringLiteral("event")).toInt(),
             minutesOfSeconds(component.value(QStringLiteral("exposeTimeFromExp")).toString()),
             component.value(QStringLiteral("label")).toString()});
    }
    replaceRows(std::move(rows));
}

void ExposureTimeList::clear()
{
    replaceRows({});
}

void ExposureTimeList::replaceRows(std::vector<Row> rows)
{
    const bool counted = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    m_edited.clear();
    endResetModel();
    if (counted)
        emit countChanged();
}

QString ExposureTimeList::exposureTime(int row) const
{
    if (row < 0 || row >= count())
        return QString();
    const auto edited = m_edited.constFind(row);
    return edited != m_edited.cend() ? *edited
                                     : hoursMinutes(m_rows[static_cast<size_t>(row)].minutes);
}

void ExposureTimeList::setExposureTime(int row, const QString &text)
{
    if (row < 0 || row >= count() || exposureTime(row) == text)
        return;
    m_edited.insert(row, text);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ExposureTimeRole});
}

int ExposureTimeList::firstMalformedRow() const
{
    // A recorded time is hh:mm of one day below 24 hours; one of a hundred
    // hours or more is checked as any changed time is.
    for (int row = 0; row < count(); ++row) {
        if ((m_edited.contains(row) || m_rows[static_cast<size_t>(row)].minutes >= kDayMinutes) &&
            hoursMinutesToSeconds(exposureTime(row)) < 0)
            return row;
    }
    return -1;
}

qint64 ExposureTimeList::totalMinutes() const
{
    qint64 minutes = 0;
    for (int row = 0; row < count(); ++row) {
        const auto edited = m_edited.constFind(row);
        if (edited == m_edited.cend()) {
            minutes += m_rows[static_cast<size_t>(row)].minutes;
            continue;
        }
        minutes += edited->leftRef(2).toInt() * 60 + edited->midRef(3, 2).toInt();
    }
    return minutes;
}

QString ExposureTimeList::sentJson() const
{
    // Written as text: a QJsonArray of an object a row took seconds for a
    // chain of 900,000 runs. A recorded time is digits and a colon; a time
    // the user typed is escaped.
    QString json;
    json.reserve(count() * 40 + 2);
    json += QLatin1Char('[');
    for (int row = 0; row < count(); ++row) {
        if (row > 0)
            json += QLatin1Char(',');
        json += QLatin1String("{\"event\":");
        json += QString::number(m_rows[static_cast<size_t>(row)].event);
        json += QLatin1String(",\"exposureTime\":");
        const auto edited = m_edited.constFind(row);
        if (edited == m_edited.cend())
            json += QLatin1Char('"') + hoursMinutes(m_rows[static_cast<size_t>(row)].minutes) +
                    QLatin1Char('"');
        else
            json += jsonString(*edited);
        json += QLatin1Char('}');
    }
    json += QLatin1Char(']');
    return json;
}

QString ExposureTimeList::hoursMinutesOfSeconds(const QString &seconds)
{
    return hoursMinutes(minutesOfSeconds(seconds));
}

int ExposureTimeList::minutesOfSeconds(const QString &seconds)
{
    bool isNumber = false;
    const double value = seconds.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value) || value < 0)
        return 0;
    // A count beyond any clock's reads as the longest time a row holds.
    return static_cast<int>(
        std::min(std::floor(value / 60), double(std::numeric_limits<int>::max())));
}

QString ExposureTimeList::hoursMinutes(int minutes)
{
    // Written digit by digit: formatted by QString::arg, the times of a
    // chain of 900,000 runs took most of a second to send.
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    QString text = hours < 10 ? QString(QLatin1Char('0')) : QString();
    text += QString::number(hours);
    text += QLatin1Char(':');
    text += QLatin1Char(char('0' + rest / 10));
    text += QLatin1Char(char('0' + rest % 10));
    return text;
}
