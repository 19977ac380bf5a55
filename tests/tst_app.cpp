// The real scene with a real Core against simulated instruments: the home
// page's flows driven as a user would, by the objects' names.
#include "AppScene.h"
#include "Core.h"
#include "DataFileEnvelope.h"
#include "Device.h"
#include "Experiment.h"
#include "FittingMessages.h"
#include "ModelDataFile.h"
#include "ModelRegistry.h"
#include "SceneSteps.h"
#include "SimulatedInstrument.h"
#include "TestWait.h"
#include "VfFile.h"

#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A model that exists only here; the scene shows it on the pages of the
// dosimeter family.
const char *const AppTestProduct = "APPTEST";
const char *const AppTestExtension = ".apt";

class AppTestFile : public VfFile
{
public:
    explicit AppTestFile(const QString &fileName)
        : VfFile(fileName, AppTestProduct)
    {
    }

protected:
    Experiment *parseRun(const QJsonObject &run) override
    {
        auto *experiment = new Experiment;
        experiment->setDeviceName(AppTestProduct);
        experiment->setIndex(run.value("index").toInt());
        return experiment;
    }
};

void registerAppTestModel()
{
    ModelEntry entry;
    entry.productName = AppTestProduct;
    entry.extension = AppTestExtension;
    entry.makeDevice = [](Device *probed) {
        auto *device = new Device;
        device->adoptProbedDevice(probed);
        return device;
    };
    entry.makeDeviceByName = [] {
        auto *device = new Device;
        device->setProductName(AppTestProduct);
        return device;
    };
    entry.makeExperiment = [] { return new Experiment; };
    entry.makeFile = [](const QString &fileName) { return new AppTestFile(fileName); };
    ModelRegistry::instance().add(entry);
}

QByteArray dataFileContent()
{
    Device device;
    device.setProductName(AppTestProduct);
    device.setManufactoryName("valtrix");
    device.setSn("1000");
    device.setFw("2.1");
    const QList<QJsonObject> runs{QJsonObject{{"index", 0}}};
    return DataFileEnvelope::encode(DataFileEnvelope::document("1", device.toJson(), runs));
}

} // namespace

class TstApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startsOnHomePage();
    void findListsBothInstruments();
    void selectingOpensTheModelPage();
    void unsupportedProductIsReported();
    void disconnectedInstrumentIsReported();
    void refusedClockOrRunListIsReported_data();
    void refusedClockOrRunListIsReported();
    void openFileLeavesHome();
    void tamperedFileIsRefused();
    void fileTooLargeIsToldWhy_data();
    void fileTooLargeIsToldWhy();
    void runOfAnotherModelIsRefused_data();
    void runOfAnotherModelIsRefused();
    void messageBoxesShowTheirTextsWhole_data();
    void messageBoxesShowTheirTextsWhole();
    void messageShownAgainFitsItsNewText_data();
    void messageShownAgainFitsItsNewText();
    void boxShownAgainFitsItsNewText_data();
    void boxShownAgainFitsItsNewText();
    void copiedMessageTextIsAsGiven_data();
    void copiedMessageTextIsAsGiven();

private:
    QObject *named(const char *objectName, QObject *from = nullptr) const;
    QQuickItem *item(const char *objectName) const;
    QObject *homeDialog(const char *dialogName) const;
    QQuickItem *listRow(int row) const;
    void click(QQuickItem *target);
    void findDevices();
    QVariant call(const char *objectName, const char *method, const QVariant &argument = {});

    std::unique_ptr<SimulatedInstrument> m_supported;
    std::unique_ptr<SimulatedInstrument> m_unsupported;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<Core> m_core;
    QQuickWindow *m_window = nullptr;
    QStringList m_warnings;
    QTemporaryDir m_dir;
};

static QStringList *g_messages = nullptr;
static QtMessageHandler g_previousHandler = nullptr;

static void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Every warning of the scene is a fault; the offscreen plugin's notes on
    // what it cannot do with windows (size hints of the widget dialogs, a
    // menu's grab of the keyboard) are not.
    if (g_messages && type != QtDebugMsg && type != QtInfoMsg &&
        !text.startsWith("This plugin does not support"))
        g_messages->append(text);
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

