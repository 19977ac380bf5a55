import QtQuick 2.15
import QtQuick.Layouts 1.15

// The instrument's calibration certificate in a configuration window: its
// number and date, or "---", below its caption. A long certificate wraps
// across the width it is given, all of it shown.
ColumnLayout {
    property alias text: certificate.text

    spacing: 4

    VfText {
        text: qsTr("Calibration certificate") + ":"
        font.pixelSize: 14
        font.bold: true
    }
    VfText {
        id: certificate
        objectName: "calibrationInfo"
        // As wide as the line, whatever the text's own width.
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        // A certificate of one long word breaks inside it rather than
        // running out of the window.
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "---"
        font.pixelSize: 14
    }
}
