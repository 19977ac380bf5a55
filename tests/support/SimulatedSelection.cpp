/*
 * Makes the Core find and select a running simulated instrument. It does this by pointing the
 * search at the simulator's port through an environment variable, requiring that exactly one
 * instrument is found, and creating device 0. It then checks the selected device's name against
 * the expected product name and sets the link's idle timeout. It returns false after logging the
 * step that failed.
 */
#include "SimulatedSelection.h"

#include "Core.h"
#include "Device.h"
#include "Interface.h"
#include "SimulatedInstrument.h"
#include "UnreachedStep.h"

bool selectSimulatedInstrument(Core &core, SimulatedInstrument &instrument,
                               const QByteArray &productName, int idleMs)
{
    // The previous value is saved and put back after findDevices, so the variable only affects
    // this one search.
    const QByteArray savedPorts = qgetenv("VALTRIX_EXTRA_PORTS");
    qputenv("VALTRIX_EXTRA_PORTS", instrument.portPath().toLocal8Bit());
    core.findDevices();
    qputenv("VALTRIX_EXTRA_PORTS", savedPorts);
    // A failed selection says which step failed, for a test that fails only
    // now and then on a loaded machine.
    const int found = core.deviceList().value<QList<QObject *>>().size();
    // More than one instrument fails too, because createDevice(0) has to mean this simulator.
    if (found != 1) {
        qWarning("%s",
                 unreachedStep("searching (" + QByteArray::number(found) + " instruments found)",
                               instrument)
                     .constData());
        return false;
    }
    instrument.clearCommands();
    const int created = core.createDevice(0);
    // A created code of 0 alone is not enough: the device must exist and carry the expected
    // product name.
    if (created != 0 || !core.currentDevice() || core.devName() != QLatin1String(productName)) {
        qWarning("%s", unreachedStep("selecting the instrument (" + QByteArray::number(created) +
                                         ", \"" + core.devName().toLatin1() + "\")",
                                     instrument, core.currentDevice())
                           .constData());
        return false;
    }
    core.currentDevice()->interface()->setIdleTimeout(idleMs);
    return true;
}
