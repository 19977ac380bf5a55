import QtCharts 2.15

// The category axis of a bar chart. Its title shows from the first
// categories on: a title drawn while the chart still had none stays behind
// as a clipped copy at the chart's top-left corner.
BarCategoryAxis {
    titleVisible: count > 0
}
