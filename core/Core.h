#pragma once

#include "FreedMemory.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class Device;
class Experiment;
class Log;
class QJsonObject;
class QThread;
class Results;
class Schedule;
class VfFile;
class VfPrinter;
class VfSamples;
class ExposureTimeList;

// The backend that the QML scene drives, seen there as "core". Its slots take
// JSON text or indexes, its properties give lists and JSON text, and its
// signals report progress, completion and failures.
//
// The device search probes the system's serial ports, then the paths listed
// in the environment variable VALTRIX_EXTRA_PORTS (colon-separated);
// VALTRIX_SYSTEM_PORTS=0 leaves the system's own ports out.
//
// Results of the int slots: 0 success; -1 ERROR, an operation the model does
// not offer, a model without the class needed, unusable text from QML or no
// device; -2 BUSY (deviceBusy is emitted too); -3 no usable reply or a lost
// link (after a lost link the device state is already dropped and
// deviceDisconnected emitted).
//
// A wait for the instrument runs the event loop, so QML may call a slot while
// another one is still talking. Such a call is refused (-2, as if the
// instrument were busy, and nothing is touched): it would otherwise delete the
// device, the chain or the lists under the exchange in progress, or put a
// second command on the line.
//
// The JSON texts for QML are compact. `experiment` holds the whole run;
// `experimentSummary` the run with an empty sample list, and `samples`
// (VfSamples) puts the samples on screen in bulk: the results pages read
// those two.
//
// The schedule list read from the instrument may hold unreadable schedules
// (slots whose content could not be read, see Schedule): they are shown in
// place, cannot be removed, and a list sent back leaves their slots as they
// are, whatever it holds.
//
// A report is written, and a data file saved or read, either while the caller
// waits (generateReport, saveExperimentToFile, parseFile) or on a worker
// thread (startReport, startSaveExperimentToFile, startParseFile), which
// tells its end by a signal (reportFinished, fileSaved, fileReadFinished or
// invalidFile); a report tells its pages through reportProgress. While a
// worker runs it reads the chain of runs or the data file: every slot that
// would change or delete them or the device is refused then (-2, as while
// the instrument is talking), and so is other background work. A Core
// deleted meanwhile waits for the worker and runs none of its end: it tells
// nothing, and what the work made goes with it.
//
// Ownership: Core owns the probed devices, the current device, the run-list
// entries, the chain of opened runs (each run owns its logs and results), the
// data-file object and the schedules being edited.
class Core : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant deviceList READ deviceList NOTIFY devListUpdate)
    Q_PROPERTY(QVariant experimentList READ experimentList NOTIFY experimentListUpdate)
    Q_PROPERTY(QVariant virtualSchedulelist READ virtualSchedulelist NOTIFY scheduleListUpdate)
    Q_PROPERTY(QVariant expCompList READ expCompList NOTIFY expCompListUpdate)
    Q_PROPERTY(QString devName READ devName)
    Q_PROPERTY(QVariant device READ device)
    Q_PROPERTY(QString experiment READ experiment)
    Q_PROPERTY(QString configuration READ configuration NOTIFY configurationChanged)
    Q_PROPERTY(QString calib READ calib)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString builtDate READ builtDate NOTIFY versionChanged)
    Q_PROPERTY(QString builtYear READ builtYear NOTIFY versionChanged)
    Q_PROPERTY(QString revision READ revision NOTIFY versionChanged)
    Q_PROPERTY(QString coreBits READ coreBits NOTIFY versionChanged)
    Q_PROPERTY(QString experimentSummary READ experimentSummary)
    Q_PROPERTY(QObject *samples READ samples CONSTANT)
    Q_PROPERTY(bool reportRunning READ reportRunning NOTIFY reportRunningChanged)
    Q_PROPERTY(QString runShortfall READ runShortfall)
    Q_PROPERTY(bool experimentListRead READ experimentListRead NOTIFY experimentListUpdate)
    Q_PROPERTY(QObject *exposureTimes READ exposureTimes CONSTANT)
    Q_PROPERTY(QString invalidFileReason READ invalidFileReason NOTIFY invalidFile)
    Q_PROPERTY(int textLimit READ textLimit CONSTANT)

