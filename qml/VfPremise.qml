import QtQuick 2.15

// Keeps a question or message true while it is open. What a dialog says
// rests on a premise (a download it offers to stop is running, a file it
// would replace is there); once the premise ends, the dialog closes, or says
// what is now so, rather than wait for an answer that no longer means what
// it says. The asker binds `holds` to the state the dialog speaks of; a
// premise that no property tells (the files on a disk) is looked at again by
// `recheck` while the dialog is open, a function that gives whether the
// premise still holds and may set the dialog's text to what is now so.
// `ended` tells the asker that the dialog was closed for it, unanswered.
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
            if (!premise.recheck())
                premise.end()
        }
    }
}
