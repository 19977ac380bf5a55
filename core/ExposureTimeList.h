#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <vector>

class Experiment;

// The rows of the exposure-time page: for each run of the chain, in chain
// order, its index ("event"), its task name and the exposure time (hh:mm)
// that the user gives it, the time its run recorded until then. A chain may
// hold hundreds of thousands of runs: a row is two numbers and a shared text,
// the page makes items only for the rows in view, and the times are checked
// and sent here, so that nothing is made for each run on the GUI thread but
// the row.
class ExposureTimeList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role
    {
        EventRole = Qt::UserRole + 1,
        LabelRole,
        ExposureTimeRole
    };

    explicit ExposureTimeList(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_rows.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The runs of `head`'s chain, through the exposure component of the
    // model named `productName`; no row when that model has none.
    void load(Experiment *head, const QString &productName);

    // Rows given as the components' own maps ({event, label,
    // exposeTimeFromExp}), as core.expCompList lists them.
    Q_INVOKABLE void setComponents(const QVariantList &components);
    Q_INVOKABLE void clear();

    Q_INVOKABLE QString exposureTime(int row) const;
    Q_INVOKABLE void setExposureTime(int row, const QString &text);

    // The first row whose time is no hh:mm of one day, -1 when none is.
    Q_INVOKABLE int firstMalformedRow() const;
    // The minutes of every row, each read as hh:mm.
    Q_INVOKABLE qint64 totalMinutes() const;
    // [{event, exposureTime}] of every row, as core.refreshPartialResults
    // takes them.
    Q_INVOKABLE QString sentJson() const;

    // A count of seconds as hh:mm of its whole minutes ("5400" gives
    // "01:30"); "00:00" for a text that is no count of seconds.
    static QString hoursMinutesOfSeconds(const QString &seconds);

signals:
    void countChanged();

private:
    struct Row
    {
        int event = 0;
        // The recorded time's whole minutes.
        int minutes = 0;
        QString label;
    };

    void replaceRows(std::vector<Row> rows);
    static int minutesOfSeconds(const QString &seconds);
    static QString hoursMinutes(int minutes);

    std::vector<Row> m_rows;
    // The times the user changed, by row.
    QHash<int, QString> m_edited;
};
