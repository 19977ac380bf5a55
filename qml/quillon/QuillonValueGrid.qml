import QtQuick 2.15
import QtQuick.Layouts 1.15
import "../../qml"

// Values of the vibration results page in a grid: a title row ("", and the
// column titles) and one row per quantity. Each value cell is named
// `name` + its column's key, so that the pages' tests find it.
//
// Every cell comes from one repeater, in the grid's own order, and none is
// placed by row and column: a cell made piece by piece between frames is laid
// out before it knows its place, and would stand in the place of another.
GridLayout {
    id: grid

    // Column keys and titles, e.g. [{key: "X", title: "X"}, ...]; one column
    // with an empty key for a single value.
    property var columnsOf: [{ "key": "", "title": "" }]
    // [{name, title, values: [one text per column]}]
    property var rows: []

    readonly property bool titled: columnsOf.length > 1

    columns: columnsOf.length + 1
    // Title and three axes fit the tab of the smallest window.
    columnSpacing: 16
    rowSpacing: 6

    // Counts rather than the rows themselves: rows given anew in the same
    // shape (another run) change the cells' texts, not the cells.
    Repeater {
        model: (grid.rows.length + (grid.titled ? 1 : 0)) * grid.columns
        delegate: VfText {
            // -1 for the title row.
            readonly property int rowIndex: Math.floor(index / grid.columns) - (grid.titled ? 1 : 0)
            // -1 for the column of row titles.
            readonly property int columnIndex: index % grid.columns - 1
            readonly property var row: rowIndex >= 0 ? grid.rows[rowIndex] : undefined
            readonly property bool isValue: rowIndex >= 0 && columnIndex >= 0

            objectName: isValue && row ? row.name + grid.columnsOf[columnIndex].key : ""
            Layout.alignment: columnIndex >= 0 ? Qt.AlignHCenter : Qt.AlignLeft
            Layout.minimumWidth: isValue ? 64 : 0
            horizontalAlignment: isValue ? Text.AlignHCenter : Text.AlignLeft
            text: {
                if (rowIndex < 0)
                    return columnIndex >= 0 ? grid.columnsOf[columnIndex].title : ""
                if (columnIndex < 0)
                    return row ? row.title : ""
                return row && row.values[columnIndex] !== undefined ? row.values[columnIndex] : "---"
            }
            font.bold: !isValue
            font.pixelSize: 14
        }
    }
}
