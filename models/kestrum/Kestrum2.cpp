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
    return new Kestrum2Config;
}

Results *Kestrum2::readExperimentHeader(Experiment *run)
{
    using F = HeaderPageForm;
    if (!run)
        return nullptr;
    auto results = std::make_unique<Kestrum2Results>();
    Kestrum2Results *pages = results.get();
    return readHeaderPages(
        run->index(), std::move(results),
        {// The sample time, pause and duration in seconds, and the unit.
         {HeaderPageForm(1, {F::Page, F::Text, F::Value, F::Value, F::Value, F::Text}),
          [pages](QByteArray page) { return pages->parseHeader1(page); }},
         // The two WBGT means, the start and the stop.
         {HeaderPageForm(
              2, {F::Page, F::Text, F::Value, F::Value, F::Date, F::Time, F::Date, F::Time}),
          [pages](QByteArray page) { return pages->parseHeader2(page); }},
         // The maximum and minimum of the wet, dry and globe temperatures.
         {HeaderPageForm(3, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(6, F::Value)),
          [pages](QByteArray page) { return pages->parseHeader3(page); }}});
}
