/*
 * Makes variants of a data file's JSON in which one list is grown long. forEach takes the first
 * run of "Body" as its template: the middle sample of its "logList" and its "results" object. Each
 * non-empty array member of these gives up to three variants. withList writes every variant into
 * every run of "Body", and copiesOfFirst keeps the repeated element small.
 */
#include "LongLists.h"

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QStringList>

namespace {

// `root` with the list `key` of `object` (a sample or a run's results, found
// by `path` from each run of "Body") replaced by `list`.
QJsonObject withList(const QJsonObject &root, const QStringList &path, const QString &key,
                     const QJsonArray &list)
{
    QJsonArray runs = root.value(QStringLiteral("Body")).toArray();
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        QJsonObject object = run->toObject();
        // A path of two parts means a list of the middle sample; one part means a list of the
        // object named by the path, such as "results".
        if (path.size() == 2) {
            // The middle sample of the run's samples.
            QJsonArray samples = object.value(path.at(0)).toArray();
            // A run without samples keeps its own, unchanged.
            if (samples.isEmpty())
                continue;
            // The middle index is size / 2: five samples give index 2, and four give index 2 as
            // well.
            QJsonObject sample = samples.at(samples.size() / 2).toObject();
            sample.insert(key, list);
            samples.replace(samples.size() / 2, sample);
            object.insert(path.at(0), samples);
        } else {
            QJsonObject inner = object.value(path.at(0)).toObject();
            inner.insert(key, list);
            object.insert(path.at(0), inner);
        }
        *run = object;
    }
    QJsonObject widened = root;
    widened.insert(QStringLiteral("Body"), runs);
    return widened;
}

// `count` copies of the first element of `list`, an object or a list cut to
// its first member so that the file stays small.
QJsonArray copiesOfFirst(const QJsonArray &list, int count)
{
    // forEach passes only non-empty lists here, so first() has an element to return.
    QJsonValue first = list.first();
    if (first.isArray())
        first = QJsonArray{first.toArray().first()};
    if (first.isObject() && !first.toObject().isEmpty()) {
        const QJsonObject object = first.toObject();
        // The object is cut to the first key it iterates over, which in a QJsonObject is the one
        // that sorts first.
        first = QJsonObject{{object.begin().key(), object.begin().value()}};
    }
    QJsonArray copies;
    for (int i = 0; i < count; ++i)
        copies.append(first);
    return copies;
}

} // namespace

void LongLists::forEach(const QJsonObject &root, Lengths lengths,
                        const std::function<void(const QString &, const QJsonObject &)> &take)
{
    // The member names come from the first run's middle sample and results alone; withList then
    // puts each list under the same key in every run.
    const QJsonObject run = root.value(QStringLiteral("Body")).toArray().first().toObject();
    const QJsonArray samples = run.value(QStringLiteral("logList")).toArray();
    const QList<QPair<QStringList, QJsonObject>> holders = {
        {{QStringLiteral("logList"), QStringLiteral("sample")},
         samples.at(samples.size() / 2).toObject()},
        {{QStringLiteral("results")}, run.value(QStringLiteral("results")).toObject()},
    };
    QJsonArray numbers;
    // One array of `numbers` copies of 25.5 serves every list's number variant.
    for (int i = 0; i < lengths.numbers; ++i)
        numbers.append(25.5);
    for (const auto &holder : holders) {
        const QString where =
            holder.first.size() == 2 ? QStringLiteral("sample") : QStringLiteral("results");
        for (auto member = holder.second.begin(); member != holder.second.end(); ++member) {
            const QJsonArray list = member.value().toArray();
            if (list.isEmpty())
                continue;
            const QString name = where + QLatin1Char(' ') + member.key();
            // Names read as "sample <key>, 200 copies" or "results <key>, 200 numbers".
            take(QStringLiteral("%1, %2 copies").arg(name).arg(lengths.copies),
                 withList(root, holder.first, member.key(), copiesOfFirst(list, lengths.copies)));
            take(QStringLiteral("%1, %2 numbers").arg(name).arg(lengths.numbers),
                 withList(root, holder.first, member.key(), numbers));
            // A third variant is made only for a list of lists: each inner list becomes `copies`
            // long, and an empty inner list stays empty.
            if (!list.first().isArray())
                continue;
            QJsonArray lists;
            for (const QJsonValue &inner : list) {
                const QJsonArray elements = inner.toArray();
                lists.append(elements.isEmpty() ? elements
                                                : copiesOfFirst(elements, lengths.copies));
            }
            take(QStringLiteral("%1, each list %2 copies").arg(name).arg(lengths.copies),
                 withList(root, holder.first, member.key(), lists));
        }
    }
}
