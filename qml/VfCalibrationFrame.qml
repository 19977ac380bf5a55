import QtQuick 2.15
import QtQuick.Layouts 1.15

// The instrument's calibration certificate: its text and date, sent to the
// instrument by submitCalib.
VfFrame {
    id: calibrationFrame

    property alias certificate: certificateText.inputText
    property alias date: certificateDate.value
    // Why core refused the certificate last sent before it reached the
    // instrument; empty when it did not.
    property string refusal: ""

    label: qsTr("Calibration")

    // Sends the certificate; opens the dialog that explains a failure, with
    // core's reason when it refused the certificate, and gives the
    // instrument's result code.
    function submitCalib() {
        var calib = {
            "certification": certificateText.inputText,
            "date": certificateDate.value.toISOString()
        }
        refusal = ""
        var result = core.sndCalibration(JSON.stringify(calib))
        if (result !== root.deviceSuccessful)
            dialogs.showFailure(result, dialogs.configErrorDialog, refusal)
        return result
    }

    Connections {
        target: core
        function onCalibrationError(message) { calibrationFrame.refusal = message }
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        VfInputText {
            id: certificateText
            objectName: "certificateText"
            Layout.fillWidth: true
            label: qsTr("Certificate")
            // What core writes and the instrument gives back (a certificate
            // is ISO 8859-1: one unit of the field a character), shown whole.
            maximumLength: core.textLimit
            wrapMode: TextInput.Wrap
        }
        VfInputDate {
            id: certificateDate
            objectName: "certificateDate"
            Layout.fillWidth: true
            label: qsTr("Date")
        }
    }
}