void TstApp::initTestCase()
{
    registerAppTestModel();
    QVERIFY(m_dir.isValid());
    g_messages = &m_warnings;
    g_previousHandler = qInstallMessageHandler(collectMessages);
}

void TstApp::init()
{
    m_supported.reset(new SimulatedInstrument);
    m_supported->setIdentity("valtrix", AppTestProduct, "1000", "2.1");
    m_unsupported.reset(new SimulatedInstrument);
    m_unsupported->setIdentity("valtrix", "NOMODEL", "2000", "3.0");
    qputenv("VALTRIX_EXTRA_PORTS",
            (m_supported->portPath() + ":" + m_unsupported->portPath()).toLocal8Bit());

    m_warnings.clear();
    m_core.reset(new Core);
    m_engine.reset(new QQmlApplicationEngine);
    m_window = openAppScene(*m_engine, m_core.get());
    QVERIFY(m_window);

    // The test model shows on the dosimeter's pages.
    QObject *root = named("root");
    QVariantMap families = root->property("familyStates").toMap();
    families.insert(AppTestProduct,
                    QVariantMap{{"device", "Dravo2State"}, {"results", "DravoResultsState"}});
    root->setProperty("familyStates", families);
}

void TstApp::cleanup()
{
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
    closeAppScene(m_engine.release());
    m_core.reset();
    m_supported.reset();
    m_unsupported.reset();
    qunsetenv("VALTRIX_EXTRA_PORTS");
}

void TstApp::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
    g_messages = nullptr;
}

QObject *TstApp::named(const char *objectName, QObject *from) const
{
    // A page is an item of its loader, not an object child of the scene.
    QObject *found = findNamed(from ? from : m_window, QString::fromLatin1(objectName));
    if (!found)
        qWarning("no object named %s", objectName);
    return found;
}

QQuickItem *TstApp::item(const char *objectName) const
{
    return qobject_cast<QQuickItem *>(named(objectName));
}

QObject *TstApp::homeDialog(const char *dialogName) const
{
    return named(dialogName, named("homeDialogs"));
}

QQuickItem *TstApp::listRow(int row) const
{
    QQuickItem *result = nullptr;
    QMetaObject::invokeMethod(named("listview"), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, result),
                              Q_ARG(int, row));
    return result;
}

void TstApp::click(QQuickItem *target)
{
    QVERIFY(target);
    QVERIFY(target->isVisible());
    const QPoint centre =
        target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
}

void TstApp::findDevices()
{
    QStringList progressTexts;
    QObject *warningText = named("warningText");
    QObject watcher; // goes with this function, also when a check returns early
    connect(m_core.get(), &Core::findingDevices, &watcher,
            [&] { progressTexts.append(warningText->property("text").toString()); });
    click(item("findBtn"));
    WAIT_COMPARE(named("listview")->property("count").toInt(), 2);
    disconnect(m_core.get(), &Core::findingDevices, &watcher, nullptr);
    QVERIFY(progressTexts.size() >= 2);
    QCOMPARE(progressTexts.last(), QString("Looking for instruments [100 %]"));
    QCOMPARE(warningText->property("text").toString(), QString());
}

QVariant TstApp::call(const char *objectName, const char *method, const QVariant &argument)
{
    QVariant result;
    QMetaObject::invokeMethod(named(objectName), method, Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, argument));
    return result;
}

void TstApp::startsOnHomePage()
{
    QCOMPARE(m_window->title(), QString("Valtrix Suite"));
    QVERIFY(item("pageHome")->isVisible());
    QCOMPARE(named("root")->property("state").toString(), QString());
    QVERIFY(!item("backButton")->isVisible());
    QCOMPARE(named("listview")->property("count").toInt(), 0);
}

