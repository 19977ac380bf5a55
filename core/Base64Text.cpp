#include "Base64Text.h"

#include "ParallelChunks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace {

// Groups of 3 bytes (4 characters) per thread: fewer are done faster on one.
constexpr int kGroupsPerThread = 256 * 1024;

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A character outside the alphabet, in every table below: a bit no group
// of 3 bytes has.
constexpr quint32 kRefused = 0x01000000;

// For each of the 4 places of a character in a group, the bits its 6-bit
// value gives the group's 3 bytes, laid out as those bytes stand in memory
// (first byte lowest): one lookup per character and three ORs decode a group.
using DecodingTables = std::array<std::array<quint32, 256>, 4>;

DecodingTables decodingTables()
{
    DecodingTables tables;
    for (auto &table : tables)
        table.fill(kRefused);
    for (quint32 v = 0; v < 64; ++v) {
        const uchar c = uchar(kAlphabet[v]);
        tables[0][c] = v << 2;
        tables[1][c] = (v >> 4) | ((v & 0x0f) << 12);
        tables[2][c] = ((v >> 2) << 8) | ((v & 0x03) << 22);
        tables[3][c] = v << 16;
    }
    return tables;
}

// The bytes of parts one after the other, read from a position on.
class PartsReader
{
public:
    PartsReader(const std::vector<QByteArray> &parts, qint64 at)
        : m_parts(parts)
    {
        while (m_part < m_parts.size() && at >= m_parts[m_part].size())
            at -= m_parts[m_part++].size();
        m_at = int(at);
    }

    // The next byte; 0 past the end.
    uchar next()
    {
        skipEndedParts();
        if (m_part >= m_parts.size())
            return 0;
        return uchar(m_parts[m_part].at(m_at++));
    }

    // The bytes from here to the end of the part they are in, and how many.
    const uchar *span(int *size)
    {
        skipEndedParts();
        if (m_part >= m_parts.size()) {
            *size = 0;
            return nullptr;
        }
        *size = m_parts[m_part].size() - m_at;
        return reinterpret_cast<const uchar *>(m_parts[m_part].constData()) + m_at;
    }

    // Moves on by `size` bytes of the current part's span.
    void skip(int size) { m_at += size; }

private:
    void skipEndedParts()
    {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }

    const std::vector<QByteArray> &m_parts;
    size_t m_part = 0;
    int m_at = 0;
};

void encodeGroup(uchar a, uchar b, uchar c, char *out)
{
    out[0] = kAlphabet[a >> 2];
    out[1] = kAlphabet[((a & 0x03) << 4) | (b >> 4)];
    out[2] = kAlphabet[((b & 0x0f) << 2) | (c >> 6)];
    out[3] = kAlphabet[c & 0x3f];
}

} // namespace

QByteArray Base64Text::encode(const std::vector<QByteArray> &parts, int spare)
{
    qint64 size = 0;
    for (const QByteArray &part : parts)
        size += part.size();
    const int groups = int((size + 2) / 3);
    QByteArray text;
    text.reserve(groups * 4 + spare);
    text.resize(groups * 4);
    encodeGroups(parts, groups, text.data());
    // The last group pads what it lacks.
    const int missing = int(qint64(groups) * 3 - size);
    for (int i = 0; i < missing; ++i)
        text[text.size() - 1 - i] = '=';
    return text;
}

void Base64Text::encodeGroups(const std::vector<QByteArray> &parts, int groups, char *out)
{
    ParallelChunks::run(groups, kGroupsPerThread, [&](int, int begin, int end) {
        PartsReader reader(parts, qint64(begin) * 3);
        for (int g = begin; g < end;) {
            // The groups that lie whole in one part are read straight from
            // it; only a group across two parts (or past the end) is read a
            // byte at a time.
            int size = 0;
            const uchar *bytes = reader.span(&size);
            const int whole = std::min(end - g, size / 3);
            for (int i = 0; i < whole; ++i, bytes += 3)
                encodeGroup(bytes[0], bytes[1], bytes[2], out + qint64(g + i) * 4);
            reader.skip(whole * 3);
            g += whole;
            if (g < end) {
                const uchar a = reader.next();
                const uchar b = reader.next();
                const uchar c = reader.next();
                encodeGroup(a, b, c, out + qint64(g) * 4);
                ++g;
            }
        }
    });
}

QByteArray::FromBase64Result Base64Text::decode(const QByteArray &text)
{
    const auto strict = [](const QByteArray &part) {
        return QByteArray::fromBase64Encoding(part, QByteArray::AbortOnBase64DecodingErrors);
    };
    // Whole groups without padding decode alone; the last group (and any
    // text that is not whole groups) is left to Qt, as is any text refused
    // here, so that what is refused and why stays Qt's.
    const int groups = text.size() / 4 - 1;
    if (text.size() % 4 != 0 || ParallelChunks::chunkCount(groups, kGroupsPerThread) < 2)
        return strict(text);
    QByteArray bytes;
    bytes.reserve(groups * 3 + 3);
    bytes.resize(groups * 3);
    std::atomic<bool> refused{false};
    const char *in = text.constData();
    char *out = bytes.data();
    ParallelChunks::run(groups, kGroupsPerThread, [&](int, int begin, int end) {
        if (!decodeGroups(in + qint64(begin) * 4, end - begin, out + qint64(begin) * 3))
            refused = true;
    });
    if (refused)
        return strict(text);
    const QByteArray::FromBase64Result last = strict(text.right(4));
    if (!last)
        return strict(text);
    bytes += last.decoded;
    return {bytes, QByteArray::Base64DecodingStatus::Ok};
}

bool Base64Text::decodeGroups(const char *text, int groups, char *out)
{
    static const DecodingTables tables = decodingTables();
    const uchar *c = reinterpret_cast<const uchar *>(text);
    for (int g = 0; g < groups; ++g, c += 4, out += 3) {
        const quint32 group = tables[0][c[0]] | tables[1][c[1]] | tables[2][c[2]] | tables[3][c[3]];
        if (group & kRefused)
            return false;
        out[0] = char(group);
        out[1] = char(group >> 8);
        out[2] = char(group >> 16);
    }
    return true;
}
