.pragma library

// The heights a chart of the results pages needs, shared by the charts and
// the tabs that stack them.

// A chart with its title above and its legend below a plot tall enough for
// its value title. A chart given a `heading` is compact below it.
var full = 340

// A compact chart (no title, the legend beside the plot) whose plot holds
// its value title whole: the room a tab leaves a chart on the smallest
// screen.
var compact = 205
