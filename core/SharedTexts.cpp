#include "SharedTexts.h"

#include <QHash>
#include <QSet>

namespace {

constexpr int kLongestShared = SharedTexts::LongestShared;
constexpr int kPoolSize = SharedTexts::PoolSize;

} // namespace

QString SharedTexts::shared(const QString &text)
{
    if (text.size() > kLongestShared)
        return text;
    thread_local QSet<QString> pool;
    const auto kept = pool.constFind(text);
    if (kept != pool.constEnd())
        return *kept;
    if (pool.size() >= kPoolSize)
        pool.clear();
    pool.insert(text);
    return text;
}

QString SharedTexts::shared(QLatin1String text)
{
    if (text.size() > kLongestShared)
        return text;
    // Keyed by the characters' bytes: a key that only refers to them needs
    // no allocation to be looked up.
    thread_local QHash<QByteArray, QString> pool;
    const auto kept = pool.constFind(QByteArray::fromRawData(text.data(), text.size()));
    if (kept != pool.constEnd())
        return *kept;
    if (pool.size() >= kPoolSize)
        pool.clear();
    const QString made = text;
    pool.insert(QByteArray(text.data(), text.size()), made);
    return made;
}
