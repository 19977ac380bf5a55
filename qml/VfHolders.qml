import QtQuick 2.15

// A piece of the shell's state that several operations may hold at once (the
// pages held where they are, the text over the pages, the download running,
// the report writer, the operation that hears core): it belongs to whoever
// took it and ends only once every holder has let go. One operation ending
// never ends another's hold: a report written while a download's runs wait
// for their file leaves them waiting. A holder is the object that takes it
// (a download, a report runner); it takes it with a `value` (what the busy
// layer says); taking it again changes its value and keeps its place, and
// letting go of a hold it does not have does nothing. While several hold it,
// `value` is that of the one that took it last.
//
//     VfHolders { id: navigationHolds }
//     navigationHolds.take(download)
//     navigationHolds.release(download)
//     readonly property bool navigationLocked: navigationHolds.held
QtObject {
    id: holders

    // The holds, the oldest first: {holder, value}.
    property var holds: []
    readonly property bool held: holds.length > 0
    // The value while none holds it.
    property var empty: undefined
    // The latest holder's value, `empty` while none holds it. A binding
    // reads this alone, not `held` beside it: the two change one after the
    // other.
    readonly property var value: holds.length > 0 ? holds[holds.length - 1].value : empty

    function indexOf(holder) {
        for (var i = 0; i < holds.length; ++i) {
            if (holds[i].holder === holder)
                return i
        }
        return -1
    }

    // True while `holder` holds it.
    function heldBy(holder) {
        return indexOf(holder) >= 0
    }

    // `holder` holds it, with `value`; one that holds it already keeps its
    // place among the others.
    function take(holder, value) {
        var changed = holds.slice()
        var at = indexOf(holder)
        if (at >= 0)
            changed[at] = { "holder": holder, "value": value }
        else
            changed.push({ "holder": holder, "value": value })
        holds = changed
    }

    // `holder` lets go; the others keep their holds.
    function release(holder) {
        var at = indexOf(holder)
        if (at < 0)
            return
        var changed = holds.slice()
        changed.splice(at, 1)
        holds = changed
    }
}
