#pragma once

// How long the tests' serial links wait for an instrument that stopped
// sending, on the simulated clock (SimulatedClock): a silence costs no real
// time, and no stall of a loaded machine passes for one, whatever the figure.
// A link that is never silenced on purpose waits long, as a slow instrument
// would need; one whose tests provoke silence waits a second for each.
namespace TestIdle {
constexpr int QuietLinkMs = 5000;
constexpr int SilencedLinkMs = 1000;
} // namespace TestIdle
