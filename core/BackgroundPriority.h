#pragma once

// Work that runs beside the window (a file's read or save, a report, the
// samples of a table) yields to the GUI thread: on a machine of two cores,
// threads of equal weight would give the GUI thread half a core while a page
// is drawn, and its frame would take twice as long.
namespace BackgroundPriority {

// Lowers the calling thread below the GUI thread. Threads it starts later
// inherit the lower priority.
void lowerCurrentThread();

} // namespace BackgroundPriority
