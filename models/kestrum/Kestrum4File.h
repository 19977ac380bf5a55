#pragma once

#include "VfFile.h"

// A ".ks4" data file of the "KESTRUM 4": its runs with their samples (a record
// per board) and results (boards, WBGT means, temperature extremes).
class Kestrum4File : public VfFile
{
    Q_OBJECT

public:
    explicit Kestrum4File(const QString &fileName);
    qint64 runBytes() const override;
    DataFileCensus::SampleCost sampleCost() const override;

protected:
    // Null for a run that lists more boards than the instrument carries, or
    // something else where its boards belong: no instrument wrote it, and
    // reading a sample of thousands of boards would cost far more than its
    // file.
    Experiment *parseRun(const QJsonObject &run) override;

private:
    static bool listsForeignBoards(const Experiment &run);
};
