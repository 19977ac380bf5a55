/*
 * Builds a run's octave bands from its JSON list, checking the whole list before allocating any
 * band, so a refused list leaves `bands` empty with nothing to free.
 */
#include "LeqPerOctave.h"

#include <QJsonArray>

#include <algorithm>

bool LeqPerOctave::fromJsonList(const QJsonValue &list, QList<LeqPerOctave *> &bands)
{
    bands.clear();
    const QJsonArray elements = list.toArray();
    if (elements.size() > MaxBands ||
        !std::all_of(elements.begin(), elements.end(),
                     [](const QJsonValue &element) { return element.isObject(); }))
        return false;
    for (const QJsonValue &element : elements) {
        auto *band = new LeqPerOctave;
        band->fromJson(element.toObject());
        bands.append(band);
    }
    return true;
}
