#include "BemariPlusFile.h"

#include "BemariModel.h"
#include "BemariPlusExperiment.h"
#include "BemariPlusLog.h"
#include "BemariPlusResults.h"
#include "FreqWeightedOutputLevels.h"
#include "LevelTimeWeightedOutput.h"

BemariPlusFile::BemariPlusFile(const QString &fileName)
    : BemariFile(fileName, bemariPlusProductName())
{
}

NamedExperiment *BemariPlusFile::newExperiment() const
{
    return new BemariPlusExperiment;
}

BemariLog *BemariPlusFile::newLog() const
{
    return new BemariPlusLog;
}

SoundLevelResults *BemariPlusFile::newResults() const
{
    return new BemariPlusResults;
}

qint64 BemariPlusFile::runBytes() const
{
    // Every run's results hold the levels of each frequency weighting, with
    // a level of each time weighting, as objects of their own (and a list
    // of them, a block each).
    constexpr qint64 kListBytes = 64;
    const qint64 weighting =
        objectBytes<FreqWeightedOutputLevels>() + kListBytes +
        FreqWeightedOutputLevels::TimeWeightingCount * objectBytes<LevelTimeWeightedOutput>();
    return objectBytes<BemariPlusExperiment>() + objectBytes<BemariPlusResults>() + kListBytes +
           BemariPlusResults::FrequencyWeightingCount * weighting;
}

DataFileCensus::SampleCost BemariPlusFile::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    return {512, 0};
}
