/*
 * Maps each simulated product name to two functions: one that installs its commands on a
 * SimulatedInstrument and one that adds a run built for that model. installSimulatedModel looks up
 * the name, sets the identity and installs the commands; addSimulatedRun later finds the row again
 * from the instrument's product name. The header builders start from the model's defaults and then
 * apply the instrument's free texts, then its per-field texts, so a per-field text always wins.
 * The text setters store a text on the instrument and also push it into places that are already
 * built, such as the certificate or a dosimeter configuration. The last helpers build test strings
 * of an exact length.
 */
#include "SimulatedModels.h"

#include "SimulatedBemari.h"
#include "SimulatedBemariRuns.h"
#include "SimulatedDravo2.h"
#include "SimulatedDravo2Runs.h"
#include "SimulatedInstrument.h"
#include "SimulatedKestrum.h"
#include "SimulatedKestrumRuns.h"
#include "SimulatedQuillon.h"
#include "SimulatedQuillonRuns.h"
#include "SimulatedRumo.h"
#include "SimulatedRumoRuns.h"
#include "SimulatedTolvarRuns.h"

namespace {

// Fallback for products not in the table. The start time is ignored: every record has the same
// fixed values and time, and the run has only page 8.
void addGenericRun(SimulatedInstrument &instrument, int index, int records, const QDateTime &)
{
    SimulatedInstrument::Run run;
    run.index = index;
    run.listEntry = QByteArray::number(index) + ',' + QByteArray::number(records);
    for (int i = 1; i <= records; ++i)
        run.records.append(QByteArray::number(i) + ",85.2,91.7,102.4,\"21/10/29,08:00:00+00\"");
    run.pages.insert(8, "8," + QByteArray::number(index) + ",410,395,1200,1100,\"USER\"");
    instrument.addRun(run);
}

// `target` made the text the instrument holds for the free text `field`, when
// it holds one.
void takeFieldText(const SimulatedInstrument &instrument, const char *field, QByteArray &target)
{
    // The text is applied only when it is non-null, so a field set to an empty but non-null text
    // still overrides, and the header gets an empty value.
    const QByteArray text = instrument.fieldText(field);
    if (!text.isNull())
        target = text;
}

// A heat-stress run at the instrument's interval; a "KESTRUM 4" run carries
// the expansion boards the instrument is set to.
SimulatedKestrumRuns::Header kestrumHeader(SimulatedInstrument &instrument)
{
    SimulatedKestrumRuns::Header header;
    // Without Kestrum state, the Header defaults are kept for interval, unit and board count.
    if (const SimulatedKestrum *state = SimulatedKestrum::of(&instrument)) {
        header.sampleSeconds = state->intervalSeconds;
        header.unit = state->unit;
        header.expansionBoards = state->expansionBoards;
    }
    // The name is taken even when empty; an empty name makes a four-group run list itself as "RUN
    // <index>".
    header.name = instrument.freeText(RunListTexts);
    const QByteArray text = instrument.freeText(HeaderTexts);
    if (!text.isEmpty())
        header.stopReason = header.boardSerial = header.boardCertificate = text;
    takeFieldText(instrument, "name", header.name);
    takeFieldText(instrument, "stop reason", header.stopReason);
    takeFieldText(instrument, "board serial number", header.boardSerial);
    takeFieldText(instrument, "board certificate", header.boardCertificate);
    return header;
}

// The header of a "DRAVO 2" run, with the octave analysis the instrument is
// set to.
SimulatedDravo2Runs::Header dravo2Header(SimulatedInstrument &instrument)
{
    SimulatedDravo2Runs::Header header;
    if (const SimulatedDravo2 *state = SimulatedDravo2::of(&instrument)) {
        header.octaveAnalysis = state->octaveAnalysis;
        // The bands follow the octave-analysis setting at the time the run is built, so changing
        // the setting afterwards does not change runs already added.
        header.bands = SimulatedDravo2Runs::octaveBands(state->octaveAnalysis);
    }
    header.name = instrument.freeText(RunListTexts);
    const QByteArray text = instrument.freeText(HeaderTexts);
    if (!text.isEmpty()) {
        header.label = header.stopReason = text;
        for (SimulatedDravo2Runs::Dosimeter &dosimeter : header.dosimeters)
            dosimeter.label = text;
    }
    takeFieldText(instrument, "name", header.name);
    takeFieldText(instrument, "label", header.label);
    takeFieldText(instrument, "stop reason", header.stopReason);
    for (SimulatedDravo2Runs::Dosimeter &dosimeter : header.dosimeters)
        takeFieldText(instrument, "dosimeter label", dosimeter.label);
    return header;
}

SimulatedBemariRuns::Header bemariHeader(SimulatedInstrument &instrument, bool plus)
{
    SimulatedBemariRuns::Header header;
    header.plus = plus;
    // Unlike the Kestrum and Dravo builders, an empty run-list text keeps the Header's own default
    // name.
    if (const QByteArray name = instrument.freeText(RunListTexts); !name.isEmpty())
        header.name = name;
    if (const QByteArray text = instrument.freeText(HeaderTexts); !text.isEmpty())
        header.label = header.stopReason = text;
    takeFieldText(instrument, "name", header.name);
    takeFieldText(instrument, "label", header.label);
    takeFieldText(instrument, "stop reason", header.stopReason);
    return header;
}

SimulatedQuillonRuns::Header quillonHeader(SimulatedInstrument &instrument, int index, int records)
{
    // Starts from SimulatedQuillonRuns::header(index, records) instead of a default-constructed
    // Header.
    SimulatedQuillonRuns::Header header = SimulatedQuillonRuns::header(index, records);
    if (const QByteArray name = instrument.freeText(RunListTexts); !name.isEmpty())
        header.name = name;
    if (const QByteArray text = instrument.freeText(HeaderTexts); !text.isEmpty())
        header.label = header.sensorLabel = header.sensorSN = header.stopReason = text;
    takeFieldText(instrument, "name", header.name);
    takeFieldText(instrument, "label", header.label);
    takeFieldText(instrument, "sensor label", header.sensorLabel);
    takeFieldText(instrument, "sensor serial number", header.sensorSN);
    takeFieldText(instrument, "stop reason", header.stopReason);
    return header;
}

// A "RUMO" lists its runs by their labels.
SimulatedRumoRuns::Header rumoHeader(SimulatedInstrument &instrument, int index)
{
    SimulatedRumoRuns::Header header = SimulatedRumoRuns::sensorHeader(index);
    if (const QByteArray label = instrument.freeText(RunListTexts); !label.isEmpty())
        header.label = label;
    if (const QByteArray text = instrument.freeText(HeaderTexts); !text.isEmpty()) {
        header.sensorSN = header.sensorCertificate = header.stopReason = text;
        // A header free text also adds one configuration item and one evaluation item. Each has
        // the text as its label, value and unit, with "s" as its second member.
        header.configuration.append({text, "s", text, text});
        header.evaluation.append({text, "s", text, text});
    }
    takeFieldText(instrument, "label", header.label);
    takeFieldText(instrument, "sensor serial number", header.sensorSN);
    takeFieldText(instrument, "sensor certificate", header.sensorCertificate);
    takeFieldText(instrument, "stop reason", header.stopReason);
    // An item of text whose label, value and unit are the text.
    for (const auto &list : {std::make_pair("configuration item", &header.configuration),
                             std::make_pair("evaluation item", &header.evaluation)}) {
        // These field texts add another item instead of replacing one, so they sit next to any
        // items added from the header free text.
        const QByteArray text = instrument.fieldText(list.first);
        if (!text.isNull())
            list.second->append({text, "s", text, text});
    }
    return header;
}

SimulatedTolvarRuns::Header tolvarHeader(SimulatedInstrument &instrument)
{
    SimulatedTolvarRuns::Header header;
    header.name = instrument.freeText(RunListTexts);
    if (const QByteArray text = instrument.freeText(HeaderTexts); !text.isEmpty())
        header.label = header.samplerType = text;
    takeFieldText(instrument, "name", header.name);
    takeFieldText(instrument, "label", header.label);
    takeFieldText(instrument, "sampler type", header.samplerType);
    return header;
}

// One row per simulated model family.
const QList<SimulatedModel> &models()
{
    // The static table is built on first use and lives until the program exits, so the pointers
    // returned by find stay valid. Its order is the order simulatedModelNames reports.
    static const QList<SimulatedModel> rows = {
        {"DRAVO 2",
         [](SimulatedInstrument &instrument) {
             SimulatedDravo2::install(&instrument);
             // The dosimeter configuration is installed once here and installed again when its
             // label text changes.
             SimulatedDravo2Runs::installConfiguration(instrument);
         },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             // A run holds the bands of the octave analysis set when it was
             // recorded.
             instrument.addRun(
                 SimulatedDravo2Runs::makeRun(index, records, start, dravo2Header(instrument)));
         }},
        {"BEMARI",
         [](SimulatedInstrument &instrument) { SimulatedBemari::install(&instrument, "BEMARI"); },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedBemariRuns::makeRun(index, records, start,
                                                            bemariHeader(instrument, false)));
         }},
        {"BEMARI+",
         [](SimulatedInstrument &instrument) { SimulatedBemari::install(&instrument, "BEMARI+"); },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedBemariRuns::makeRun(index, records, start,
                                                            bemariHeader(instrument, true)));
         }},
        {"QUILLON", [](SimulatedInstrument &instrument) { SimulatedQuillon::install(&instrument); },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedQuillonRuns::makeRun(
                 index, records, start, quillonHeader(instrument, index, records)));
         }},
        {"RUMO", [](SimulatedInstrument &instrument) { SimulatedRumo::install(&instrument); },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(
                 SimulatedRumoRuns::makeRun(index, records, start, rumoHeader(instrument, index)));
         }},
        {"KESTRUM 2",
         [](SimulatedInstrument &instrument) {
             SimulatedKestrum::install(&instrument, "KESTRUM 2");
         },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedKestrumRuns::makeKestrum2Run(index, records, start,
                                                                     kestrumHeader(instrument)));
         }},
        {"KESTRUM 4",
         [](SimulatedInstrument &instrument) {
             SimulatedKestrum::install(&instrument, "KESTRUM 4");
         },
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedKestrumRuns::makeKestrum4Run(index, records, start,
                                                                     kestrumHeader(instrument)));
         }},
        // The pumps answer the common commands only.
        {"TOLVAR 3 PLUS", [](SimulatedInstrument &) {},
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedTolvarRuns::makeRun(SimulatedTolvarRuns::Model::Tolvar3Plus,
                                                            index, records, start,
                                                            tolvarHeader(instrument)));
         }},
        {"TOLVAR 4", [](SimulatedInstrument &) {},
         [](SimulatedInstrument &instrument, int index, int records, const QDateTime &start) {
             instrument.addRun(SimulatedTolvarRuns::makeRun(SimulatedTolvarRuns::Model::Tolvar4,
                                                            index, records, start,
                                                            tolvarHeader(instrument)));
         }},
    };
    return rows;
}

