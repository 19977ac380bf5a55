/*
 * Reads a "KESTRUM 4" run's header pages 1 to 4 into a new Kestrum4Results through the shared
 * readHeaderPages, pairing each page's form with the parser for its line. Pages 3 and 4 pass
 * through a guard that first checks they hold values for every board page 2 counted. Page 2 must
 * therefore be parsed before them.
 */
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
    // A null run gives null without any page being read.
    if (!run)
        return nullptr;
    auto results = std::make_unique<Kestrum4Results>();
    // The lambdas keep this raw pointer because the owning unique_ptr is moved into
    // readHeaderPages.
    Kestrum4Results *pages = results.get();
    // Each board counted on page 2 has its values on pages 3 and 4.
    const auto withEveryBoard = [pages](int page, int (Kestrum4Results::*parse)(QByteArray)) {
        return [pages, page, parse](QByteArray text) {
            // -1 is the same failure value the parsers return, so a page lacking a counted board
            // fails like a malformed one.
            return pages->holdsCountedBoards(text, page) ? (pages->*parse)(text) : -1;
        };
    };
    return readHeaderPages(
        run->index(), std::move(results),
        {{Kestrum4Results::pageForm(1),
          [pages](QByteArray page) { return pages->parseHeaderPage1(page); }},
         {Kestrum4Results::pageForm(2),
          [pages](QByteArray page) { return pages->parseHeaderPage2(page); }},
         {Kestrum4Results::pageForm(3), withEveryBoard(3, &Kestrum4Results::parseHeaderPage3)},
         {Kestrum4Results::pageForm(4), withEveryBoard(4, &Kestrum4Results::parseHeaderPage4)}});
}
