#pragma once

#include "VfFile.h"

// A ".rmx" data file of the logger: the whole chain of runs it was saved from,
// in order, each with its samples and results. Its "Body" is always an array;
// any other "Body" holds no run and the file is refused.
class RumoFile : public VfFile
{
    Q_OBJECT

public:
    explicit RumoFile(const QString &fileName);
    qint64 runBytes() const override;
    DataFileCensus::SampleCost sampleCost() const override;
    // The quantities: each is a column of the sample table, a chart button
    // and a row of statistics on the page, some 450 KB with their items.
    ListCost shownList() const override;
    ListCost textList() const override;

protected:
    Experiment *parseRun(const QJsonObject &run) override;
    QList<QJsonObject> runObjects(const QJsonObject &root) const override;
};