// Matching is an exact, case-sensitive comparison of the product name; an unknown name gives
// nullptr.
const SimulatedModel *find(const QByteArray &productName)
{
    for (const SimulatedModel &model : models()) {
        if (model.productName == productName)
            return &model;
    }
    return nullptr;
}

} // namespace

bool installSimulatedModel(SimulatedInstrument &instrument, const QByteArray &productName)
{
    const SimulatedModel *model = find(productName);
    if (!model)
        return false;
    // Serial "SIM0001" and version "1.00" can be replaced later by setSimulatedFreeTexts with
    // IdentityTexts.
    instrument.setIdentity("valtrix", model->productName, "SIM0001", "1.00");
    model->installCommands(instrument);
    return true;
}

void addSimulatedRun(SimulatedInstrument &instrument, int index, int records,
                     const QDateTime &start)
{
    // An unknown product, or a row without an addRun function, falls back to the generic run.
    const SimulatedModel *model = find(instrument.productName());
    (model && model->addRun ? model->addRun : addGenericRun)(instrument, index, records, start);
}

QStringList simulatedModelNames()
{
    QStringList names;
    for (const SimulatedModel &model : models())
        names.append(QString::fromLatin1(model.productName));
    return names;
}

namespace {

// Makes the instrument's certificate `text`.
void setCertificateText(SimulatedInstrument &instrument, const QByteArray &text)
{
    // The calibration time is fixed, so certificate text differs only by `text`.
    const QDateTime calibrated(QDate(2021, 10, 29), QTime(14, 20, 2), Qt::OffsetFromUTC, 0);
    const QByteArray certificate =
        SimulatedText::quoted(text) + ',' + SimulatedText::quotedDateTime(calibrated);
    instrument.setCalibrationText(certificate);
    // A "RUMO" keeps its sensor's certificate in its stead.
    if (SimulatedRumo *logger = SimulatedRumo::of(&instrument))
        logger->sensorCertificate = certificate;
}

} // namespace

