#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// A data file of a model for the memory tests: a chain of runs of one-second
// samples as the application saves it (makeModelRun, SavedChain), or shaped
// as no instrument writes it but the reader accepts it: a member added to
// every sample or to the document, blanks after the document, the text
// compact.
struct ShapedDataFile
{
    QString model;
    int samples = 100;
    int runs = 1;
    // A member "x" holding this in every sample, when defined.
    QJsonValue sampleMember = QJsonValue(QJsonValue::Undefined);
    // A member "x" holding this in the document beside "Info" and "Body",
    // when defined.
    QJsonValue documentMember = QJsonValue(QJsonValue::Undefined);
    // Blanks after the document's closing brace.
    int blankTail = 0;
    bool compact = false;

    // Whether the file is as the application saves it: written a part at a
    // time, as the application writes a day's runs.
    bool saved() const;
    // Writes the file at `path`: false when the model makes no run.
    bool write(const QString &path) const;
    // Its JSON text; empty when the model makes no run.
    QByteArray jsonText() const;
};
