import QtQuick 2.15
import QtQuick.Dialogs 1.3

// A message box that shows what it says now. In the application the box on
// screen is the platform's (a widget message box), which takes its texts
// when it is shown: a text set while it is open would change the dialog but
// not what the user reads. The box is shown again with the new text.
MessageDialog {
    id: message

    function showAgain() {
        if (!visible)
            return
        close()
        open()
    }

    onTextChanged: showAgain()
    onInformativeTextChanged: showAgain()
}