// Lists the field names that setSimulatedFieldText and the header builders understand for each
// product; an unknown product gets an empty list. The names must match the strings the header
// builders pass to takeFieldText.
QList<QByteArray> simulatedTextFields(const QByteArray &productName)
{
    if (productName == "DRAVO 2")
        return {"certificate", "name", "label", "dosimeter label", "stop reason"};
    if (productName == "BEMARI" || productName == "BEMARI+")
        return {"certificate", "name", "label", "stop reason"};
    if (productName == "QUILLON")
        return {"certificate",          "name",       "label", "sensor label",
                "sensor serial number", "stop reason"};
    if (productName == "KESTRUM 2")
        return {"certificate", "stop reason"};
    if (productName == "KESTRUM 4")
        return {"certificate", "name", "board serial number", "board certificate", "stop reason"};
    if (productName == "RUMO")
        return {
            "certificate",        "label",           "sensor serial number", "sensor certificate",
            "configuration item", "evaluation item", "stop reason"};
    if (productName == "TOLVAR 3 PLUS" || productName == "TOLVAR 4")
        return {"certificate", "name", "label", "sampler type"};
    return {};
}

void setSimulatedFieldText(SimulatedInstrument &instrument, const QByteArray &field,
                           const QByteArray &text)
{
    // The text is stored first, so dravo2Header below reads the new label when it rebuilds the
    // configuration.
    instrument.setFieldText(field, text);
    if (field == "certificate")
        setCertificateText(instrument, text);
    // A "DRAVO 2" keeps its dosimeters' configuration apart from its runs.
    if (field == "dosimeter label" && SimulatedDravo2::of(&instrument))
        SimulatedDravo2Runs::installConfiguration(instrument, dravo2Header(instrument));
}

