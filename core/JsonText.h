#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <vector>

// The indented JSON text of a document, byte for byte as
// QJsonDocument::toJson(QJsonDocument::Indented) gives it, made several times
// faster: a data file of a full day's samples is tens of megabytes of it.
// Long arrays (the samples of a run) are written in chunks on several
// threads. Texts and numbers this writer has no plain form for are left to
// Qt's own writer, so that every byte stays Qt's.
class JsonText
{
public:
    // The elements of an array, each given when it is written: a long one is
    // made a chunk at a time on the writing threads.
    struct Elements
    {
        int count = 0;
        std::function<QJsonValue(int)> at;
    };
    // Where a document's text takes elements made as it is written: the
    // empty array at `key` of the i-th object of the top-level array `list`
    // is written with made[i]. A data file's runs are written so, their
    // samples never all held as JSON at once.
    struct MadeArrays
    {
        QString list;
        QString key;
        std::vector<Elements> made;
    };

    // The text in consecutive parts, as the threads wrote them: the caller
    // that reads it once needs no copy of the whole.
    static std::vector<QByteArray> indentedParts(const QJsonObject &document);
    // The same with the arrays of `made` in their places.
    static std::vector<QByteArray> indentedParts(const QJsonObject &document,
                                                 const MadeArrays &made);
    // The same, each part given to `take` as soon as it is written: the
    // caller that does not keep them never holds the whole text, only a few
    // chunks of a long array per thread.
    using PartTaker = std::function<void(QByteArray part)>;
    static void indentedParts(const QJsonObject &document, const MadeArrays &made,
                              const PartTaker &take);

private:
    explicit JsonText(bool parallel);

    void appendValue(const QJsonValue &value, int depth);
    void appendObject(const QJsonObject &object, int depth);
    void appendMember(const QString &key, const QJsonValue &value, int depth);
    void appendArray(const Elements &elements, int depth);
    void appendElements(const Elements &elements, int begin, int end, int depth);
    void appendInChunks(const Elements &elements, int depth);
    std::vector<QByteArray> writeWave(const Elements &elements, int from, int count,
                                      int depth) const;
    void giveParts(std::vector<QByteArray> parts);
    void givePart(QByteArray part);
    // The elements made for the member `key` holding `value` of an object at
    // `depth`, or null when it is written as it is.
    const Elements *madeFor(const QString &key, const QJsonValue &value, int depth);
    static Elements elementsOf(const QJsonArray &array);
    void appendString(const QString &text);
    void appendNumber(double number);
    void appendIndent(int depth);
    static QByteArray qtText(const QJsonValue &value);

    // Whether long arrays go to other threads (not in a chunk of one).
    bool m_parallel = false;
    const MadeArrays *m_made = nullptr;
    // Whether the top-level array of made arrays is being written, and the
    // index of its element being written.
    bool m_inMadeList = false;
    int m_madeIndex = -1;
    const PartTaker *m_take = nullptr;
    QByteArray m_out;
};