public:
    explicit Core(QObject *parent = nullptr);
    ~Core() override;

    // The result reportFinished gives for a report stopped by stopReport
    // before it wrote its files: they are as they were.
    static constexpr int ReportStopped = 1;

    QVariant deviceList() const;
    QVariant experimentList() const;
    // True when the run list holds what the instrument listed: its last
    // read succeeded, or its memory was erased since. An empty list is an
    // empty memory only then; a list that could not be read is empty too.
    bool experimentListRead() const { return m_experimentListRead; }
    QVariant virtualSchedulelist() const;
    // New components, one per run of the chain. The reader owns them; QML's
    // engine collects them when they are no longer referenced.
    QVariant expCompList() const;
    QString devName() const;
    QVariant device() const;
    QString experiment() const;
    // The current run's JSON text with an empty sample list.
    QString experimentSummary() const;
    // What was wrong with the records the current run's download brought
    // ("119 of 120 records arrived") and with its texts ("the label, cut to
    // 256 characters"), for its page; empty when every record asked for
    // arrived once and in order and no text was cut, and for a run of a
    // file.
    QString runShortfall() const;
    // Why the last data file opened was refused, for the user, when it was
    // refused for its size against the memory (larger than any data file,
    // or its content would take more memory than a file may): the message
    // that goes with invalidFile. Empty when it was refused as damaged or
    // another model's.
    QString invalidFileReason() const { return m_invalidFileReason; }
    // The most characters a text written to an instrument may hold (a
    // certificate, a schedule label; TextLimit): a field that shows or edits
    // one holds as many, so that it shows what the instrument holds whole.
    int textLimit() const;
    // The current run's samples for the results pages.
    QObject *samples() const;
    // The exposure-time page's rows (ExposureTimeList), filled by
    // loadExposureTimes.
    QObject *exposureTimes() const;
    QString configuration() const;
    QString calib() const;
    QString version() const;
    QString builtDate() const;
    QString builtYear() const;
    QString revision() const;
    QString coreBits() const;
    // True while a report started by startReport is being written.
    bool reportRunning() const { return m_worker && m_reportPrinter; }
    // True while a data file is saved or read, or a report written, on a
    // worker thread; its signal tells when it has ended.
    bool backgroundWorkRunning() const { return m_worker; }

    // True while a slot talks to the instrument (and runs the event loop
    // meanwhile): the scene keeps whatever called it until it returns.
    Q_INVOKABLE bool isTalking() const { return m_talking; }

    // The build's revision number as text; data files and reports carry it.
    static QString buildRevision();

    // For tests and the report writer: the current device and run.
    Device *currentDevice() const { return m_device; }
    Experiment *currentExperiment() const { return m_experiment; }

    // The files a report of the current run with these options would write
    // that exist already: the report window asks before it replaces them.
    // A name that is a symbolic link is given with the file it leads to,
    // which the report replaces, or would make where there is none.
    Q_INVOKABLE QStringList existingReportFiles(const QString &options) const;
    // The data file a save to `fileName` would write (the model's extension
    // added as the save adds it), when it exists already: the page asks
    // before it replaces it. A link is given as the report's files are.
    // `asked` when the save dialog asked about that very name already: only
    // a link is given then, as the file it leads to was not asked about.
    Q_INVOKABLE QStringList existingDataFiles(const QString &fileName, bool asked) const;
    // The model whose data files have the extension of `fileName` (a path
    // or a file URL); empty for none. The scene makes that model's page of
    // results while the file is read.
    Q_INVOKABLE QString productOfFile(const QString &fileName) const;
    // The free area of the screen of `window` (a QML Window) and the
    // margins of the window manager's frame around it (WindowRoom).
    Q_INVOKABLE QVariantMap windowRoom(QObject *window) const;
    // Fills exposureTimes with a row for each run of the chain opened now,
    // its time the one its run recorded; none without runs. Unlike
    // expCompList, it makes no object for each run.
    Q_INVOKABLE void loadExposureTimes();

    // Why `path` could not be written, for the user: where the system
    // refused it, a folder that does not exist or is read-only or no
    // permission, as the path shows now; else `reason` (the file layer's).
    static QString writeProblem(const QString &path, const QString &reason = QString());

