import QtQuick 2.15

// One page of the shell's table (Root's modelPages): the page is made when
// its state is entered and destroyed once it is left, so that what it showed
// (a run's charts, its table, its windows and dialogs) goes with it. It is
// kept while it says it is `busy` (a download of its own still running or
// saving, or its runs waiting for their file; a report of its own being
// written): a page is busy while it holds any of the shell's shared state
// (Root's VfHolders), so that no hold outlives its holder. It is kept too,
// with `keepWith`, while that other state shows (the evaluation of the run
// it shows). The pages that are to show a run being read are made meanwhile
// (Root's comingStates); one made so, with `readyWith`, waits beside that
// state until it is first shown (the evaluation of a run beside its
// components), and is let go of once it has been shown and left. It is
// destroyed only when core is not talking to the instrument: a function of
// the page may be waiting for core then, and must find its page when core
// returns.
Loader {
    id: loader

    property string pageState: ""
    property string pageName: ""
    property string keepWith: ""
    property string readyWith: ""
    readonly property bool current: root.state === pageState
    // Whether the page made now has been shown.
    property bool wasShown: false

    function wanted() {
        return current || (keepWith !== "" && root.state === keepWith)
                || root.comingStates.indexOf(pageState) >= 0
                || (item !== null && item.busy === true)
                || (item !== null && !wasShown && readyWith !== "" && root.state === readyWith)
    }

    // The page, finished now if it was still being made.
    function made() {
        if (status === Loader.Loading)
            asynchronous = false
        return item
    }

    // Made at once, so that whoever entered the state finds the page;
    // destroyed a moment later. A page made ahead of its state is made a
    // piece between frames, so that the window keeps drawing while a run is
    // read: making a page of results takes a tenth of a second or more. It
    // is finished at once when its state is entered or the page is asked
    // for (made()).
    function update() {
        if (wanted()) {
            release.stop()
            if (!active || current)
                asynchronous = !current
            active = true
        } else if (active) {
            // A page still being made is finished before it goes: dropped
            // half made, its controls' bindings reach for parts already gone.
            made()
            release.interval = 0
            release.restart()
        }
    }

    active: false
    visible: current
    onLoaded: item.objectName = pageName
    onCurrentChanged: wasShown = wasShown || current
    onActiveChanged: wasShown = active && current

    Connections {
        target: root
        function onStateChanged() { loader.update() }
        function onComingStatesChanged() { loader.update() }
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onBusyChanged() { loader.update() }
        function onDownloadError() { root.dialogs.downloadFailDialog.open() }
        function onShowResults() { root.showState(loader.pageState) }
        function onShowTimeExp() { root.showState(loader.pageState) }
    }

    Timer {
        id: release
        interval: 0
        onTriggered: {
            if (loader.wanted())
                return
            if (core.isTalking()) {
                interval = 100
                restart()
                return
            }
            loader.active = false
        }
    }
}
