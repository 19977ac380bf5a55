/*
 * Collects values for numbered arrays and puts them into a document. prepare sets how many slots
 * each array has. fromText or fromValue then fill slots, with array and index inside those counts.
 * withArrays replaces every value that JsonReader::madeArray numbers with that array, when it
 * holds elements.
 */
#include "JsonValueMaker.h"

#include "JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

JsonValueMaker::JsonValueMaker(const QString &key)
    : m_key(key)
{
}

QString JsonValueMaker::key() const
{
    return m_key;
}

void JsonValueMaker::prepare(const std::vector<int> &counts)
{
    // Values from an earlier prepare are dropped; new slots start as null values.
    m_arrays.clear();
    for (int count : counts)
        m_arrays.emplace_back(size_t(count));
}

bool JsonValueMaker::fromText(int array, int index, const char *first, const char *last)
{
    if (index % 3 == 1)
        return false;
    QJsonParseError error;
    // `last` is the final character, so the length counts it. The brackets let a lone scalar
    // parse: "12" becomes [12].
    const QJsonArray parsed =
        QJsonDocument::fromJson('[' + QByteArray(first, int(last - first + 1)) + ']', &error)
            .array();
    // An empty or comma-separated text gives other than one element and is refused.
    if (error.error != QJsonParseError::NoError || parsed.size() != 1)
        return false;
    m_arrays[size_t(array)][size_t(index)] = parsed.at(0);
    return true;
}

void JsonValueMaker::fromValue(int array, int index, const QJsonValue &value)
{
    m_arrays[size_t(array)][size_t(index)] = value;
}

QJsonDocument JsonValueMaker::withArrays(const QJsonDocument &document) const
{
    if (document.isObject())
        return QJsonDocument(withArrays(QJsonValue(document.object())).toObject());
    return document.isArray() ? QJsonDocument(withArrays(QJsonValue(document.array())).toArray())
                              : document;
}

bool JsonValueMaker::holdsNothing() const
{
    return std::all_of(m_arrays.begin(), m_arrays.end(),
                       [](const std::vector<QJsonValue> &array) { return array.empty(); });
}

QJsonValue JsonValueMaker::withArrays(const QJsonValue &value) const
{
    const int made = JsonReader::madeArray(value);
    // A negative or unknown number, or an empty array, leaves the value as it is to be searched
    // further.
    if (made >= 0 && made < int(m_arrays.size()) && !m_arrays[size_t(made)].empty()) {
        QJsonArray array;
        for (const QJsonValue &element : m_arrays[size_t(made)])
            array.append(element);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = withArrays(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            array.replace(i, withArrays(array.at(i)));
        return array;
    }
    return value;
}