signals:
    void devListUpdate();
    void experimentListUpdate();
    void expCompListUpdate();
    void dataRegisterListUpdate();
    void kestrum2ProgressUpdate();
    void dravo2ProgressUpdate();
    void experimentUpdated(int position);
    void progressBarUpdated(double progress);
    void resultsUpdated(int position);
    void scheduleListUpdate();
    void scheduleOk();
    void configurationChanged();
    void configurationUpdated();
    void calibrationUpdated();
    void versionChanged();
    void findingDevices(double progress);
    void findDeviceFinished();
    void eraseStarted();
    void eraseSuccessful();
    void eraseFailed();
    void fileReadFinished();
    void fileReadStarted();
    void deviceBusy();
    void deviceDisconnected();
    void invalidFile();
    void unsupportedDevice();
    void scheduleError(QString message);
    void openFileError(QString productName);
    void configurationError();
    // A data file or a report could not be written; `message` says why.
    void writeError(QString message);
    // A data file or a report was written, but `message` has more to say
    // (its name may not outlive a power cut, whose a file is now); or a save
    // cut short before, which a report finished as it began, tells what it
    // would have, the report itself stopped or failed.
    void writeNote(QString message);
    // The report was written, but no viewer of the desktop opened it:
    // `fileNames` are the files written, the PDF first and what was written
    // beside it (a CSV), one a line.
    void reportNotOpened(QString fileNames);
    // A search that found no instrument could not open these ports:
    // `message` names each and says why (permission denied, in use by another
    // program). Emitted before findDeviceFinished.
    void portsNotOpened(QString message);
    // A report started by startReport has written page `page` of
    // `pageCount` (the count is known before the first page is written);
    // (0, 0) when it has begun laying its pages out.
    void reportProgress(int page, int pageCount);
    // A report started by startReport lays its pages out before it paints
    // the first: `pages` of them are laid out so far (its page count is not
    // known yet).
    void reportPagesLaidOut(int pages);
    // A report started by startReport has ended with `result`, the code
    // generateReport gives (writeError or reportNotOpened came before it),
    // or ReportStopped.
    void reportFinished(int result);
    void reportRunningChanged();
    // A save started by startSaveExperimentToFile has ended with `result`,
    // the code saveExperimentToFile gives (writeError came before a failure).
    void fileSaved(int result);
    // A download brought runs whose records came back short, repeated or
    // out of order, or texts longer than a text may be (cut to that length,
    // CutTexts), or runs of an instrument whose certificate could not be
    // read: `instrument` names the instrument's own texts that were cut or
    // not read ("The instrument: ...", empty when none was), and `runs` holds one
    // map for each run that was faulty, its place in the run list ("entry",
    // as createExperiment was given it) and what was wrong ("faults"), for
    // the page to name the run as its list does. The runs keep what
    // arrived; emitted before experimentUpdated.
    void downloadShortfall(QString instrument, QVariantList runs);
    // sndCalibration refused the certificate before sending it: `message`
    // says why.
    void calibrationError(QString message);

public slots:
    int setTimeNow();
    int findExperiments();
    // Writes the current chain to the data file `fileName`: 0 written, -1
    // failed, -2 while other work runs in the background; writeError says
    // why it failed or was refused.
    int saveExperimentToFile(QString fileName);
    // Starts the same save on a worker thread: 0 started, else the code
    // saveExperimentToFile would have given at once (-2 while other work
    // runs in the background), and no fileSaved.
    int startSaveExperimentToFile(QString fileName);
    int createDevice(int idx);
    // Downloads the runs of the list entries `idxList` (a JSON array) into a
    // new chain, which replaces the one shown once a run has arrived; a
    // download that brings no run leaves the chain shown as it was. A run
    // whose records or header met a busy instrument ends the download with
    // -2, any other failed run with -1 (-3 when the link went); the runs
    // before it are kept.
    int createExperiment(QString idxList);

    int acquireConfiguration();
    int acquireScheduleList();
    int sndConfiguration(QString cfg);
    int sndCalibration(QString calib);
    int sndScheduleList(QString cfg);
    int eraseMemory();
    // Writes the report of the current chain and returns when it is done: 0
    // written, -1 failed (with no run open among others), -2 while other
    // work runs in the background or the instrument is talking (a download
    // adds to the chain, and a lost link deletes it); writeError says why.
    int generateReport(QString options);
    // Starts the same report on a worker thread: 0 started, else the code
    // generateReport would have given at once (and no reportFinished).
    int startReport(QString options);
    // Asks the report started by startReport to stop: unless it is already
    // writing its files, it ends soon with ReportStopped, its old files left
    // as they were.
    void stopReport();
    void refreshWorkingHours(QString expParam);
    void refreshPartialResults(QString exposureComponentList);
    void refreshGeneralData(QString generalData);
    void parseFile(QString fileName);
    // Reads and decodes the file on a worker thread, then shows it as
    // parseFile does: 0 started, -1 when the file cannot be opened
    // (invalidFile), -2 while other work runs.
    int startParseFile(QString fileName);
    void updateProgressBar(double progress);
    void removeSchedule(int idx);
    void addSchedule(QString schedule);
    void serialErrorOcurred(QSerialPort::SerialPortError error);
    void deviceIsBusy();
    void findDevices();
    void nextExp();
    void prevExp();
    // Asks the download in progress to stop after the block of records it
    // is reading: it then fails (-1).
    void stopDownload();
    // No page shows the chain of opened runs any more: it is deleted and its
    // memory given back. 0, or -2 (and nothing deleted) while the instrument
    // talks or background work reads the chain.
    int closeExperiment();

