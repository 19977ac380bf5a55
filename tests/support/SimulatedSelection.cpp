#include "SimulatedSelection.h"

#include "Core.h"
#include "Device.h"
#include "Interface.h"
#include "SimulatedInstrument.h"

bool selectSimulatedInstrument(Core &core, SimulatedInstrument &instrument,
                               const QByteArray &productName, int idleMs)
{
    const QByteArray savedPorts = qgetenv("VALTRIX_EXTRA_PORTS");
    qputenv("VALTRIX_EXTRA_PORTS", instrument.portPath().toLocal8Bit());
    core.findDevices();
    qputenv("VALTRIX_EXTRA_PORTS", savedPorts);
    // A failed selection says which step failed, for a test that fails only
    // now and then on a loaded machine.
    const int found = core.deviceList().value<QList<QObject *>>().size();
    if (found != 1) {
        qWarning("the search found %d instruments at %s (commands %s)", found,
                 qPrintable(instrument.portPath()), instrument.commands().join(' ').constData());
        return false;
    }
    instrument.clearCommands();
    const int created = core.createDevice(0);
    if (created != 0 || core.devName() != QLatin1String(productName)) {
        qWarning("selecting the instrument gave %d and \"%s\" (commands %s)", created,
                 qPrintable(core.devName()), instrument.commands().join(' ').constData());
        return false;
    }
    core.currentDevice()->interface()->setIdleTimeout(idleMs);
    return true;
}
