#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A data file's document with every free text of the instrument's (run
// labels, serial numbers, sensor labels, the certificate) set to `text`: the
// texts an edited file may make longest, shown by the pages and printed by
// the reports of every model.
QJsonObject withFreeTexts(const QJsonObject &document, const QString &text);
// The most characters of a string of `value`, keys included, counted as a
// data file's reader counts them (TextLimit).
int longestText(const QJsonValue &value);
