import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4 as Controls1
import QtQuick.Controls.Private 1.0 as ControlsPrivate

// A table with the application's header look: rich-text titles over
// plain-text cells.
Controls1.TableView {
    id: table

    // A header of two lines sets each column's unit (" [...]") below its
    // title, so that narrow columns do not break inside the unit.
    property real headerHeight: 30
    readonly property bool unitsBelowTitles: headerHeight >= 40
    // Rows the page flags (a value beyond its limits) are drawn red; their
    // text is black, 5.3:1 against the red where the usual dark gray reads at
    // 4.1:1 only.
    property var flaggedRow: function (row) { return false }
    // Whether the page flags any row of its model: while it flags none, the
    // cells ask flaggedRow nothing.
    property bool anyRowFlagged: false
    readonly property color flaggedRowColor: "red"
    readonly property color flaggedTextColor: "black"
    // Wide enough for a run's longest time, the day included
    // ("31/12 23:59:59"), on one line of a cell.
    readonly property real timeColumnWidth: Math.ceil(widestTime.advanceWidth) + 16
    property TextMetrics widestTime: TextMetrics {
        font.family: fontSans.name
        font.pixelSize: 13
        text: "00/00 00:00:00"
    }

    // The rows of a page's run (a page's own tables set `model`): the table
    // takes them a frame after it shows, so that the frame that shows a page
    // does not lay out its rows as well, and lets go of them while hidden, so
    // that a hidden page lays out no rows while another page shows a run.
    property QtObject rows: null
    property bool shownOnce: false

    function awaitFirstFrame() {
        var window = table.Window.window
        // A window that draws nothing sends no frame.
        shownOnce = visible && !(window && window.visible)
    }

    model: shownOnce ? rows : null
    onVisibleChanged: awaitFirstFrame()
    Component.onCompleted: awaitFirstFrame()

    Connections {
        target: table.visible && !table.shownOnce ? table.Window.window : null
        function onFrameSwapped() { table.shownOnce = true }
    }

    // Columns a page lays out for its run (setColumns): those still to be
    // taken out, then those still to be put in ({role, title, width} each).
    property int columnsToTake: 0
    property var columnsToPut: []
    property int columnsPut: 0
    // Columns taken out or put in at each turn of the event loop. A column's
    // header and cells take a few milliseconds to make or free, so a run of
    // thousands would hold the window for seconds if all went at once.
    readonly property int columnStep: 16

    // Replaces the table's columns by one per entry of `columns` ({role,
    // title, width}): the first columnStep at once, the others over the
    // following turns of the event loop. Columns go in and out of the stock
    // table by the batch: one at a time, each re-laid every column already
    // there, minutes for a thousand.
    function setColumns(columns) {
        columnsToTake = columnCount
        columnsToPut = columns.slice()
        columnsPut = 0
        stepColumns()
    }

    function stepColumns() {
        // The stock table's own model of its columns, which its header shows.
        var header = __listView.headerItem
        var model = header ? header.headerRepeater.model : null
        if (!model)
            return
        var taken = Math.min(columnStep, columnsToTake)
        if (taken > 0) {
            var going = []
            for (var i = model.count - taken; i < model.count; ++i)
                going.push(model.get(i).columnItem)
            model.remove(model.count - taken, taken)
            for (var j = 0; j < going.length; ++j)
                going[j].destroy()
            columnsToTake -= taken
        }
        var entries = []
        for (var k = taken; k < columnStep && columnsPut < columnsToPut.length; ++k) {
            var column = columnType.createObject(table, columnsToPut[columnsPut++])
            column.__view = table
            entries.push({ "columnItem": column })
        }
        if (entries.length)
            model.insert(model.count, entries)
        if (columnsToTake > 0 || columnsPut < columnsToPut.length)
            nextColumns.restart()
    }

    Timer {
        id: nextColumns
        interval: 0
        onTriggered: table.stepColumns()
    }

    Component {
        id: columnType
        VfTableViewColumn {}
    }

    highlightOnFocus: false

    headerDelegate: Rectangle {
        height: table.headerHeight
        // A title longer than its column stays in its own cell.
        clip: true
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#dadada" }
            GradientStop { position: 1.0; color: "#f9f9f9" }
        }
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: "#a2a2a2"
        }
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: "#c8c8c8"
        }
        Column {
            id: caption
            // The title, and the unit when it goes on a line of its own.
            readonly property var parts: {
                var whole = String(styleData.value)
                var unitAt = table.unitsBelowTitles ? whole.indexOf(" [") : -1
                return unitAt < 0 ? [whole, ""] : [whole.slice(0, unitAt), whole.slice(unitAt + 1)]
            }
            anchors.centerIn: parent
            width: parent.width - 4
            // Room between a title's subscript and its unit's superscript.
            spacing: 5

            Repeater {
                model: caption.parts[1] === "" ? 1 : 2
                Text {
                    width: caption.width
                    text: caption.parts[index]
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: fontSans.name
                    font.bold: true
                    font.pixelSize: 13
                }
            }
        }
    }

    // Each cell is one Text that reads its value straight from its row: the
    // stock cell (a Loader, its styleData and the item it loads, with a score
    // of bindings) made the visible rows most of the objects a page builds
    // when it opens with a run. A column with a delegate of its own still has
    // its cells drawn by it, with the stock styleData; the table's
    // itemDelegate is not read.
    __itemDelegateLoader: Text {
        id: cell

        // Set by the row that makes the cell, as on the stock one.
        property Item __rowItem: null
        property Controls1.TableViewColumn __column: null
        readonly property int __index: index

        readonly property int row: __rowItem ? __rowItem.rowIndex : -1
        readonly property var value: {
            if (!__rowItem || !__column || ownDelegate)
                return undefined
            var model = __rowItem.itemModel
            var modelData = __rowItem.itemModelData
            var role = __column.role
            return model && model.hasOwnProperty(role) ? model[role]
                 : modelData && modelData.hasOwnProperty(role) ? modelData[role]
                 : modelData != undefined ? modelData : ""
        }
        readonly property Component ownDelegate: __column ? __column.delegate : null
        // The stock cell that draws a column's own delegate, while it has one.
        property Item ownCell: null
        // What the header's resizing to the contents reads; a plain cell
        // offers nothing, as the stock item delegate did.
        readonly property Item item: ownCell ? ownCell.item : null

        width: __column ? __column.width : 0
        height: parent ? parent.height : 0
        visible: __column ? __column.visible : false

        padding: 2
        // A cell whose model is going with its page reads no value.
        text: value !== undefined && value !== null ? "" + value : ""
        // Samples' values are plain text, laid out several times faster
        // than rich text (and a "<" in them stays a "<").
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: fontSans.name
        font.pixelSize: 13
        // A page with no flagged row costs its cells no call.
        color: table.anyRowFlagged && table.flaggedRow(row) ? table.flaggedTextColor
             : __rowItem && __rowItem.itemSelected ? "white" : "#202020"

        onOwnDelegateChanged: {
            if (ownCell)
                ownCell.destroy()
            ownCell = ownDelegate ? ownCellType.createObject(cell, {
                "__index": __index,
                "__rowItem": Qt.binding(function () { return cell.__rowItem }),
                "__column": __column,
                // Made for a row already in place: no change of row to wait for.
                "isValid": true
            }) : null
        }
    }

    Component {
        id: ownCellType
        ControlsPrivate.TableViewItemDelegateLoader {
            __style: table.__style
            __mouseArea: table.__mouseArea
        }
    }
}
