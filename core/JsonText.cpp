#include "JsonText.h"

#include "BackgroundPriority.h"
#include "ParallelChunks.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

namespace {

constexpr int kIndentWidth = 4;
// Arrays shorter than this are not worth a thread.
constexpr int kParallelElements = 2048;
// The elements of a chunk of a long array: a few megabytes of a data file's
// samples, so that a wave of them is small beside the whole text.
constexpr int kWaveChunkElements = 2048;
// Integers up to this size print as Qt prints them: all their digits.
constexpr double kExactIntegers = 9007199254740992.0; // 2^53

bool isPlainText(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == '"' || u == '\\')
            return false;
    }
    return true;
}

} // namespace

std::vector<QByteArray> JsonText::indentedParts(const QJsonObject &document)
{
    return indentedParts(document, MadeArrays());
}

std::vector<QByteArray> JsonText::indentedParts(const QJsonObject &document, const MadeArrays &made)
{
    std::vector<QByteArray> parts;
    indentedParts(document, made, [&parts](QByteArray part) { parts.push_back(std::move(part)); });
    return parts;
}

void JsonText::indentedParts(const QJsonObject &document, const MadeArrays &made,
                             const PartTaker &take)
{
    JsonText writer(true);
    writer.m_made = made.made.empty() ? nullptr : &made;
    writer.m_take = &take;
    writer.appendObject(document, 0);
    writer.m_out += '\n';
    writer.givePart(std::move(writer.m_out));
}

JsonText::JsonText(bool parallel)
    : m_parallel(parallel)
{
}

void JsonText::appendIndent(int depth)
{
    m_out.append(depth * kIndentWidth, ' ');
}

void JsonText::appendValue(const QJsonValue &value, int depth)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        m_out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        appendNumber(value.toDouble());
        break;
    case QJsonValue::String:
        appendString(value.toString());
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        appendArray(elementsOf(array), depth);
        break;
    }
    case QJsonValue::Object:
        appendObject(value.toObject(), depth);
        break;
    default:
        m_out += "null";
        break;
    }
}

void JsonText::appendObject(const QJsonObject &object, int depth)
{
    m_out += "{\n";
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it != object.begin())
            m_out += ",\n";
        appendMember(it.key(), it.value(), depth);
    }
    if (!object.isEmpty())
        m_out += '\n';
    appendIndent(depth);
    m_out += '}';
}

// A member of an object at `depth`.
void JsonText::appendMember(const QString &key, const QJsonValue &value, int depth)
{
    appendIndent(depth + 1);
    appendString(key);
    m_out += ": ";
    if (const Elements *made = madeFor(key, value, depth)) {
        appendArray(*made, depth + 1);
        return;
    }
    if (m_made && depth == 0) {
        m_inMadeList = key == m_made->list;
        appendValue(value, depth + 1);
        m_inMadeList = false;
        return;
    }
    appendValue(value, depth + 1);
}

const JsonText::Elements *JsonText::madeFor(const QString &key, const QJsonValue &value, int depth)
{
    // The objects of the top-level list are written at depth 2.
    if (!m_inMadeList || depth != 2 || key != m_made->key || !value.isArray() ||
        !value.toArray().isEmpty() || m_madeIndex < 0 || m_madeIndex >= int(m_made->made.size()))
        return nullptr;
    return &m_made->made[size_t(m_madeIndex)];
}

JsonText::Elements JsonText::elementsOf(const QJsonArray &array)
{
    return {array.size(), [&array](int i) { return array.at(i); }};
}

void JsonText::appendArray(const Elements &elements, int depth)
{
    m_out += "[\n";
    if (m_parallel && elements.count >= kParallelElements)
        appendInChunks(elements, depth + 1);
    else
        appendElements(elements, 0, elements.count, depth + 1);
    appendIndent(depth);
    m_out += ']';
}

// The elements, written by writers of their own on several threads; their
// texts become parts of this one's. A long array goes in waves of one chunk
// per thread. Each wave is written while the texts of the one before are
// given away, so that what takes them (a data file's encoding, digest and
// write) runs beside the writing instead of between its waves; at most two
// waves are held at once.
void JsonText::appendInChunks(const Elements &elements, int depth)
{
    givePart(std::move(m_out));
    m_out = QByteArray();
    const int threads = ParallelChunks::chunkCount(elements.count, kParallelElements);
    const int wave = threads * kWaveChunkElements;
    std::future<std::vector<QByteArray>> written;
    for (int from = 0; from < elements.count; from += wave) {
        const int count = std::min(wave, elements.count - from);
        std::future<std::vector<QByteArray>> writing =
            std::async(std::launch::async, [this, &elements, from, count, depth] {
                BackgroundPriority::lowerCurrentThread();
                return writeWave(elements, from, count, depth);
            });
        if (written.valid())
            giveParts(written.get());
        written = std::move(writing);
    }
    if (written.valid())
        giveParts(written.get());
}

std::vector<QByteArray> JsonText::writeWave(const Elements &elements, int from, int count,
                                            int depth) const
{
    // A chunk writer places made arrays as this one would.
    JsonText chunkWriter(false);
    chunkWriter.m_made = m_made;
    chunkWriter.m_inMadeList = m_inMadeList;
    std::vector<JsonText> chunks(ParallelChunks::chunkCount(count, kParallelElements), chunkWriter);
    ParallelChunks::run(count, kParallelElements, [&](int chunk, int begin, int end) {
        chunks[size_t(chunk)].appendElements(elements, from + begin, from + end, depth);
    });
    std::vector<QByteArray> texts;
    texts.reserve(chunks.size());
    for (JsonText &chunk : chunks)
        texts.push_back(std::move(chunk.m_out));
    return texts;
}

void JsonText::giveParts(std::vector<QByteArray> parts)
{
    for (QByteArray &part : parts)
        givePart(std::move(part));
}

void JsonText::givePart(QByteArray part)
{
    (*m_take)(std::move(part));
}

// The elements [begin, end) with their separators, the last of the array
// followed by its line break.
void JsonText::appendElements(const Elements &elements, int begin, int end, int depth)
{
    const int start = m_out.size();
    for (int i = begin; i < end; ++i) {
        appendIndent(depth);
        if (m_inMadeList && depth == 2)
            m_madeIndex = i;
        appendValue(elements.at(i), depth);
        m_out += i + 1 < elements.count ? ",\n" : "\n";
        // The elements of a long array are alike: the first gives the room
        // the rest will take, and the text is not moved as it grows.
        if (i == begin && end - begin >= kParallelElements)
            m_out.reserve(start + (m_out.size() - start) * (end - begin) * 9 / 8);
    }
}

void JsonText::appendString(const QString &text)
{
    if (!isPlainText(text)) {
        m_out += qtText(text);
        return;
    }
    m_out += '"';
    m_out += text.toLatin1();
    m_out += '"';
}

void JsonText::appendNumber(double number)
{
    if (std::trunc(number) == number && std::abs(number) < kExactIntegers)
        m_out += QByteArray::number(static_cast<qint64>(number));
    else
        m_out += qtText(number);
}

// `value` as Qt writes it: the element of a one-element compact array.
QByteArray JsonText::qtText(const QJsonValue &value)
{
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}
