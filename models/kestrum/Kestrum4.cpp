#include "Kestrum4.h"

#include "Experiment.h"
#include "Kestrum4Config.h"
#include "Kestrum4Results.h"
#include "KestrumModel.h"

Kestrum4::Kestrum4()
    : KestrumDevice(kestrum4ProductName())
{
}

Kestrum4::Kestrum4(Device *probed)
    : KestrumDevice(probed)
{
}

KestrumConfig *Kestrum4::makeConfig() const
{
    return new Kestrum4Config;
}

Results *Kestrum4::readExperimentHeader(Experiment *run)
{
    using F = HeaderPageForm;
    if (!run)
        return nullptr;
    auto results = std::make_unique<Kestrum4Results>();
    Kestrum4Results *pages = results.get();
    return readHeaderPages(
        run->index(), std::move(results),
        {// A field nothing reads, the duration, start and stop, the pause and
         // sample time in seconds, and the unit.
         {HeaderPageForm(1, {F::Page, F::Text, F::Text, F::Value, F::Date, F::Time, F::Date,
                             F::Time, F::Value, F::Value, F::Text}),
          [pages](QByteArray page) { return pages->parseHeaderPage1(page); }},
         {HeaderPageForm(2, {F::Page, F::Text, F::Whole}).lineCheck(&expansionBoardsFit),
          [pages](QByteArray page) { return pages->parseHeaderPage2(page); }},
         // The two WBGT means of each board, up to the first empty one.
         {HeaderPageForm(3, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(8, F::Value))
              .leastFields(4),
          [pages](QByteArray page) { return pages->parseHeaderPage3(page); }},
         // The six extremes of each board, up to the first empty one.
         {HeaderPageForm(4, QVector<F::Field>{F::Page, F::Text} + QVector<F::Field>(24, F::Value))
              .leastFields(8),
          [pages](QByteArray page) { return pages->parseHeaderPage4(page); }}});
}

bool Kestrum4::expansionBoardsFit(const QList<QByteArray> &fields)
{
    // The expansion boards that field 2 announces, each its serial number,
    // its certificate and the certificate's date: more boards than the
    // instrument carries, or fewer than announced, is a garbled page.
    constexpr int kFirst = 3;
    constexpr int kBoardFields = 4;
    bool ok = false;
    const int boards = fields.at(2).trimmed().toInt(&ok);
    if (!ok || boards > Kestrum4Results::MaxExpansions ||
        fields.size() < kFirst + boards * kBoardFields)
        return false;
    for (int board = 0; board < boards; ++board) {
        const int g = kFirst + board * kBoardFields;
        if (!HeaderPageForm::fits(HeaderPageForm::Date, fields.at(g + 2)) ||
            !HeaderPageForm::fits(HeaderPageForm::Time, fields.at(g + 3)))
            return false;
    }
    return true;
}
