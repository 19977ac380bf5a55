#pragma once

#include "JsonElementMaker.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

#include <vector>

// Makes the elements of the arrays under `key` into Qt's values of their
// text, but leaves every third element to Qt's parse of it alone, so that
// both ways of JsonReader's making are taken.
class JsonValueMaker : public JsonElementMaker
{
public:
    explicit JsonValueMaker(const QString &key);

    QString key() const override;
    void prepare(const std::vector<int> &counts) override;
    bool fromText(int array, int index, const char *first, const char *last) override;
    void fromValue(int array, int index, const QJsonValue &value) override;

    // `document` with each array made here in the place of its mark.
    QJsonDocument withArrays(const QJsonDocument &document) const;
    // Whether nothing made is held (as after a text refused or read whole).
    bool holdsNothing() const;

private:
    QJsonValue withArrays(const QJsonValue &value) const;

    QString m_key;
    std::vector<std::vector<QJsonValue>> m_arrays;
};