void TstApp::findListsBothInstruments()
{
    findDevices();
    QCOMPARE(listRow(0)->property("productName").toString(), QString(AppTestProduct));
    QCOMPARE(listRow(0)->property("serialNumber").toString(), QString("1000"));
    QCOMPARE(listRow(1)->property("productName").toString(), QString("NOMODEL"));
    QCOMPARE(listRow(1)->property("fwVersion").toString(), QString("3.0"));

    // The home page as the user sees it; offscreen only the screen grab
    // gives the picture.
    QTest::qWait(300);
    const QImage shot = m_window->screen()->grabWindow(m_window->winId()).toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir::current().filePath("home-page.png")));
}

void TstApp::selectingOpensTheModelPage()
{
    findDevices();
    m_supported->clearCommands();
    click(listRow(0));
    WAIT_COMPARE(named("root")->property("state").toString(), QString("Dravo2State"));
    QVERIFY(item("pageDravo2")->isVisible());
    QVERIFY(!item("pageHome")->isVisible());
    QVERIFY(!m_supported->commandsStartingWith("AT+CCLK=").isEmpty());
    QVERIFY(!m_supported->commandsStartingWith("AT+VFXPLST").isEmpty());
    const QList<QByteArray> commands = m_supported->commands();
    QVERIFY(commands.indexOf(m_supported->commandsStartingWith("AT+CCLK=").first()) <
            commands.indexOf("AT+VFXPLST"));

    click(item("backButton"));
    QCOMPARE(named("root")->property("state").toString(), QString());
    QVERIFY(item("pageHome")->isVisible());
}

void TstApp::unsupportedProductIsReported()
{
    findDevices();
    click(listRow(1));
    WAIT_VERIFY(
        named("unsupportedDeviceDialog", named("rootDialogs"))->property("visible").toBool());
    QCOMPARE(named("root")->property("state").toString(), QString());
}

void TstApp::disconnectedInstrumentIsReported()
{
    findDevices();
    m_supported->dropLink();
    QTest::qWait(100);
    click(listRow(0));
    WAIT_VERIFY(homeDialog("devDisconnectedDialog")->property("visible").toBool());
    QCOMPARE(named("root")->property("state").toString(), QString());
}

void TstApp::refusedClockOrRunListIsReported_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("state");
    const int busy = int(SimulatedInstrument::Fault::Busy);
    const int error = int(SimulatedInstrument::Fault::Error);
    QTest::newRow("clock busy") << QByteArray("AT+CCLK=") << busy << "deviceBusyDialog"
                                << "";
    QTest::newRow("run list busy") << QByteArray("AT+VFXPLST") << busy << "deviceBusyDialog"
                                   << "";
    // The page still opens: its configuration window can erase the memory.
    QTest::newRow("run list refused") << QByteArray("AT+VFXPLST") << error << "rcvExpListDialog"
                                      << "Dravo2State";
}

void TstApp::refusedClockOrRunListIsReported()
{
    QFETCH(QByteArray, command);
    QFETCH(int, fault);
    QFETCH(QString, dialog);
    QFETCH(QString, state);
    findDevices();
    m_supported->scriptFault(command, SimulatedInstrument::Fault(fault));
    click(listRow(0));
    WAIT_VERIFY(homeDialog(qPrintable(dialog))->property("visible").toBool());
    QCOMPARE(named("root")->property("state").toString(), state);
}

void TstApp::openFileLeavesHome()
{
    const QString path = m_dir.filePath(QString("run") + AppTestExtension);
    QVERIFY(VfFile::write(path, dataFileContent()) == 0);
    QSignalSpy finished(m_core.get(), &Core::fileReadFinished);
    call("pageHome", "openFile", QUrl::fromLocalFile(path).toString());
    // The file is read in the background.
    WAIT_COMPARE(finished.count(), 1);
    QCOMPARE(named("root")->property("state").toString(), QString("DravoResultsState"));
    QVERIFY(!homeDialog("invalidFileDialog")->property("visible").toBool());
}

