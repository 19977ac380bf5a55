#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Experiment;

// What the user is told of the texts that an instrument sent longer than a
// text may be (TextLimit): they were cut where they arrived, the runs are
// kept, and the download's closing message and the run's page name them.
class CutTexts
{
    Q_DECLARE_TR_FUNCTIONS(CutTexts)

public:
    // "the label and a value, cut to 256 characters" of `run`; empty when
    // none of its texts was cut.
    static QString runText(const Experiment &run);
    // The instrument's texts that were cut (`instrument`, as
    // Device::cutTexts gives them), then each run of the chain from `head`
    // whose texts were cut, named by its place in the chain and its start:
    // one a line, empty when nothing was cut.
    static QString chainText(const QStringList &instrument, Experiment *head);

private:
    static QString cutText(const QStringList &fields);
};
