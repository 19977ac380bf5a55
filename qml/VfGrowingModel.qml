import QtQuick 2.15

// The model of a Repeater over a list that a data file may make thousands
// long (a run's quantities): `model` holds an entry {at} per element of
// `source`, the first `step` at once and `step` more at each turn of the
// event loop, so that the items of a long list are made a few at a time
// between frames instead of holding the window for seconds. A delegate reads
// its element as `list[at]`: `list` takes a new `source` once the items of
// the one before are gone. A list no longer than `step` is there at once.
QtObject {
    id: growing

    property var source: []
    property int step: 40
    readonly property ListModel model: ListModel {}
    property var list: []

    onSourceChanged: {
        model.clear()
        list = source || []
        grow()
    }

    function grow() {
        var end = Math.min(list.length, model.count + step)
        var entries = []
        for (var i = model.count; i < end; ++i)
            entries.push({ "at": i })
        if (entries.length)
            model.append(entries)
        if (model.count < list.length)
            nextStep.restart()
    }

    property Timer nextStep: Timer {
        interval: 0
        onTriggered: growing.grow()
    }
}