void TstApp::tamperedFileIsRefused()
{
    QByteArray content = dataFileContent();
    content[10] = content[10] == 'A' ? 'B' : 'A';
    const QString path = m_dir.filePath(QString("tampered") + AppTestExtension);
    QVERIFY(VfFile::write(path, content) == 0);
    call("pageHome", "openFile", QUrl::fromLocalFile(path).toString());
    WAIT_VERIFY(homeDialog("invalidFileDialog")->property("visible").toBool());
    QCOMPARE(named("root")->property("state").toString(), QString());
    QCOMPARE(named("warningText")->property("text").toString(), QString());
}

void TstApp::fileTooLargeIsToldWhy_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("told");
    QTest::newRow("runs past twenty times its data")
        << "runs"
        << "more than twenty times the size of its data";
    QTest::newRow("larger than any data file") << "size"
                                               << "larger than 1024 MB";
}

// A file refused for the memory it would take says so, and why; a damaged
// file opened after it is told as such again.
void TstApp::fileTooLargeIsToldWhy()
{
    QFETCH(QString, shape);
    QFETCH(QString, told);
    const QString path = m_dir.filePath("large.drv");
    if (shape == "runs") {
        QCOMPARE(VfFile::write(path, namedRunsDataFile("DRAVO 2", 100000)), 0);
    } else {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(VfFile::MaxSize + 1));
    }
    QObject *dialog = homeDialog("invalidFileDialog");
    call("pageHome", "openFile", QUrl::fromLocalFile(path).toString());
    WAIT_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("text").toString(), QString("The file can not be opened"));
    QVERIFY2(dialog->property("informativeText").toString().contains(told),
             qPrintable(dialog->property("informativeText").toString()));
    QCOMPARE(named("root")->property("state").toString(), QString());
    QVERIFY(!m_core->currentExperiment());
    QMetaObject::invokeMethod(dialog, "close");
    WAIT_VERIFY(!dialog->property("visible").toBool());

    QByteArray content = dataFileContent();
    content[10] = content[10] == 'A' ? 'B' : 'A';
    const QString tampered = m_dir.filePath(QString("tampered") + AppTestExtension);
    QVERIFY(VfFile::write(tampered, content) == 0);
    call("pageHome", "openFile", QUrl::fromLocalFile(tampered).toString());
    WAIT_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialog->property("text").toString(), QString("The file is invalid"));
    QCOMPARE(dialog->property("informativeText").toString(),
             QString("Maybe it was edited by another software"));
}

void TstApp::runOfAnotherModelIsRefused_data()
{
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QJsonValue>("runDeviceName");
    // The results page that shows the run; none where the file is refused.
    QTest::addColumn<QString>("page");
    QTest::newRow("its own model") << "TOLVAR 4"
                                   << ".tl4" << QJsonValue("TOLVAR 4") << "pageTolvar4Results";
    QTest::newRow("the other model of its family")
        << "TOLVAR 4"
        << ".tl4" << QJsonValue("TOLVAR 3 PLUS") << QString();
    QTest::newRow("256 characters") << "TOLVAR 4"
                                    << ".tl4" << QJsonValue(QString(256, 'X')) << QString();
    QTest::newRow("a model of another family") << "QUILLON"
                                               << ".qln" << QJsonValue("RUMO") << QString();
    QTest::newRow("missing") << "DRAVO 2"
                             << ".drv" << QJsonValue(QJsonValue::Undefined) << QString();
}

// A file whose run names another model than the file's, or none, is told
// to be invalid, and the home page stays: no page opens that shows no run.
void TstApp::runOfAnotherModelIsRefused()
{
    QFETCH(QString, productName);
    QFETCH(QString, extension);
    QFETCH(QJsonValue, runDeviceName);
    QFETCH(QString, page);
    const QString path = m_dir.filePath("named" + extension);
    QCOMPARE(VfFile::write(path, modelDataFile(productName, runDeviceName)), 0);
    QSignalSpy finished(m_core.get(), &Core::fileReadFinished);
    call("pageHome", "openFile", QUrl::fromLocalFile(path).toString());
    WAIT_COMPARE(finished.count(), 1);
    if (page.isEmpty()) {
        WAIT_VERIFY(homeDialog("invalidFileDialog")->property("visible").toBool());
        QCOMPARE(named("root")->property("state").toString(), QString());
        return;
    }
    QObject *results = named(qPrintable(page));
    WAIT_VERIFY(results && qobject_cast<QQuickItem *>(results)->isVisible());
    WAIT_COMPARE(results->property("shownRun").toInt(),
                 m_core->samples()->property("runId").toInt());
    QVERIFY(!homeDialog("invalidFileDialog")->property("visible").toBool());
}

