/*
 * Builds the text a test fails with when its fixture did not reach the simulated instrument. It
 * joins the failed step, the last command received, how the device link's last wait ended, the
 * port path and every command, then any other process holding the instrument's line. waitEndText
 * turns the link's last wait end into words.
 */
#include "UnreachedStep.h"

#include "Device.h"
#include "Interface.h"
#include "LineHolders.h"
#include "SimulatedInstrument.h"

namespace {

QByteArray waitEndText(const Device *device)
{
    if (!device || !device->interface())
        return "no link";
    switch (device->interface()->lastWaitEnd()) {
    case Interface::WaitEnd::Complete:
        return "a final line";
    case Interface::WaitEnd::Idle:
        // A port that failed ends the wait at once, before any silence.
        if (device->linkError() != 0)
            return "the port's error " + QByteArray::number(device->linkError());
        return "silence";
    case Interface::WaitEnd::ReplyLimit:
        return "the reply limit";
    }
    // Reached only for a wait end outside the cases above.
    return "?";
}

} // namespace

QByteArray unreachedStep(const QByteArray &step, const SimulatedInstrument &instrument,
                         const Device *device)
{
    const QList<QByteArray> commands = instrument.commands();
    const QByteArray last = commands.isEmpty() ? QByteArray("none") : commands.last();
    QByteArray text = step + " failed at command " + last + " (the link's last wait ended by " +
                      waitEndText(device) + "; the instrument at " +
                      instrument.portPath().toLocal8Bit() + " received: " + commands.join(' ');
    // Another process on the line takes answers and sends commands of its own.
    const QString line = instrument.lineNode();
    // With no line node, no other processes are looked up and none are named.
    const QStringList others =
        line.isEmpty()
            ? QStringList()
            : LineHolders::otherProcesses({{line, instrument.lineDescriptor()}}).value(line);
    if (!others.isEmpty())
        text += "; its line is open in process " + others.join(", ").toLocal8Bit() + " too";
    return text + ")";
}
