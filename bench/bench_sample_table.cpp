// The shared sample table (qml/VfTable.qml) on its own: a page that opens
// with a run builds the table's visible rows in one frame, and they weigh
// most of that frame. For a few tables as the results pages set them up, it
// makes the table over a model of samples in a window of a tall screen,
// until the frame that shows its rows is drawn, many times over, and prints
// the median and the fastest of those times, the rows shown and the QML
// objects made per build. An empty table gives what the rows add to.
//
//   bench_sample_table [REPEATS]   30 builds of each table by default
#include "BenchScene.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The model holds 2000 rows, many more than the window shows; the rows figure comes from the rows
// the table actually put up, so it depends on the window and the row height rather than on this
// count.
constexpr int kRows = 2000;
constexpr int kWindowWidth = 1280;
// The window is a tall screen, so each build puts up as many rows as a results page on such a
// screen would.
constexpr int kWindowHeight = 1250;

// Each table is one component of this scene, made as a page makes it.
const char kScene[] = R"(
import QtQuick 2.15

Item {
    FontLoader { id: fontSans; source: "qrc:/FreeSans, Regular.ttf" }
    property var samples: null
    property var flagged: []
    // False for the table's own cost, with no rows.
    property bool withRows: true

    // Time and five quantities, as a heat-stress board shows them.
    property Component sixColumns: VfTable {
        model: withRows ? samples : null
        VfTableViewColumn { role: "date"; title: "Hour"; width: 130 }
        VfTableViewColumn { role: "a"; title: "T<sub>nw</sub> [°C]"; width: 140 }
        VfTableViewColumn { role: "b"; title: "T<sub>a</sub> [°C]"; width: 140 }
        VfTableViewColumn { role: "c"; title: "T<sub>g</sub> [°C]"; width: 140 }
        VfTableViewColumn { role: "d"; title: "WBGT<sub>i</sub> [°C]"; width: 140 }
        VfTableViewColumn { role: "e"; title: "WBGT<sub>o</sub> [°C]"; width: 140 }
    }

    // Rows flagged by the page, coloured by its own row delegate, as a
    // pump's flows are.
    property Component flaggedRows: VfTable {
        id: pumpTable
        model: samples
        flaggedRow: function (row) { return flagged.indexOf(row) >= 0 }
        anyRowFlagged: flagged.length > 0
        rowDelegate: Rectangle {
            height: 24
            color: pumpTable.flaggedRow(styleData.row) ? pumpTable.flaggedRowColor
                 : styleData.selected ? "steelblue"
                 : styleData.alternate ? "#eee" : "#fff"
        }
        VfTableViewColumn { role: "date"; title: "Hour"; width: 140 }
        VfTableViewColumn { role: "a"; title: "Flow [<sup>L</sup>/<sub>min</sub>]"; width: 160 }
        VfTableViewColumn { role: "b"; title: "Temperature [°C]"; visible: false }
        VfTableViewColumn { role: "c"; title: "Backpressure [kPa]"; width: 160 }
        VfTableViewColumn { role: "d"; title: "Volume [L]"; width: 160 }
    }

    // Twelve narrow columns under two-line titles, the first drawn by a
    // delegate of its own, as a vibration meter's samples are.
    property Component twelveColumns: VfTable {
        id: wideTable
        model: samples
        headerHeight: 46
        readonly property real cellWidth: Math.max(viewport.width / 12, 72)
        VfTableViewColumn {
            role: "date"; title: "Idx"; width: wideTable.cellWidth
            delegate: Text {
                text: styleData.row + 1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: fontSans.name
                font.pixelSize: 13
            }
        }
        VfTableViewColumn {
            role: "date"; title: "D/T"
            width: Math.max(wideTable.cellWidth, wideTable.timeColumnWidth)
        }
        VfTableViewColumn { role: "a"; title: "a<sub>wX</sub> [m/s²]"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "b"; title: "a<sub>wY</sub> [m/s²]"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "c"; title: "a<sub>wZ</sub> [m/s²]"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "d"; title: "VDV<sub>X</sub> [m/s<sup>1.75</sup>]"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "e"; title: "VDV<sub>Y</sub> [m/s<sup>1.75</sup>]"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "a"; title: "VDV<sub>Z</sub> [m/s<sup>1.75</sup>]"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "b"; title: "CF<sub>X</sub>"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "c"; title: "CF<sub>Y</sub>"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "d"; title: "CF<sub>Z</sub>"; width: wideTable.cellWidth }
        VfTableViewColumn { role: "e"; title: "a<sub>mr</sub> [m/s²]"; width: wideTable.cellWidth }
    }
}
)";