namespace {

// A path as long as a path may be (4096 characters), of names as long as a
// name may be, `fill` repeated.
QString longestPath(QChar fill)
{
    QString path;
    while (path.size() < 4096)
        path += '/' + QString(255, fill);
    path.truncate(4096 - 4);
    return path + ".pdf";
}

// `count` runs as the download's faulty-data warning names them, each named
// `name` numbered.
QString faultyRuns(int count, const QString &name)
{
    QStringList runs;
    for (int run = 1; run <= count; ++run)
        runs.append(QString("%1: %2 — 29 of 30 records arrived.").arg(run).arg(name));
    return runs.join('\n');
}

// The message box on screen; null when there is none.
QMessageBox *shownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Scrolls each scroll area of `box` to its end and checks that the whole
// text in it was within reach, its last line shown.
void checkScrollsToTheEnd(const QMessageBox *box)
{
    for (QScrollArea *area : box->findChildren<QScrollArea *>()) {
        QVERIFY(area->widget());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QWidget *view = area->viewport();
        const QRect text(area->widget()->mapTo(view, QPoint()), area->widget()->size());
        QVERIFY2(text.top() < 0, "the text is taller than its view");
        QCOMPARE(text.bottom(), view->rect().bottom());
    }
}

// Checks that `box` shows its texts in `scrolled` scroll areas. The rows
// make their texts taller than a small screen, the test platform's 800x600;
// on a larger screen (the screenshot walk's) a box may show them whole.
void checkScrolled(const QMessageBox *box, int scrolled)
{
    if (box->screen()->availableGeometry().height() <= 600)
        QCOMPARE(box->findChildren<QScrollArea *>().size(), scrolled);
}

// `box`, shown again, shows its texts whole: in `scrolled` scroll areas
// that reach their ends, or, with none, each text straight in the box.
void checkShownAgain(const QMessageBox *box, int scrolled)
{
    WAIT_COMPARE(cutMessageBoxes(), QStringList());
    STEP(checkScrolled(box, scrolled));
    STEP(checkScrollsToTheEnd(box));
    if (!box->findChildren<QScrollArea *>().isEmpty())
        return;
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (label->isVisible())
            QCOMPARE(label->parentWidget(), box);
    }
}

// Whether `label` shows `given`, every character of it, with no more than
// zero-width spaces put into it.
bool showsWithBreaks(const QLabel *label, const QString &given)
{
    if (!label)
        return false;
    int kept = 0;
    for (const QChar character : label->text()) {
        if (kept < given.size() && character == given.at(kept))
            ++kept;
        else if (character != QChar(0x200B))
            return false;
    }
    return kept == given.size();
}

// Opens the context menu of `label` and chooses its action named `action`
// ("edit-copy", "select-all"; the names Qt gives them, whatever the language).
void chooseFromMenu(QLabel *label, const QString &action)
{
    const QPoint at(1, 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction *chosen = nullptr;
    for (QAction *candidate : menu->actions()) {
        if (candidate->objectName() == action)
            chosen = candidate;
    }
    QVERIFY2(chosen && chosen->isEnabled(), qPrintable(action));
    chosen->trigger();
    menu->close();
}

// Drags the mouse over `label` from its first character to `end`.
void dragOver(QLabel *label, const QPoint &end)
{
    QTest::mousePress(label, Qt::LeftButton, {}, label->contentsRect().topLeft() + QPoint(1, 3));
    // QTest moves the mouse over a widget with no button held.
    QMouseEvent move(QEvent::MouseMove, end, label->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, {}, end);
}

} // namespace

void TstApp::messageBoxesShowTheirTextsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<int>("scrolled");
    const QString word = QString(256, QChar('W'));
    QStringList lines;
    for (int line = 1; line <= 40; ++line)
        lines.append(QString("Line %1").arg(line));
    QTest::newRow("short texts") << "The file couldn't be saved"
                                 << "The folder does not exist." << false << 0;
    QTest::newRow("a word of 256 characters named")
        << "The instrument sent faulty data."
        << "2: " + word + " — 29 of 30 records arrived." << true << 0;
    QTest::newRow("a word of 256 characters said") << word << QString() << true << 0;
    QTest::newRow("a long path") << "Replace file?"
                                 << "/home/user/" + QString(40, QChar('m')) + "/" + word + ".tl4"
                                 << true << 0;
    QTest::newRow("a name that looks like markup") << "<b>RUN 1</b>"
                                                   << "<i>" + word + "</i>" << true << 0;
    // Taller than the screen: the tall text scrolls, the buttons stay on it.
    QTest::newRow("six names of 256 characters")
        << "The instrument sent faulty data. The runs are kept as follows:" << faultyRuns(6, word)
        << true << 1;
    QTest::newRow("forty faulty runs")
        << "The instrument sent faulty data. The runs are kept as follows:" << faultyRuns(40, "RUN")
        << false << 1;
    QTest::newRow("a path of 4096 characters") << "Replace file?" << longestPath('p') << true << 1;
    QTest::newRow("forty lines said") << lines.join('\n') << QString() << false << 1;
    QTest::newRow("both texts tall") << lines.join('\n') << longestPath('p') << true << 2;
}

// Whatever a box says shows whole inside its screen, each character as it
// is, a word with no room on a line broken where it must be; a text that
// fits is left as it is. A box its texts would make taller than the screen
// shows the tall text in a scroll area that reaches its end, and its
// buttons on the screen.
void TstApp::messageBoxesShowTheirTextsWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, informative);
    QFETCH(bool, broken);
    QFETCH(int, scrolled);
    QMessageBox box(QMessageBox::Warning, "Warning", text, QMessageBox::Ok);
    box.setInformativeText(informative);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::limitMs));
    WAIT_COMPARE(cutMessageBoxes(), QStringList());
    QCOMPARE(FittingMessages::unbroken(box.text()), text);
    QCOMPARE(FittingMessages::unbroken(box.informativeText()), informative);
    QCOMPARE(box.text() != text || box.informativeText() != informative, broken);
    for (const QLabel *label : box.findChildren<QLabel *>())
        QVERIFY(label->textFormat() == Qt::PlainText || label->text().isEmpty());
    STEP(checkScrolled(&box, scrolled));
    STEP(checkScrollsToTheEnd(&box));
}

void TstApp::messageShownAgainFitsItsNewText_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("scrolled");
    const QString tall = longestPath('p') + '\n' + longestPath('q');
    const QString shortText = "/home/user/report.pdf\n/home/user/report.csv";
    QTest::newRow("too tall, then short") << tall << shortText << 0;
    QTest::newRow("short, then too tall") << shortText << tall << 1;
    QTest::newRow("too tall, then another too tall")
        << tall << longestPath('r') + '\n' + longestPath('s') << 1;
}

// A question whose text changes while it is open is shown again: it scrolls
// its text when it must, and otherwise shows as any box, with nothing left
// of the scroll area it had.
void TstApp::messageShownAgainFitsItsNewText()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(int, scrolled);
    QObject *dialog = homeDialog("replaceFilesDialog");
    dialog->setProperty("informativeText", first);
    QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
    WAIT_COMPARE(shownInformativeTexts(), QStringList({first}));
    WAIT_COMPARE(cutMessageBoxes(), QStringList());
    dialog->setProperty("informativeText", then);
    WAIT_COMPARE(shownInformativeTexts(), QStringList({then}));
    QMessageBox *box = shownBox();
    QVERIFY(box);
    STEP(checkShownAgain(box, scrolled));
    STEP(answerMessageBox(QMessageBox::No));
    WAIT_VERIFY(!dialog->property("visible").toBool());
}