void setSimulatedFreeTexts(SimulatedInstrument &instrument, const QByteArray &text, int places)
{
    using SimulatedText::quoted;
    using SimulatedText::quotedDateTime;
    // `places` is a bit set; each bit that is set sends the same text to one more place.
    instrument.setFreeText(text, places);
    if (places & IdentityTexts)
        instrument.setIdentity("valtrix", instrument.productName(), text, text);
    if (places & CertificateText)
        setCertificateText(instrument, text);
    SimulatedDravo2 *dosimeter = SimulatedDravo2::of(&instrument);
    // The configuration is rebuilt because header texts reach dosimeter labels through
    // dravo2Header.
    if (dosimeter && (places & HeaderTexts))
        SimulatedDravo2Runs::installConfiguration(instrument, dravo2Header(instrument));
    if (dosimeter && (places & ScheduleTexts)) {
        const QDateTime start(QDate(2021, 11, 1), QTime(8, 0), Qt::OffsetFromUTC, 0);
        // Slot 0 becomes the quoted text, a start time, two empty fields and an end one hour after
        // the start.
        dosimeter->scheduleSlots[0] = quoted(text) + ',' + quotedDateTime(start) + ",,," +
                                      quotedDateTime(start.addSecs(3600));
    }
}

QByteArray simulatedWordedText(int length)
{
    const QByteArray words =
        "CERTIFICADO RBC 2024, LABORAT\xd3RIO ACREDITADO N\xba 0456, S\xc3O PAULO, SP; ";
    // A length of zero or less gives an empty result. Otherwise the phrase is repeated enough
    // times, cut to length − 1 bytes and ended with 'X', so the result is exactly `length` bytes
    // and a truncated end shows as a missing 'X'. Length 1 gives "X".
    if (length < 1)
        return QByteArray();
    return words.repeated(length / words.size() + 1).left(length - 1) + 'X';
}

QByteArray simulatedFreeText(int length)
{
    static const QByteArray pattern = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QByteArray text;
    text.reserve(length);
    // Each pass appends as much of the 36-character pattern as still fits. Length 40 gives the
    // whole pattern followed by "0123", and a length of zero or less gives an empty text.
    while (text.size() < length)
        text += pattern.left(length - text.size());
    return text;
}
