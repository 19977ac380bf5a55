#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

// A saved file's lists made longer than any instrument fills them: the
// shapes a data file must be refused for, or read in time and memory that
// grow with it. Each list of the middle sample of every run of "Body", and
// each list of every run's results, becomes in turn `copies` copies of its
// first element, then `numbers` numbers in its place; a list of lists (a
// vibration run's bands, one list an axis) also has each of its lists
// `copies` long. The fuzz seeds hold them a few hundred long at most, the
// benchmarks thousands.
class LongLists
{
public:
    struct Lengths
    {
        int copies = 0;
        int numbers = 0;
    };

    // Gives `take` each shape of `root` (a data file's JSON), with a name
    // that says which list and how.
    static void forEach(const QJsonObject &root, Lengths lengths,
                        const std::function<void(const QString &name, const QJsonObject &)> &take);
};