void TstApp::boxShownAgainFitsItsNewText_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("scrolled");
    QStringList lines;
    for (int line = 1; line <= 40; ++line)
        lines.append(QString("Line %1").arg(line));
    const QString tall = lines.join('\n');
    QTest::newRow("too tall, then short") << tall << "Line 1" << 0;
    QTest::newRow("short, then too tall") << "Line 1" << tall << 1;
    QTest::newRow("too tall, then as tall") << tall << tall << 1;
}

// A box shown again with another text and the layout it had: the text that
// scrolled is back in its place before the box is sized to the new one.
void TstApp::boxShownAgainFitsItsNewText()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(int, scrolled);
    QMessageBox box(QMessageBox::Warning, "Warning", first, QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::limitMs));
    WAIT_COMPARE(cutMessageBoxes(), QStringList());
    box.hide();
    box.setText(then);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::limitMs));
    QCOMPARE(FittingMessages::unbroken(box.text()), then);
    STEP(checkShownAgain(&box, scrolled));
}

void TstApp::copiedMessageTextIsAsGiven_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("given");
    // A part of `given` that starts and ends with characters it holds once,
    // selected alone and copied; none where null.
    QTest::addColumn<QString>("part");
    // Whether the box breaks the text's long words.
    QTest::addColumn<bool>("broken");
    const QString name = "/home/user/" + QString(120, QChar('n')) + ".ksm";
    QTest::newRow("a file name of 120 characters")
        << "replaceFileDialog"
        << "informativeText" << QString() << name << QString() << true;
    const QString notWritten = QString("\"%1\" could not be written. The disk is full.").arg(name);
    QTest::newRow("a file that could not be written")
        << "saveFailDialog"
        << "informativeText" << QString() << notWritten << QString() << true;
    const QString written = QString("\"%1\" was written.").arg(name);
    QTest::newRow("the box's own text") << "writeNoteDialog"
                                        << "text" << QString() << written << QString() << true;
    const QString faulty = faultyRuns(1, QString(256, 'W'));
    QTest::newRow("a run's name of 256 characters")
        << "downloadShortfallDialog"
        << "informativeText" << QString() << faulty << QString() << true;
    const QString tall = longestPath('p') + '\n' + longestPath('q');
    QTest::newRow("a tall text that scrolls")
        << "replaceFilesDialog"
        << "informativeText" << QString() << tall << QString() << true;
    const QString nameHolding =
        "/home/user/" + QString(60, QChar('n')) + QChar(0x200B) + QString(60, QChar('n')) + ".ksm";
    QTest::newRow("a name holding a zero-width space of its own")
        << "replaceFileDialog"
        << "informativeText" << QString() << nameHolding << QString() << true;
    // A label holds a line ended by "\r\n" or a lone "\r" as a line feed;
    // the copy holds the line's end as given.
    QTest::newRow("a name after a line ended by \\r\\n")
        << "saveFailDialog"
        << "informativeText" << QString()
        << "The disk is full.\r\n\"" + name + "\" was not written." << QString() << true;
    QTest::newRow("names on lines ended by a lone \\r")
        << "downloadShortfallDialog"
        << "informativeText" << QString() << faultyRuns(3, QString(256, 'W')).replace('\n', '\r')
        << QString() << true;
    // Characters a label copies as others, in the name of a file: the name
    // pasted elsewhere names the file.
    const auto holding = [](QString within) {
        return "/home/user/" + QString(60, QChar('n')) + "(1)" + within + "[2]" +
               QString(60, QChar('n')) + ".ksm";
    };
    const QList<QPair<const char *, QString>> characters = {
        {"a no-break space", QString(QChar::Nbsp)},
        {"a line separator", QString(QChar::LineSeparator)},
        {"a paragraph separator", QString(QChar::ParagraphSeparator)},
        {"a lone \\r", "\r"},
        {"\\r\\n", "\r\n"},
    };
    for (const auto &character : characters) {
        QTest::addRow("a name holding %s", character.first)
            << "replaceFileDialog"
            << "informativeText" << QString() << holding(character.second)
            << "(1)" + character.second + "[2]" << true;
    }
    // A name that fits its line has no breaks, and is copied as given too.
    QTest::newRow("a short name holding a no-break space")
        << "replaceFileDialog"
        << "informativeText" << QString()
        << QString("/home/user/run%1(1).ksm").arg(QChar(QChar::Nbsp))
        << QString("n%1(").arg(QChar(QChar::Nbsp)) << false;
    // A question shown again, its text set anew while it is open, and the
    // name with a zero-width space of its own where the box puts no break.
    const QString nameWithSpace = QString(name).insert(15, QChar(0x200B));
    QTest::newRow("shown again with a zero-width space more")
        << "replaceFileDialog"
        << "informativeText" << name << nameWithSpace << QString() << true;
    QTest::newRow("shown again with a zero-width space fewer")
        << "replaceFileDialog"
        << "informativeText" << nameWithSpace << name << QString() << true;
}

