import QtQuick 2.15

// Core's signals about an operation (its progress, why a file could not be
// written, a report that no viewer opened, an erase under way) for the part
// of the scene that started it, and for no other: the connection is enabled
// only while its own operation runs, which the shell keeps as its
// `operationOwner`: the latest of those begun and not ended, so that one
// begun while another runs (a save that core refuses while a report is
// written) hands the signals back when it ends. Every page hears core, so
// this is the one way an operation's outcome reaches a page. The part that
// runs the operation declares the handlers it needs, as in any Connections
// to core, and starts the operation through run():
//
//     VfOperation {
//         id: transfer
//         property real progress: 0
//         function onProgressBarUpdated(value) { progress = value }
//     }
//     ...
//     var result = transfer.run(function () { return core.createExperiment(runs) })
//
// An operation that ends later than the call that starts it holds the
// connection from begin() to end().
Connections {
    id: operation

    target: core
    enabled: root.operationOwner === operation

    // From begin() to end(), whoever has the signals meanwhile.
    readonly property bool running: root.operationHolds.heldBy(operation)

    function begin() {
        root.operationHolds.take(operation, operation)
    }

    function end() {
        root.operationHolds.release(operation)
    }

    // Calls `work` as this operation and gives what it returns.
    function run(work) {
        begin()
        try {
            return work()
        } finally {
            end()
        }
    }
}