// Samples as the run tables give them: a time and a few values, as text.
std::unique_ptr<QStandardItemModel> makeSamples()
{
    // The model has one column with one item per row; that item carries all six roles, stored
    // under Qt::UserRole and the five roles after it.
    auto samples = std::make_unique<QStandardItemModel>(kRows, 1);
    // These names are the `role` strings that the QML columns ask for, so each column reads one of
    // these six values.
    const QHash<int, QByteArray> roles = {{Qt::UserRole, "date"},  {Qt::UserRole + 1, "a"},
                                          {Qt::UserRole + 2, "b"}, {Qt::UserRole + 3, "c"},
                                          {Qt::UserRole + 4, "d"}, {Qt::UserRole + 5, "e"}};
    samples->setItemRoleNames(roles);
    for (int row = 0; row < kRows; ++row) {
        auto *item = new QStandardItem;
        // The time wraps after a day of seconds, which 2000 rows never reach; for example, row
        // 3725 gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, which is "01:02:05".
        const int second = row % 86400;
        item->setData(QStringLiteral("%1:%2:%3")
                          .arg(second / 3600, 2, 10, QLatin1Char('0'))
                          .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                          .arg(second % 60, 2, 10, QLatin1Char('0')),
                      Qt::UserRole);
        // The remainder is taken as an integer before the division, so every value lies between
        // 20.0 and 29.6; for example, row 7 with value 3 gives 21 % 97 / 10.0 = 2.1, which is
        // "22.1".
        for (int value = 1; value <= 5; ++value)
            item->setData(QString::number(20 + (row * value) % 97 / 10.0, 'f', 1),
                          Qt::UserRole + value);
        // The model takes ownership of each item placed with setItem.
        samples->setItem(row, item);
    }
    return samples;
}

// The objects under `object`, as QObject children or as child items.
void gatherObjects(QObject *object, QSet<QObject *> &found)
{
    // The set is also the visited list. An item can be reached both as a QObject child and as a
    // child item, and this check makes it count only once.
    if (found.contains(object))
        return;
    found.insert(object);
    for (QObject *child : object->children())
        gatherObjects(child, found);
    // Visual children are not always QObject children, so both trees are walked.
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            gatherObjects(child, found);
    }
}

// The count includes `object` itself.
int countObjects(QObject *object)
{
    QSet<QObject *> found;
    gatherObjects(object, found);
    return found.size();
}

// These are one table's results: times in milliseconds over all repeats, and counts from the last
// build.
struct Figures
{
    double medianMs = 0;
    double fastestMs = 0;
    int rows = 0;
    int objects = 0;
};

class TableBench
{
public:
    // The nested loop ends when a frame has been rendered. The single-shot timer also ends it, so
    // a frame that never comes bounds the wait instead of hanging the benchmark.
    TableBench(QQuickWindow &window, QObject *scene)
        : m_window(window)
        , m_scene(scene)
    {
        QObject::connect(&window, &QQuickWindow::afterRendering, &m_drawn, &QEventLoop::quit);
        m_limit.setSingleShot(true);
        m_limit.setInterval(kWaitLimitMs);
        QObject::connect(&m_limit, &QTimer::timeout, &m_drawn, &QEventLoop::quit);
    }

    // Each repeat times one build, from the start of creation to the first frame drawn with the
    // table. The component is read by name from the scene's properties.
    Figures measure(const char *table, int repeats)
    {
        auto *component = m_scene->property(table).value<QQmlComponent *>();
        std::vector<double> times;
        Figures figures;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            QElapsedTimer clock;
            clock.start();
            // beginCreate leaves creation unfinished, so the table gets its parent and the
            // window's size before completeCreate. Its first layout therefore happens at full
            // size, with no second pass after a resize.
            QObject *made = component->beginCreate(qmlContext(m_scene));
            auto *item = qobject_cast<QQuickItem *>(made);
            item->setParentItem(m_window.contentItem());
            item->setSize(m_window.contentItem()->size());
            component->completeCreate();
            drawFrame();
            // Nanoseconds are converted to milliseconds.
            times.push_back(clock.nsecsElapsed() / 1e6);
            // Rows and objects are counted after the time is taken, and only once, because every
            // build makes the same table.
            if (repeat == repeats - 1) {
                figures.rows = shownRows(item);
                figures.objects = countObjects(item);
            }
            delete item;
            // Rows and cells go on deferred deletion: gone before the next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A frame without the table is drawn before the next build starts. That build's time
            // then holds none of the teardown of this one.
            drawFrame();
        }
        // The sorted times give the fastest time first and the median at the upper middle; with 30
        // repeats the median is index 15, the sixteenth fastest. repeats is at least 1, so times
        // is never empty.
        std::sort(times.begin(), times.end());
        figures.medianMs = times[times.size() / 2];
        figures.fastestMs = times.front();
        return figures;
    }

