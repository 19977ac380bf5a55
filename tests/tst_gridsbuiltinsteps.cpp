// The value grids of the results pages made a piece at a time, as a page made
// ahead of its state is made between frames, with a layout pass after every
// piece and the run shown changing on the way: every cell ends in its own
// row and column, and no layout warns of a cell already taken.
#include "TestWait.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Builds what the engine incubates in the smallest steps it takes.
class StepIncubation : public QQmlIncubationController
{
public:
    // The flag is never set, so each call builds no more than the engine builds in one go before
    // it checks the flag; the loop in cellsStayInTheirPlaces calls it once per piece.
    void step()
    {
        std::atomic<bool> never{false};
        incubateWhile(&never);
    }
};

// Points at the running test's list only between init and cleanup; while it is null,
// collectWarning only passes messages on.
QStringList *g_warnings = nullptr;
// The handler that was installed before init, restored in cleanup.
QtMessageHandler g_previous = nullptr;

void collectWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug and info messages are not counted; warnings and worse are collected.
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(message);
    // Every message still goes on to the previous handler, so it shows in the test output as well.
    g_previous(type, context, message);
}

// Two runs of each grid, a row more in the second, so that changing the run
// changes the number of cells too.
const char kScene[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/qml"
import "qrc:/bemari/qml"
import "qrc:/rumo/qml"
import "qrc:/quillon/qml"

Window {
    id: window
    width: 900
    height: 400
    visible: true

    property int run: 0
    readonly property var rumoRuns: [
        [{ "quantityName": "Temperature", "quantityUnity": "C", "value": "21.0", "idx": 1 },
         { "quantityName": "Humidity", "quantityUnity": "%", "value": "40", "idx": 2 }],
        [{ "quantityName": "Temperature", "quantityUnity": "C", "value": "22.5", "idx": 1 },
         { "quantityName": "Humidity", "quantityUnity": "%", "value": "42", "idx": 2 },
         { "quantityName": "Pressure", "quantityUnity": "hPa", "value": "1013", "idx": 3 }]
    ]
    readonly property var quillonRuns: [
        [{ "name": "aw", "title": "aw", "values": ["0.1", "0.2", "0.3"] }],
        [{ "name": "aw", "title": "aw", "values": ["0.4", "0.5", "0.6"] },
         { "name": "peak", "title": "Peak", "values": ["1.1", "1.2", "1.3"] }]
    ]

    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }

    Loader {
        objectName: "loader"
        asynchronous: true
        active: false
        sourceComponent: Row {
            spacing: 10
            BemariResultItem {
                objectName: "bemari"
                width: 260
                par1Label: "L<sub>Aeq</sub>"; par2Label: "L<sub>max</sub>"
                par3Label: "L<sub>min</sub>"; par4Label: "L<sub>peak</sub>"
                par5Label: "Dose"
                par1: window.run === 0 ? "80.1" : "81.1"
                par5: window.run === 0 ? "12" : "13"
            }
            RumoResultItem {
                objectName: "rumo"
                width: 260
                title: "Max"
                model: window.rumoRuns[window.run]
            }
            QuillonValueGrid {
                objectName: "quillon"
                columnsOf: [{ "key": "X", "title": "X" }, { "key": "Y", "title": "Y" },
                            { "key": "Z", "title": "Z" }]
                rows: window.quillonRuns[window.run]
            }
        }
    }
}
)";

} // namespace

// Each row of cellsStayInTheirPlaces gets its own engine, controller and window from init, so no
// half-made grid or changed run carries over between rows.
class TstGridsBuiltInSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cellsStayInTheirPlaces_data();
    void cellsStayInTheirPlaces();

private:
    QQuickItem *cell(const char *grid, const QString &name) const;
    void checkPlaces();

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<StepIncubation> m_incubation;
    std::unique_ptr<QQuickWindow> m_window;
    QStringList m_warnings;
};

// The handler goes in before the scene is created, so warnings raised while the window is built
// are collected too.
void TstGridsBuiltInSteps::init()
{
    m_warnings.clear();
    g_warnings = &m_warnings;
    g_previous = qInstallMessageHandler(collectWarning);
    m_engine.reset(new QQmlEngine);
    m_incubation.reset(new StepIncubation);
    // The controller is set before create(), so the asynchronous Loader's content waits for step()
    // rather than being incubated on its own.
    m_engine->setIncubationController(m_incubation.get());
    QQmlComponent scene(m_engine.get());
    scene.setData(kScene, QUrl("qrc:/grids-built-in-steps.qml"));
    m_window.reset(qobject_cast<QQuickWindow *>(scene.create()));
    QVERIFY2(m_window, qPrintable(scene.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::limitMs));
}

// The window goes before the engine, and the engine before the controller it holds a pointer to.
void TstGridsBuiltInSteps::cleanup()
{
    m_window.reset();
    m_engine.reset();
    m_incubation.reset();
    qInstallMessageHandler(g_previous);
    g_warnings = nullptr;
}

