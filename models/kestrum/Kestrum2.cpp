/*
 * Connects the "KESTRUM 2" to the shared Kestrum device code. The constructors either set the
 * product name for a data file or take over a probed device with a new configuration. makeConfig
 * supplies the model's configuration type. readExperimentHeader hands header pages 1 to 3 to the
 * matching parse methods of a new Kestrum2Results.
 */
#include "Kestrum2.h"

#include "Experiment.h"
#include "Kestrum2Config.h"
#include "Kestrum2Results.h"
#include "KestrumModel.h"

Kestrum2::Kestrum2()
    : KestrumDevice(kestrum2ProductName())
{
}

Kestrum2::Kestrum2(Device *probed)
    : KestrumDevice(probed)
{
    setConfig(new Kestrum2Config);
}

KestrumConfig *Kestrum2::makeConfig() const
{
    // Returns a new Kestrum2Config on each call.
    return new Kestrum2Config;
}

Results *Kestrum2::readExperimentHeader(Experiment *run)
{
    if (!run)
        return nullptr;
    // The raw pointer is taken before the move, because `results` is empty once moved into
    // readHeaderPages. The lambdas reach the same object through `pages`.
    auto results = std::make_unique<Kestrum2Results>();
    Kestrum2Results *pages = results.get();
    return readHeaderPages(run->index(), std::move(results),
                           {{Kestrum2Results::pageForm(1),
                             [pages](QByteArray page) { return pages->parseHeader1(page); }},
                            {Kestrum2Results::pageForm(2),
                             [pages](QByteArray page) { return pages->parseHeader2(page); }},
                            {Kestrum2Results::pageForm(3),
                             [pages](QByteArray page) { return pages->parseHeader3(page); }}});
}
