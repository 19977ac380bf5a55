#pragma once

#include "JsonText.h"

#include <QJsonDocument>
#include <QString>

#include <vector>

class Experiment;

// What the application writes for a chain of `count` copies of `run`
// (numbered 1, 2 ... when more than one) of the instrument `productName`, as
// Core::writeDataFile does: the document of the runs without their samples,
// and each run's samples made into JSON as the text is written (a run that
// lists its samples elsewhere is in the document whole).
struct SavedChain
{
    QJsonDocument document;
    std::vector<JsonText::Elements> samples;

    SavedChain(Experiment &run, const QString &productName, int count);
    // The indented JSON text of the data file.
    QByteArray jsonText() const;
};