// The empty list keeps run at 0 throughout; {1} flips it right after the first piece. A change
// numbered past the last piece never happens.
void TstGridsBuiltInSteps::cellsStayInTheirPlaces_data()
{
    // The pieces after which the run changes while the grids are made.
    QTest::addColumn<QList<int>>("changes");
    QTest::newRow("one run") << QList<int>();
    QTest::newRow("a new run at once") << QList<int>{1};
    QTest::newRow("new runs on the way") << QList<int>{3, 9, 20, 45, 80, 130};
}

void TstGridsBuiltInSteps::cellsStayInTheirPlaces()
{
    QFETCH(QList<int>, changes);
    QObject *loader = m_window->findChild<QObject *>("loader");
    QVERIFY(loader);
    // Activating the asynchronous Loader queues its Row for incubation through m_incubation.
    loader->setProperty("active", true);
    // A layout pass after every piece: the window polishes its items before
    // it draws.
    int pieces = 0;
    while (m_incubation->incubatingObjectCount() > 0) {
        m_incubation->step();
        // Rendering polishes the items, so each grid lays out whatever part of it exists so far.
        m_window->grabWindow();
        ++pieces;
        if (changes.contains(pieces))
            m_window->setProperty("run", 1 - m_window->property("run").toInt());
        // Caps the loop so that a build which never finishes fails instead of hanging.
        QVERIFY2(pieces < 100000, "the grids were never made");
    }
    QCOMPARE(loader->property("status").toInt(), 1); // Loader.Ready
    // With fewer pieces, layouts would rarely see a grid half built.
    QVERIFY2(pieces > 10, "made in too few pieces to meet a layout half made");
    // Another run or two once they are made.
    for (int change = 0; change < 2; ++change) {
        // Two flips bring run back to its value at the end of the loop, after changing the cell
        // counts twice on a finished grid.
        m_window->setProperty("run", 1 - m_window->property("run").toInt());
        m_window->grabWindow();
    }
    checkPlaces();
    // A failed QVERIFY inside checkPlaces returns only from checkPlaces, so the warnings are not
    // checked on top of a failure already reported.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n')));
}

// Searches breadth-first through visual children from the item whose objectName is grid; returns
// null when either name is not found.
QQuickItem *TstGridsBuiltInSteps::cell(const char *grid, const QString &name) const
{
    auto *from = m_window->findChild<QQuickItem *>(grid);
    if (!from)
        return nullptr;
    // Repeaters' items have no object parent: look among the child items.
    QList<QQuickItem *> pending{from};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

// Each level, quantity and value in its row, the rows in order, the columns
// aligned.
void TstGridsBuiltInSteps::checkPlaces()
{
    // top is the scene y of the item's top edge; middle is the scene x of its horizontal centre,
    // so columns compare by centre.
    const auto top = [](QQuickItem *item) { return item->mapToScene(QPointF(0, 0)).y(); };
    const auto middle = [](QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, 0)).x();
    };
    const int run = m_window->property("run").toInt();

    double above = -1;
    // Each label must share its value's top, lie to its left, and lie strictly below the level
    // before it.
    for (int level = 1; level <= 5; ++level) {
        QQuickItem *label = cell("bemari", QString("par%1Label").arg(level));
        QQuickItem *value = cell("bemari", QString("par%1").arg(level));
        QVERIFY(label && value);
        QCOMPARE(top(label), top(value));
        QVERIFY(label->mapToScene(QPointF(0, 0)).x() < value->mapToScene(QPointF(0, 0)).x());
        QVERIFY(top(label) > above);
        above = top(label);
    }
    QCOMPARE(cell("bemari", "par1")->property("text").toString(),
             QString(run == 0 ? "80.1" : "81.1"));

    above = -1;
    const int quantities = run == 0 ? 2 : 3;
    for (int idx = 1; idx <= quantities; ++idx) {
        QQuickItem *value = cell("rumo", QString("value%1").arg(idx));
        QVERIFY(value);
        QVERIFY(top(value) > above);
        above = top(value);
    }
    QVERIFY(!cell("rumo", QString("value%1").arg(quantities + 1)));

    const QStringList names = run == 0 ? QStringList{"aw"} : QStringList{"aw", "peak"};
    above = -1;
    for (const QString &name : names) {
        QQuickItem *x = cell("quillon", name + "X");
        QQuickItem *y = cell("quillon", name + "Y");
        QQuickItem *z = cell("quillon", name + "Z");
        QVERIFY(x && y && z);
        QCOMPARE(top(x), top(y));
        QCOMPARE(top(y), top(z));
        QVERIFY(middle(x) < middle(y) && middle(y) < middle(z));
        // Every row's X cell is centred under the first row's X cell, so the columns line up
        // across rows.
        QCOMPARE(middle(x), middle(cell("quillon", names.first() + "X")));
        QVERIFY(top(x) > above);
        above = top(x);
    }
    // awY shows the middle value of the current run's aw row: 0.2 for run 0 and 0.5 for run 1.
    QCOMPARE(cell("quillon", "awY")->property("text").toString(),
             QString(run == 0 ? "0.2" : "0.5"));
}

QTEST_MAIN(TstGridsBuiltInSteps)
#include "tst_gridsbuiltinsteps.moc"