private:
    // update() asks for a frame, and exec() returns when afterRendering or the limit quits the
    // loop. The timer is stopped afterwards so that it cannot quit a later wait early.
    void drawFrame()
    {
        m_window.update();
        m_limit.start();
        m_drawn.exec();
        m_limit.stop();
    }

    // Only the list view's content children that are visible and have a rowItem property are
    // counted as rows. Without a list view or its content item, the count is 0.
    static int shownRows(QQuickItem *table)
    {
        auto *view = table->property("__listView").value<QQuickItem *>();
        auto *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return 0;
        const QList<QQuickItem *> rows = content->childItems();
        return int(std::count_if(rows.cbegin(), rows.cend(), [](QQuickItem *row) {
            return row->isVisible() && row->property("rowItem").isValid();
        }));
    }

    QQuickWindow &m_window;
    QObject *m_scene;
    // This loop is entered once per frame that drawFrame waits for.
    QEventLoop m_drawn;
    QTimer m_limit;
};

} // namespace

int main(int argc, char *argv[])
{
    // This call comes before QApplication is made, because the platform is picked when the
    // application is constructed.
    drawOffscreenUnlessChosen();
    // As the application: the table takes the desktop style of a widgets
    // application.
    QApplication app(argc, argv);
    // A missing argument gives 30. An argument that is not a number gives 0, which qMax raises to
    // 1.
    const int repeats = qMax(1, QCoreApplication::arguments().value(1, "30").toInt());
    QTextStream out(stdout);

    QQmlEngine engine;
    QQmlComponent sceneComponent(&engine);
    // The qrc:/qml URL places the scene among the application's QML files, so VfTable and
    // VfTableViewColumn resolve from that directory.
    sceneComponent.setData(kScene, QUrl(QStringLiteral("qrc:/qml/BenchSampleTable.qml")));
    // If the scene fails to load, the component's errors are printed and the program exits with 1.
    std::unique_ptr<QObject> scene(sceneComponent.create());
    if (!scene) {
        out << sceneComponent.errorString() << '\n';
        return 1;
    }
    std::unique_ptr<QStandardItemModel> samples = makeSamples();
    // The model is handed over as a QObject pointer so that QML sees it as a model object.
    scene->setProperty("samples", QVariant::fromValue<QObject *>(samples.get()));

    QQuickWindow window;
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    TableBench bench(window, scene.get());

    out << QStringLiteral("The sample table built and drawn, %1 times each, window %2x%3\n")
               .arg(repeats)
               .arg(kWindowWidth)
               .arg(kWindowHeight);
    // The empty table is sixColumns with withRows false. flaggedRows runs twice, with no rows
    // flagged and with four, so the cost of flagging shows as the difference between the two.
    const struct
    {
        const char *label;
        const char *table;
        QVariantList flagged;
        bool withRows;
    } tables[] = {{"emptyTable", "sixColumns", {}, false},
                  {"sixColumns", "sixColumns", {}, true},
                  {"flaggedRows", "flaggedRows", {}, true},
                  {"flaggedRows", "flaggedRows", {1, 4, 5, 20}, true},
                  {"twelveColumns", "twelveColumns", {}, true}};
    for (const auto &table : tables) {
        // These are set before measure, so each build's bindings read them as it is made.
        scene->setProperty("flagged", table.flagged);
        scene->setProperty("withRows", table.withRows);
        const Figures figures = bench.measure(table.table, repeats);
        // The negative field width pads the label on the right to 13 characters, which keeps the
        // columns aligned.
        out << QStringLiteral("%1 %2 flagged  median %3 ms  fastest %4 ms  rows %5  objects %6\n")
                   .arg(QString::fromLatin1(table.label), -13)
                   .arg(table.flagged.size())
                   .arg(figures.medianMs, 0, 'f', 1)
                   .arg(figures.fastestMs, 0, 'f', 1)
                   .arg(figures.rows)
                   .arg(figures.objects);
        // Each table's line is flushed as soon as it is done, so the results appear while the
        // later tables are still running.
        out.flush();
    }
    return 0;
}
