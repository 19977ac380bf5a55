#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class Core;
class SimulatedInstrument;

// A Core that found a simulated instrument of one model on a pseudo-terminal,
// chose it, read its configuration, calibration and schedules, and downloaded
// its two runs: the state in which the user edits and sends settings.
class CoreRig
{
public:
    // The first run has `records` samples, the second half as many. Every
    // free text the instrument sends is `freeText`, when one is given
    // (setSimulatedFreeTexts).
    explicit CoreRig(const QByteArray &productName, int records = DefaultRecords,
                     const QByteArray &freeText = QByteArray());
    static constexpr int DefaultRecords = 12;
    ~CoreRig();

    // False when a step of the set-up failed; failure() then says which.
    bool isReady() const { return m_ready; }
    const char *failure() const { return m_failure.constData(); }
    Core &core() { return *m_core; }
    SimulatedInstrument &instrument() { return *m_instrument; }

    // The simulated models that the registry has classes for.
    static QStringList models();

private:
    // Selects the instrument, reads its configuration and downloads its runs.
    bool reach();
    // False, with `step` and the instrument's commands kept as the failure.
    bool fail(const QByteArray &step);

    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<Core> m_core;
    bool m_ready = false;
    QByteArray m_failure;
};
