#pragma once

#include <QByteArray>

class Device;
class SimulatedInstrument;

// The message with which a test fails when its fixture did not reach the
// simulated instrument: the step that failed, the command the instrument
// received last (the one left unanswered or answered amiss), every command it
// received, how the link's last wait for a reply ended, and any other process
// that has the instrument's line open. A fixture keeps it for the test to fail
// with, instead of handing out a device it never got.
QByteArray unreachedStep(const QByteArray &step, const SimulatedInstrument &instrument,
                         const Device *device = nullptr);