// What the user copies from a box (a name to paste elsewhere) is the text as
// it was given, every character of it, without the breaks the box draws into
// long words: all of it by the keys or by the label's menu, a part of it,
// and the start of it selected with the mouse; and the mouse drags none of
// it out of the box. A box shown again with a new text shows and copies that
// one, however little it differs.
void TstApp::copiedMessageTextIsAsGiven()
{
    QFETCH(QString, dialog);
    QFETCH(QString, property);
    QFETCH(QString, shownBefore);
    QFETCH(QString, given);
    QFETCH(QString, part);
    QFETCH(bool, broken);
    QObject *message = homeDialog(qPrintable(dialog));
    const char *labelName = property == "text" ? "qt_msgbox_label" : "qt_msgbox_informativelabel";
    if (!shownBefore.isNull()) {
        message->setProperty(qPrintable(property), shownBefore);
        QVERIFY(QMetaObject::invokeMethod(message, "open"));
        WAIT_VERIFY(shownBox() &&
                    showsWithBreaks(shownBox()->findChild<QLabel *>(labelName), shownBefore));
        message->setProperty(qPrintable(property), given);
    } else {
        message->setProperty(qPrintable(property), given);
        QVERIFY(QMetaObject::invokeMethod(message, "open"));
    }
    WAIT_VERIFY(shownBox() && showsWithBreaks(shownBox()->findChild<QLabel *>(labelName), given));
    QMessageBox *box = shownBox();
    auto *label = box->findChild<QLabel *>(labelName);
    QCOMPARE(label->text() != given, broken);
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->clear();
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), given);
    // What the label holds for selecting: its places, breaks and all.
    const QString places = label->selectedText();

    clipboard->clear();
    label->setSelection(0, 0);
    STEP(chooseFromMenu(label, "select-all"));
    STEP(chooseFromMenu(label, "edit-copy"));
    QCOMPARE(clipboard->text(), given);

    // All of it still selected, the mouse selects anew from the start: it
    // drags nothing out of the box that would take the breaks with it.
    clipboard->clear();
    dragOver(label, QPoint(label->width() / 2, label->height() / 2));
    QVERIFY(label->findChildren<QDrag *>().isEmpty());
    QCOMPARE(label->selectionStart(), 0);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    const QString start = clipboard->text();
    QVERIFY(!start.isEmpty());
    QVERIFY2(given.startsWith(start), qPrintable(start));
    // The selection a middle click pastes, on a platform that has one (X11).
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), start);

    if (!part.isNull()) {
        QCOMPARE(places.count(part.front()), 1);
        QCOMPARE(places.count(part.back()), 1);
        const int from = places.indexOf(part.front());
        clipboard->clear();
        label->setSelection(from, places.indexOf(part.back()) + 1 - from);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), part);
    }

    QVERIFY(QMetaObject::invokeMethod(message, "close"));
    WAIT_VERIFY(!shownBox());
}

QTEST_MAIN(TstApp)
#include "tst_app.moc"