private:
    // True (after emitting deviceBusy) when another slot is talking to the
    // instrument; the caller must then leave everything as it is.
    bool refuseWhileTalking();
    // The code a slot gives when there is no device to talk to: -3 once the
    // device was dropped with its link, -1 when none was ever chosen.
    int noDeviceCode() const;
    // True (after running the link-loss sequence) when the current device
    // recorded a serial error.
    bool linkLost();
    void dropLinkState();
    void clearDeviceList();
    void clearExperimentList();
    // Empties the schedules being edited (nothing is told of an empty list),
    // or puts `schedules` (taken) in their place; the old ones are deleted
    // only after scheduleListUpdate.
    void clearVirtualSchedules();
    void replaceVirtualSchedules(const QList<QObject *> &schedules);
    // Takes the current chain out of view; it is deleted a slice at a time
    // (deleteRetiredSlice): a long chain takes a while to delete.
    void retireChain();
    // Runs one device operation and checks the link after it: the
    // operation's code, -3 when the link was lost, the no-device code when
    // there is no device.
    int talk(const std::function<int(Device *)> &operation);
    // Deletes the current device and takes `device` (may be null).
    void replaceDevice(Device *device);
    // True when the current device talks through the link of `probed`.
    bool usesLinkOf(const QObject *probed) const;
    // Makes `run` (a member of the chain, or null) the current run.
    void setCurrentExperiment(Experiment *run);
    void showRecordsOf(const Experiment *run);
    // Makes a neighbour in the chain the current run (nothing when null).
    void moveTo(Experiment *run);
    // Drops the current device when it talks through a probed device's link.
    void dropDeviceUsingProbedLinks();
    // Downloads the run of list entry `entryIndex` onto the end of `chain`
    // (which it starts when null).
    int downloadRun(int entryIndex, Experiment *&chain);
    // The runs of the chain from `downloaded`, got from the list entries
    // `indexes` in order, that were faulty (downloadShortfall).
    static QVariantList shortfallOf(Experiment *downloaded, const QJsonArray &indexes);
    // What was wrong with the download of `run`: its records and the texts
    // cut, "" when nothing was.
    static QString faultsOf(const Experiment &run);
    // The longest run a schedule may take on the current device.
    int scheduleMaxDuration() const;
    // Why `candidate` cannot join `others` in the schedule list (the
    // message for the user), or an empty text when it can.
    QString scheduleRefusal(const Schedule &candidate, const QList<Schedule *> &others) const;
    // Why `text` cannot be written to the instrument and read back whole, for
    // the user: `unquotable` when a character cannot travel in a command,
    // `tooLong` (the limit as %1) when it is longer than a text read back
    // may be; an empty text when it can.
    static QString sentTextRefusal(const QString &text, const QString &unquotable,
                                   const QString &tooLong);
    // The printer of the current device's model set up with `options` for
    // the current chain; null (-1) when there is no run (after writeError)
    // or no printer (after unsupportedDevice).
    std::unique_ptr<VfPrinter> reportPrinter(const QString &options);
    // Paints and ends the report: 0, -1 or ReportStopped. Runs on any
    // thread.
    static int writeReport(VfPrinter *printer);
    // Tells the outcome of a report that `writeReport` gave `result`: the
    // reason of a failure, or the written file to the desktop's viewer.
    int reportOutcome(VfPrinter *printer, int result);
    // A worker thread that runs `work`; once it has finished, `end` runs on
    // this thread. The caller starts it.
    QThread *newWorker(const std::function<void()> &work, std::function<void()> end);
    // Collects the worker once it has finished and runs its end.
    void endBackgroundWork();
    // Keeps the memory freed from going back while a worker runs, or the
    // run shown is read or takes its markers: their threads and the GUI
    // thread would wait on the release (see FreedMemory::setHeld).
    void holdReleaseWhileBusy();
    // Takes in what the work of a worker that has finished did.
    void takeInWork();
    // The data file of the current chain, written to `path` a part at a time
    // (VfFile::write's result).
    int writeDataFile(const QString &path, QString *reason) const;
    // Where a data file is saved: `fileName` as a path, with its file object
    // made anew; empty (-1) when the model has none, or when no runs are open
    // (after writeError).
    QString prepareSave(const QString &fileName);
    // A data file or report refused before it began: `code`, after
    // writeError with `reason`, so that its failure tells its own reason.
    int refuseWrite(int code, const QString &reason);
    // -2 while other work runs in the background or the instrument talks.
    int refuseWriteWhileWorking();
    // Tells the outcome of writing `path`: 0, or -1 after writeError and
    // openFileError.
    int saveOutcome(const QString &path, int written, const QString &reason);
    // What the user is told of `path`, written with a `note`.
    static QString writeNoteText(const QString &path, const QString &note);
    // What a question about replacing `path` names: nothing when nothing is
    // there, or when the write would refuse it (and say why); `shown` for a
    // file; for a symbolic link, `shown` and the file it leads to.
    static QString replacedFileText(const QString &path, const QString &shown);
    // Opens `fileName` as the data file, from no chain: false (after
    // invalidFile) when it cannot be read.
    bool openDataFile(const QString &fileName);
    // Shows the file whose document `decode` gave `root` (or refused), with
    // `runs`, the chain parseDocument rebuilt from it (null when it could
    // not). Takes the chain.
    void showFileDocument(const QJsonObject &root, Experiment *runs);
    // Deletes a chain that was never shown, as retireChain does one shown.
    void retireUnshownChain(Experiment *runs);
    // Frees a file's decoded document on a thread of its own: its tens of
    // thousands of values would hold the GUI thread for a frame.
    void releaseDocument(QJsonObject &&document);
    void deleteRetiredSlice();
    // Deletes every retired run and sample at once (as Core goes).
    void deleteRetiredNow();
    void joinDocumentRelease();
    // Emits `signal` with the current run's place code, when there is a run.
    void emitPlace(void (Core::*signal)(int));

    Device *m_device = nullptr;
    Experiment *m_experiment = nullptr;
    // The heads of chains no longer shown, and the samples of their runs,
    // deleted a slice each turn of the event loop: all at once they would
    // hold the GUI thread for a frame.
    QList<Experiment *> m_retiredChains;
    QList<Log *> m_retiredLogs;
    QTimer m_retiredRelease;
    std::thread m_documentRelease;
    VfFile *m_dataFile = nullptr;
    QString m_invalidFileReason;
    VfSamples *m_samples;
    ExposureTimeList *m_exposureTimes;
    QList<QObject *> m_deviceList;
    QList<QObject *> m_experimentList;
    bool m_experimentListRead = false;
    QList<QObject *> m_recordList;
    QList<QObject *> m_virtualScheduleList;
    Results *m_pendingResults = nullptr;
    bool m_deviceDropped = false;
    bool m_talking = false;
    QThread *m_worker = nullptr;
    // Set once Core is being destroyed: the worker's end is not run then.
    bool m_leaving = false;
    // Set by the worker once its work is done, read once it is collected.
    std::atomic<bool> m_workDone{false};
    std::unique_ptr<VfPrinter> m_reportPrinter;
    int m_reportResult = -1;
    std::function<void()> m_workerEnd;
    // Runs, files and reports let go of leave their memory to the allocator:
    // it goes back to the system once they are gone.
    FreedMemory m_freedMemory;
};
