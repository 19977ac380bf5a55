/*
 * Builds a Core over a simulated instrument, step by step. The constructor stops at the first
 * failed step, keeping its reason in m_failure and leaving m_ready false. reach() runs the steps
 * that need the instrument found, and fail() records which one broke.
 */
#include "CoreRig.h"

#include "Core.h"
#include "Device.h"
#include "ModelRegistry.h"
#include "SimulatedInstrument.h"
#include "SimulatedModels.h"
#include "UnreachedStep.h"

#include <QDateTime>

CoreRig::CoreRig(const QByteArray &productName, int records, const QByteArray &freeText)
    : m_instrument(new SimulatedInstrument)
{
    if (!m_instrument->isConnected()) {
        m_failure = "opening a pseudo-terminal failed";
        return;
    }
    if (!installSimulatedModel(*m_instrument, productName)) {
        m_failure = "no simulated model " + productName;
        return;
    }
    if (!freeText.isEmpty())
        setSimulatedFreeTexts(*m_instrument, freeText);
    // Both runs start from a fixed time at an offset of three hours west of UTC.
    const QDateTime start(QDate(2021, 10, 29), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
    addSimulatedRun(*m_instrument, 1, records, start);
    // The second run begins four hours later with half the records, using integer division: 12
    // gives 6, and 1 gives 0.
    addSimulatedRun(*m_instrument, 2, records / 2, start.addSecs(4 * 3600));

    // The port is set only around findDevices, so later Cores do not see it.
    qputenv("VALTRIX_EXTRA_PORTS", m_instrument->portPath().toLocal8Bit());
    m_core.reset(new Core);
    m_core->findDevices();
    qunsetenv("VALTRIX_EXTRA_PORTS");
    m_ready = reach();
    // Not every model keeps schedules.
    if (m_ready)
        m_core->acquireScheduleList();
}

bool CoreRig::reach()
{
    // Chooses the first device found; each call returns 0 on success.
    if (m_core->createDevice(0) != 0 || !m_core->currentDevice())
        return fail("selecting the instrument");
    if (m_core->acquireConfiguration() != 0)
        return fail("reading the configuration");
    if (m_core->findExperiments() != 0)
        return fail("listing the runs");
    // Asks for the runs at indexes 0 and 1, the two added above.
    if (m_core->createExperiment(QStringLiteral("[0, 1]")) != 0)
        return fail("downloading the runs");
    return true;
}

bool CoreRig::fail(const QByteArray &step)
{
    m_failure = unreachedStep(step, *m_instrument, m_core->currentDevice());
    return false;
}

CoreRig::~CoreRig()
{
    // The device talks through the instrument's line: it goes first.
    m_core.reset();
}

QStringList CoreRig::models()
{
    QStringList linkable;
    for (const QString &name : simulatedModelNames()) {
        // Only simulated names the registry knows are kept.
        if (ModelRegistry::instance().byProductName(name))
            linkable.append(name);
    }
    return linkable;
}
