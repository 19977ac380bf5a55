import QtQuick 2.15
import QtQuick.Layouts 1.15

import "VfChartHeights.js" as Heights

// Charts stacked in a tab, sharing its height, but each at least
// `chartMinimumHeight` tall: in a small window the tab scrolls rather than
// squeeze the plots past reading. Each chart fills its share
// (Layout.fillWidth and Layout.fillHeight).
VfScrollPane {
    id: pane

    // The charts turn compact where they are short (each has a heading): the
    // tab then scrolls only below the least height of a compact chart.
    property bool compactCharts: false
    property real chartMinimumHeight: compactCharts ? Heights.compact : Heights.full
    default property alias charts: column.data

    contentHeight: column.height

    ColumnLayout {
        id: column
        width: pane.availableWidth
        height: Math.max(pane.availableHeight, pane.chartMinimumHeight * children.length)
        spacing: 0
    }
}
