#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Experiment;

// What the user is told of the texts that an instrument sent longer than a
// text may be (TextLimit): they were cut where they arrived, the runs are
// kept, and the download's closing message and the run's page name them. The
// closing message names as well the instrument's texts that could not be read
// (Device::unreadTexts), which the runs keep empty or as read before.
class CutTexts
{
    Q_DECLARE_TR_FUNCTIONS(CutTexts)

public:
    // "the label and a value, cut to 256 characters" of `run`; empty when
    // none of its texts was cut.
    static QString runText(const Experiment &run);
    // "The instrument: the serial number, cut to 256 characters; the
    // calibration certificate could not be read." of the instrument's texts
    // that were cut (`fields`, as Device::cutTexts gives them) and those that
    // could not be read (`unread`, as Device::unreadTexts gives them); empty
    // when none was.
    static QString instrumentText(const QStringList &fields, const QStringList &unread = {});

private:
    static QString cutText(const QStringList &fields);
};
