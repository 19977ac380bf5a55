#pragma once

#include <QByteArray>

class Device;
class Dravo2Results;
class HeaderPageForm;

// Reads the header of one dosimeter run: the three dosimeter configurations,
// header pages 1 to 7 and the common page 8. Any failure before page 8, or
// BUSY or a link fault on it, gives no results at all, so a partly read
// header never reaches the caller. A reply answered OK that does not read as
// the page asked for (another page's, garbled, junk before the OK) is a
// link fault on any page.
class Dravo2HeaderReader
{
public:
    // The filled results (owned by the caller), or null. BUSY also emits the
    // device's busy signal. `octaveOption`: the instrument analyses octave
    // bands, so a run of octave analysis lists its bands.
    static Dravo2Results *read(Device *device, int index, bool octaveOption = true);

    // What the configuration reply and pages 1 to 7 hold.
    static const HeaderPageForm &configurationForm();
    static const HeaderPageForm &pageForm(int page);

private:
    enum class Step
    {
        Parsed,
        Skipped,
        Failed
    };
    using Parser = int (Dravo2Results::*)(QByteArray);

    // One exchange: sends `command`, checks the reply against `form`, trims
    // it and hands it to `parser`; `lines` takes the page's lines. An
    // `optional` reply of ERROR (the instrument's refusal) is skipped;
    // anything else that is not OK fails, a link fault included.
    static Step readPage(Device *device, const QByteArray &command, const HeaderPageForm &form,
                         bool multiLine, bool optional, Dravo2Results *results, Parser parser,
                         int *lines = nullptr);
};
