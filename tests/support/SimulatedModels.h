#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

class SimulatedInstrument;

// The model families the simulated instrument can play: each row installs the
// model's own commands and makes runs in the model's own formats.
struct SimulatedModel
{
    QByteArray productName;
    void (*installCommands)(SimulatedInstrument &instrument);
    // Adds a run of `records` samples that started at `start` (null: a generic
    // run until the model's run formats are simulated).
    void (*addRun)(SimulatedInstrument &instrument, int index, int records, const QDateTime &start);
};

// Sets the instrument's identity to the model and installs its commands; false
// when no simulated model has that product name.
bool installSimulatedModel(SimulatedInstrument &instrument, const QByteArray &productName);
// Adds a run in the model's formats (a generic "<index>,<size>" run for a
// product name without a simulated model).
void addSimulatedRun(SimulatedInstrument &instrument, int index, int records,
                     const QDateTime &start);
QStringList simulatedModelNames();
// Where an instrument sends free texts.
enum SimulatedTextPlace
{
    IdentityTexts = 1,   // its serial number and firmware version
    CertificateText = 2, // its calibration certificate
    ScheduleTexts = 4,   // its schedules' labels
    RunListTexts = 8,    // the runs' names (a "RUMO"'s labels) in the run list
    // The header pages' labels, sensor, item and expansion-board texts and
    // stop reasons.
    HeaderTexts = 16,
    AllTexts = 31
};
// Makes the free texts the instrument sends in `places` (a mask of
// SimulatedTextPlace) `text`, in the runs added after this as well,
// wherever the model's formats hold them.
void setSimulatedFreeTexts(SimulatedInstrument &instrument, const QByteArray &text,
                           int places = AllTexts);
// A free text of `length` characters: digits and capitals over and over, no
// comma or quote.
QByteArray simulatedFreeText(int length);
// A free text of `length` characters as a laboratory writes a certificate:
// words, blanks, commas and 8-bit capitals, in ISO 8859-1 and in the capitals
// an instrument keeps; it ends in "X", never in a blank.
QByteArray simulatedWordedText(int length);
// The free texts that the instrument of `productName` sends in double quotes,
// by name, each of which setSimulatedFieldText sets alone: "certificate" (its
// calibration certificate; a "RUMO"'s is its sensor's), and of its runs the
// "name" in the run list, the "label", "stop reason", "dosimeter label",
// "sensor label", "sensor serial number", "sensor certificate", "board
// serial number", "board certificate", "sampler type", "configuration item"
// and "evaluation item" where the model's formats hold them.
QList<QByteArray> simulatedTextFields(const QByteArray &productName);
// Makes the free text `field` (one of simulatedTextFields) `text`, the
// instrument's at once and the runs' in the runs added after this, sent as
// it is between its quotes.
void setSimulatedFieldText(SimulatedInstrument &instrument, const QByteArray &field,
                           const QByteArray &text);
