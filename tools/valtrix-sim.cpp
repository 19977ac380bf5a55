// A simulated Valtrix instrument on a pseudo-terminal. It prints the path of
// its serial port on the first line of standard output and answers until it is
// ended. Give the path to the application through VALTRIX_EXTRA_PORTS; with
// --link, a symbolic link at a path of your choice leads to the port, so that
// the path stays the same from one start of the simulator to the next.

#include "SimulatedClock.h"
#include "SimulatedDravo2.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedModels.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace {

// A self-pipe: the signal handler writes to end 1 and a socket notifier on end 0 turns that byte
// into a quit inside the event loop; both stay -1 unless pipe() succeeds.
int quitPipe[2] = {-1, -1};

// Runs as a SIGINT or SIGTERM handler, so it only calls write(), which may be used in a signal
// handler, and leaves the quitting to the event loop.
void requestQuit(int)
{
    const char byte = 1;
    // The byte's value does not matter, only that it arrives and wakes the notifier; the write's
    // result is not checked.
    ssize_t ignored = ::write(quitPipe[1], &byte, 1);
    (void)ignored;
}

// Makes `link` a symbolic link to `target`. An earlier link there (of an
// earlier start) is replaced; any other file is left alone.
bool makeLink(const QString &link, const QString &target)
{
    // exists() follows the link, so a link left dangling by a killed simulator reports false;
    // isSymLink() is what still catches it.
    const QFileInfo existing(link);
    if (existing.exists() || existing.isSymLink()) {
        // Only a symbolic link is removed; a regular file or directory, or a link that cannot be
        // removed, makes this return false so main reports it and exits.
        if (!existing.isSymLink() || !QFile::remove(link))
            return false;
    }
    // Creates `link` as a symbolic link whose target is `target`, the pseudo-terminal path.
    return QFile::link(target, link);
}

// The place of free texts a --long-texts word names (0 for none).
int textPlace(const QString &word)
{
    // Built once on the first call; main ORs the values of every listed word together into one set
    // of places.
    static const QMap<QString, int> places{{QStringLiteral("identity"), IdentityTexts},
                                           {QStringLiteral("certificate"), CertificateText},
                                           {QStringLiteral("schedules"), ScheduleTexts},
                                           {QStringLiteral("list"), RunListTexts},
                                           {QStringLiteral("header"), HeaderTexts}};
    // value() gives 0 for an unknown or misspelled word, so it adds no place rather than failing;
    // trimming lets "identity, certificate" work.
    return places.value(word.trimmed());
}

// The free text the options ask for: `given` in UTF-8 or else ISO 8859-1,
// repeated or cut to `length` characters when that is more than 0; with no
// text given, `length` characters of digits and capitals (none for 0).
QByteArray freeTextOf(const QString &given, bool utf8, int length)
{
    // An empty result later means no free text is installed at all.
    if (given.isEmpty())
        return length > 0 ? simulatedFreeText(length) : QByteArray();
    // Enough copies to reach the length, then cut: "abc" with length 7 gives 7/3+1 = 3 copies,
    // "abcabcabc", cut to "abcabca"; a text longer than the length gives one copy, cut.
    // given.size() is never 0 here, as empty text returned above.
    const QString text =
        length > 0 ? given.repeated(length / given.size() + 1).left(length) : given;
    // The length counts QString characters, so the UTF-8 bytes can outnumber it; toLatin1() turns
    // characters outside ISO 8859-1 into '?'.
    return utf8 ? text.toUtf8() : text.toLatin1();
}

// What --record-numbers names: what field 1 of every record holds.
bool recordNumberingOf(const QString &word, SimulatedInstrument::RecordNumbering &numbering)
{
    using Numbering = SimulatedInstrument::RecordNumbering;
    // Words must match exactly, without the trimming textPlace applies.
    static const QMap<QString, Numbering> numberings{
        {QStringLiteral("numbered"), Numbering::Numbered},
        {QStringLiteral("none"), Numbering::None},
        {QStringLiteral("one"), Numbering::One},
        {QStringLiteral("block"), Numbering::BlockCount},
        {QStringLiteral("run"), Numbering::RunIndex}};
    // An unknown word leaves `numbering` untouched and returns false so main can refuse it.
    if (!numberings.contains(word))
        return false;
    numbering = numberings.value(word);
    return true;
}

} // namespace

