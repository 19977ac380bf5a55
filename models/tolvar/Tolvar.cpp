/*
 * Makes the pump device, named or taken from a probed device, and reads one run's header page into
 * results made for its device's product name.
 */
#include "Tolvar.h"

#include "Experiment.h"
#include "ResultsFactory.h"
#include "TolvarModel.h"
#include "TolvarResults.h"

#include <memory>

Tolvar::Tolvar()
    : Tolvar(tolvarProductName())
{
}

Tolvar::Tolvar(const QString &productName)
    : Device(nullptr)
{
    setProductName(productName);
}

Tolvar::Tolvar(Device *probed)
    : Device(nullptr)
{
    adoptProbedDevice(probed);
}

Results *Tolvar::readExperimentHeader(Experiment *run)
{
    // The unique_ptr deletes the results on each failed return; release passes ownership to the
    // caller only after both the page read and the parse returned 0.
    std::unique_ptr<Results> made(ResultsFactory::create(productName()));
    auto *results = qobject_cast<TolvarResults *>(made.get());
    if (!run || !results)
        return nullptr;
    QByteArray page;
    if (readHeaderPage(run->index(), results->headerForm(), page) != 0 ||
        results->parseHeader(page) != 0)
        return nullptr;
    return made.release();
}
