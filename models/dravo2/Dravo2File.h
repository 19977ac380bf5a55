#pragma once

#include "VfFile.h"

// A ".drv" data file of the dosimeter: its runs with their samples and results.
class Dravo2File : public VfFile
{
    Q_OBJECT

public:
    explicit Dravo2File(const QString &fileName);
    qint64 runBytes() const override;
    DataFileCensus::SampleCost sampleCost() const override;

protected:
    // Null for a run whose band list no instrument gives (more bands than
    // the weighting tables hold, or something else where a band belongs).
    Experiment *parseRun(const QJsonObject &run) override;
};
