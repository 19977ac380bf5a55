#include "UnreachedStep.h"

#include "Device.h"
#include "Interface.h"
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
        return "silence";
    case Interface::WaitEnd::ReplyLimit:
        return "the reply limit";
    }
    return "?";
}

} // namespace

QByteArray unreachedStep(const QByteArray &step, const SimulatedInstrument &instrument,
                         const Device *device)
{
    const QList<QByteArray> commands = instrument.commands();
    const QByteArray last = commands.isEmpty() ? QByteArray("none") : commands.last();
    return step + " failed at command " + last + " (the link's last wait ended by " +
           waitEndText(device) + "; the instrument at " + instrument.portPath().toLocal8Bit() +
           " received: " + commands.join(' ') + ")";
}
