#pragma once

#include "NamedExperiment.h"
#include "SampleStatistics.h"

#include <QJsonObject>

// One pump run: a run-list entry, and once downloaded or opened from a file,
// its samples and results. Its JSON gives the flow and backpressure
// statistics over its samples, made as it is written: writing the run (a
// save on its own thread) only reads it, while the page may read it too.
class TolvarExperiment : public NamedExperiment
{
    Q_OBJECT

public:
    explicit TolvarExperiment(QObject *parent = nullptr);

    // The statistics over the samples as they are now.
    SampleStatistics flowStatistics() const;
    SampleStatistics backpressureStatistics() const;

public slots:
    QJsonObject toJson() override;

protected:
    // Writes the model's own run keys.
    virtual void writeModelJson(QJsonObject &json) const { Q_UNUSED(json) }

private:
    // Puts the six statistics over the samples into the results' JSON.
    void writeStatistics(QJsonObject &results) const;
};