// Parses and checks the options, builds and configures the instrument, adds its runs, hooks the
// quit signals, makes the link, prints the port and answers until quit, then removes its own link.
int main(int argc, char *argv[])
{
    // Must exist before the parser processes arguments and before the socket notifier is made.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Valtrix instrument"));
    parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Product name to play (%1).")
                                       .arg(simulatedModelNames().join(QStringLiteral(", "))),
                                   QStringLiteral("name"), QStringLiteral("DRAVO 2"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Serial number."),
                                    QStringLiteral("text"), QStringLiteral("SIM0001"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs in memory."),
                                  QStringLiteral("count"), QStringLiteral("3"));
    const QCommandLineOption records(QStringLiteral("records"),
                                     QStringLiteral("Samples in each run."),
                                     QStringLiteral("count"), QStringLiteral("120"));
    const QCommandLineOption delay(QStringLiteral("answer-delay"),
                                   QStringLiteral("Pause before every answer, in ms."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption boards(
        QStringLiteral("boards"),
        QStringLiteral("Expansion boards (0 to 3) in the runs of a \"KESTRUM 4\"."),
        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption interval(
        QStringLiteral("interval"),
        QStringLiteral("Sample interval of a heat-stress monitor, in seconds."),
        QStringLiteral("seconds"), QStringLiteral("60"));
    // No default: an empty value means no link is made.
    const QCommandLineOption link(
        QStringLiteral("link"),
        QStringLiteral("Also reach the port through a symbolic link at this path, which stays "
                       "the same when the simulator is started again."),
        QStringLiteral("path"));
    const QCommandLineOption octave(
        QStringLiteral("octave"),
        QStringLiteral("Octave analysis of a \"DRAVO 2\" and of its runs: 1/1 or 1/3."),
        QStringLiteral("analysis"), QStringLiteral("1/1"));
    const QCommandLineOption textLength(
        QStringLiteral("text-length"),
        QStringLiteral("Make every free text (serial number, certificate, run names, labels, "
                       "sensor texts) this many characters long, as a faulty instrument might."),
        QStringLiteral("characters"), QStringLiteral("0"));
    // The default names all five places, so --text-length or --free-text alone reach every free
    // text.
    const QCommandLineOption textPlaces(
        QStringLiteral("long-texts"),
        QStringLiteral("Where --text-length or --free-text set the free texts: a list of "
                       "identity, certificate, schedules, list and header."),
        QStringLiteral("places"), QStringLiteral("identity,certificate,schedules,list,header"));
    const QCommandLineOption freeText(
        QStringLiteral("free-text"),
        QStringLiteral("Make every free text this text, sent as --text-encoding says (with "
                       "--text-length, repeated to that many characters)."),
        QStringLiteral("text"));
    const QCommandLineOption textEncoding(
        QStringLiteral("text-encoding"),
        QStringLiteral("How --free-text is sent: latin1, one byte a character as the labels "
                       "and certificates the application writes (\"n\u00ba\" as 6E BA), or "
                       "utf8."),
        QStringLiteral("encoding"), QStringLiteral("latin1"));
    const QCommandLineOption textFields(
        QStringLiteral("text-fields"),
        QStringLiteral("Put --free-text in these quoted fields alone, instead of the places of "
                       "--long-texts: a list of certificate, name, label, stop reason, dosimeter "
                       "label, sensor label, sensor serial number, sensor certificate, board "
                       "serial number, board certificate, sampler type, configuration item and "
                       "evaluation item, where the model has them."),
        QStringLiteral("fields"));
    const QCommandLineOption cutText(
        QStringLiteral("cut-text"),
        QStringLiteral("Cut every answer's line that holds --free-text inside that text, as a "
                       "line cut short."));
    const QCommandLineOption glueText(
        QStringLiteral("glue-text"),
        QStringLiteral("Glue a byte to --free-text in every answer's line that holds it: after "
                       "(\"x\" after its closing quote) or before (\"y\" before its opening "
                       "quote), as a garbled line would."),
        QStringLiteral("side"));
    const QCommandLineOption recordNumbers(
        QStringLiteral("record-numbers"),
        QStringLiteral("What field 1 of every record holds: numbered (its number in the run), "
                       "none (left empty), one (\"1\"), block (its place in its reply, from 1 "
                       "in each block of records) or run (the run's index)."),
        QStringLiteral("numbering"), QStringLiteral("numbered"));
    // Options must be added before process(), which exits by itself on --help or an unknown
    // option.
    parser.addOptions({model, serial, runs, records, delay, link, octave, boards, interval,
                       textLength, textPlaces, freeText, textEncoding, textFields, cutText,
                       glueText, recordNumbers});
    parser.process(app);
    // Checked before any pseudo-terminal is opened; a bad value exits with code 1 and no port
    // printed.
    const QByteArray octaveAnalysis = parser.value(octave).toLatin1();
    if (octaveAnalysis != "1/1" && octaveAnalysis != "1/3") {
        QTextStream(stderr) << "--octave takes 1/1 or 1/3\n";
        return 1;
    }

    // The application at the other end keeps real time.
    SimulatedClock::useWallClock(true);
    SimulatedInstrument instrument;
    if (!instrument.isConnected()) {
        QTextStream(stderr) << "could not open a pseudo-terminal\n";
        return 1;
    }
    // When installSimulatedModel does not know the name, a plain identity is set with that name.
    const QByteArray productName = parser.value(model).toLatin1();
    if (!installSimulatedModel(instrument, productName))
        instrument.setIdentity("valtrix", productName, "SIM0001", "1.00");
    // Runs after the model is installed so --serial replaces the serial number while the product
    // name stays the model's.
    instrument.setIdentity("valtrix", instrument.productName(), parser.value(serial).toLatin1(),
                           "1.00");
    // toInt() gives 0 for text that is no number, which means no pause.
    instrument.setAnswerDelay(parser.value(delay).toInt());
    // Read only after recordNumberingOf has returned true and filled it.
    SimulatedInstrument::RecordNumbering numbering;
    if (!recordNumberingOf(parser.value(recordNumbers), numbering)) {
        QTextStream(stderr) << "--record-numbers takes numbered, none, one, block or run\n";
        return 1;
    }
    instrument.setRecordNumbering(numbering);
    // of() gives null unless the instrument plays that model, so --octave, --boards and --interval
    // are ignored for other models.
    if (SimulatedDravo2 *dosimeter = SimulatedDravo2::of(&instrument))
        dosimeter->octaveAnalysis = octaveAnalysis;
    if (SimulatedKestrum *heatStress = SimulatedKestrum::of(&instrument)) {
        // Clamped to the range the help names: 5 becomes 3, -1 becomes 0.
        heatStress->expansionBoards = qBound(0, parser.value(boards).toInt(), 3);
        // At least one second: 0 or a value that is no number becomes 1.
        heatStress->intervalSeconds = qMax(1, parser.value(interval).toInt());
    }
    const QString encoding = parser.value(textEncoding);
    if (encoding != QLatin1String("latin1") && encoding != QLatin1String("utf8")) {
        QTextStream(stderr) << "--text-encoding takes latin1 or utf8\n";
        return 1;
    }
    // Empty when there is neither --free-text nor a --text-length above 0.
    const QByteArray text = freeTextOf(parser.value(freeText), encoding == QLatin1String("utf8"),
                                       parser.value(textLength).toInt());
    // --text-fields replaces --long-texts; without a text it does nothing, not even check its
    // names.
    if (!text.isEmpty() && parser.isSet(textFields)) {
        const QList<QByteArray> known = simulatedTextFields(instrument.productName());
        for (const QString &name : parser.value(textFields).split(QLatin1Char(','))) {
            const QByteArray field = name.trimmed().toLatin1();
            // An unknown field name ends the simulator with code 1, even after earlier names were
            // set.
            if (!known.contains(field)) {
                QTextStream(stderr) << "--text-fields: " << name << " is no quoted field of "
                                    << instrument.productName() << '\n';
                return 1;
            }
            setSimulatedFieldText(instrument, field, text);
        }
    } else if (!text.isEmpty()) {
        int places = 0;
        for (const QString &place : parser.value(textPlaces).split(QLatin1Char(',')))
            places |= textPlace(place);
        setSimulatedFreeTexts(instrument, text, places);
    }
    // --cut-text without a free text is ignored, as there is no text to cut inside.
    if (parser.isSet(cutText) && !text.isEmpty())
        instrument.scriptFault("AT+", SimulatedInstrument::Fault::CutInText, 0, text);
    // The side is checked whenever --glue-text is given, yet the fault is only scripted when there
    // is a text to glue to.
    if (parser.isSet(glueText)) {
        const QString side = parser.value(glueText);
        if (side != QLatin1String("after") && side != QLatin1String("before")) {
            QTextStream(stderr) << "--glue-text takes after or before\n";
            return 1;
        }
        if (!text.isEmpty())
            instrument.scriptFault("AT+",
                                   side == QLatin1String("after")
                                       ? SimulatedInstrument::Fault::GlueAfterText
                                       : SimulatedInstrument::Fault::GlueBeforeText,
                                   0, text);
    }
    // Runs are stamped from a day ago, run i at i hours after that: with --runs 3 they fall 23, 22
    // and 21 hours before now.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    // The count is read on every pass; a value that is no number gives no runs.
    for (int index = 1; index <= parser.value(runs).toInt(); ++index)
        addSimulatedRun(instrument, index, parser.value(records).toInt(),
                        start.addSecs(3600 * index));

    // If pipe() fails no handlers are installed, so the default SIGINT and SIGTERM actions end the
    // process without returning from exec(), and the link removal below never runs.
    if (::pipe(quitPipe) == 0) {
        std::signal(SIGINT, requestQuit);
        std::signal(SIGTERM, requestQuit);
        auto *quit = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
        // Quitting makes exec() return, which lets the link be removed.
        QObject::connect(quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }

    const QString linkPath = parser.value(link);
    // Made before the port is printed, so a reader that sees the path can already use the link; on
    // failure nothing goes to standard output.
    if (!linkPath.isEmpty() && !makeLink(linkPath, instrument.portPath())) {
        QTextStream(stderr) << "could not make the link " << linkPath
                            << " (a file that is no link is left alone)\n";
        return 1;
    }

    // Qt::endl flushes, so a reader waiting for the first line gets the path at once.
    QTextStream(stdout) << instrument.portPath() << Qt::endl;
    // Only a link that still leads to this simulator's port is removed; one another start has
    // since pointed elsewhere is left.
    const int result = app.exec();
    // The link leads nowhere once the simulator is gone.
    if (!linkPath.isEmpty() && QFileInfo(linkPath).symLinkTarget() == instrument.portPath())
        QFile::remove(linkPath);
    // The event loop's result, 0 after a quit from a signal.
    return result;
}
