#include "RecordReading.h"

#include "Experiment.h"
#include "RecordTally.h"

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <memory>

int RecordReading::readAndTally(Experiment &run, const QList<QByteArray> &records)
{
    QThread *home = run.thread();
    int result = 0;
    std::atomic<bool> done{false};
    const std::unique_ptr<QThread> reader(QThread::create([&] {
        result = run.parseRecords(records);
        if (result == 0)
            run.setRecordTally(RecordTally::keepingOnce(run));
        // The samples are made, and a repeat deleted, on the thread that
        // holds them; they go back with the run.
        run.moveChainToThread(home);
        done.store(true, std::memory_order_release);
    }));
    // The run is the reader's while it reads: what it makes is its own.
    run.moveToThread(reader.get());
    QEventLoop loop;
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    reader->start();
    loop.exec();
    reader->wait();
    // The thread's end orders its work before what follows, through a lock
    // inside Qt that thread checkers do not see: the flag says the same
    // where they can.
    done.load(std::memory_order_acquire);
    return result;
}
