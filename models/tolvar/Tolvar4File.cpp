#include "Tolvar4File.h"

#include "TolvarModel.h"

Tolvar4File::Tolvar4File(const QString &fileName)
    : TolvarFile(fileName, tolvar4ProductName())
{
}

DataFileCensus::SampleCost Tolvar4File::sampleCost() const
{
    // Measured on the longest runs (bench_file_memory), with a quarter more.
    return {490, 776};
}
