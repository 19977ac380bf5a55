#pragma once

#include <QJsonValue>
#include <QString>

#include <vector>

// Makes the elements of a document's arrays held under one member name (a
// run's samples) straight from their text while JsonReader reads it, in
// place of Qt's values: a day's samples are nearly all of a data file, and
// Qt's parse of them and reading them back from its values were most of the
// file's opening. JsonReader leaves each array made here out of the
// document, where it stands as a mark (JsonReader::madeArray).
class JsonElementMaker
{
public:
    virtual ~JsonElementMaker() = default;

    // The member name whose arrays are made here.
    virtual QString key() const = 0;
    // Lets go of whatever was made, and makes room for the arrays of a text
    // to come: `counts` holds the element count of each of the arrays it is
    // cut at, 0 for those not made here.
    virtual void prepare(const std::vector<int> &counts) = 0;
    // Makes element `index` of array `array` from its text, from its first
    // byte to its last (`last` included). False when the text is not in the
    // plain form read here: the element is then made from Qt's value of it
    // by fromValue, which replaces what this made. Called from several
    // threads at once, each for elements of its own.
    virtual bool fromText(int array, int index, const char *first, const char *last) = 0;
    virtual void fromValue(int array, int index, const QJsonValue &value) = 0;
};
