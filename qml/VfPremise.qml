import QtQuick 2.15

// Keeps a question or message true while it is open. What a dialog says
// rests on a premise (a download it offers to stop is running, a file it
// would replace is there); once the premise ends, the dialog closes, or says
// what is now so, rather than wait for an answer that no longer means what
// it says. The asker binds `holds` to the state the dialog speaks of; a
// premise that no property tells (the files on a disk) is looked at again by
// `recheck` while the dialog is open, a function that gives what the
// dialog's informativeText is to say now (the files there now), or "" once
// the premise no longer holds. The dialog (VfMessageDialog) shows a changed
// text at once. `ended` tells the asker that the dialog was closed for it,
// unanswered.
Item {
    id: premise

    property QtObject dialog: null
    property bool holds: true
    property var recheck: null

    signal ended()

    function end() {
        if (!dialog || !dialog.visible)
            return
        dialog.close()
        ended()
    }

    onHoldsChanged: {
        if (!holds)
            end()
    }

    Timer {
        interval: 500
        repeat: true
        running: premise.recheck !== null && premise.dialog !== null && premise.dialog.visible
        onTriggered: {
            var now = premise.recheck()
            if (now === "")
                premise.end()
            else
                premise.dialog.informativeText = now
        }
    }
}
