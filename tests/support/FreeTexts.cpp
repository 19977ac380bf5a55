/*
 * Rewrites a JSON tree and measures its strings. withTexts walks arrays and objects at every
 * depth. It replaces string values under the keys in kFreeTexts, and longestText takes the
 * greatest character count over all strings and keys.
 */
#include "FreeTexts.h"

#include "TextLimit.h"

#include <QJsonArray>

#include <algorithm>
#include <iterator>

namespace {

// Matched at any depth of the document, in objects inside arrays too.
const char *const kFreeTexts[] = {"label",         "SN",      "sensorLabel",     "sensorSN",
                                  "certification", "expName", "samplerTypeLabel"};

QJsonValue withTexts(const QJsonValue &value, const QString &text)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = withTexts(*it, text);
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool free = std::any_of(std::begin(kFreeTexts), std::end(kFreeTexts),
                                      [&it](const char *key) { return it.key() == key; });
        // A free key whose value is not a string is searched further instead of replaced.
        it.value() = free && it.value().isString() ? QJsonValue(text) : withTexts(it.value(), text);
    }
    return object;
}

} // namespace

QJsonObject withFreeTexts(const QJsonObject &document, const QString &text)
{
    return withTexts(document, text).toObject();
}

int longestText(const QJsonValue &value)
{
    // Keys count as well; for example, {"SN": "abc"} gives 3.
    int longest = value.isString() ? TextLimit::characters(value.toString()) : 0;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            longest = qMax(longest, longestText(element));
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            longest = qMax(longest, qMax(TextLimit::characters(it.key()), longestText(it.value())));
    }
    return longest;
}
