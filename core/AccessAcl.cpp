#include "AccessAcl.h"

namespace {

constexpr quint32 kVersion = 2;
constexpr int kHeaderSize = 4;
constexpr int kEntrySize = 8;
constexpr unsigned kWrite = 02;

quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

std::optional<AccessAcl::Tag> tagOf(quint32 number)
{
    switch (number) {
    case 0x01:
        return AccessAcl::Tag::Owner;
    case 0x02:
        return AccessAcl::Tag::User;
    case 0x04:
        return AccessAcl::Tag::OwningGroup;
    case 0x08:
        return AccessAcl::Tag::Group;
    case 0x10:
        return AccessAcl::Tag::Mask;
    case 0x20:
        return AccessAcl::Tag::Others;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<AccessAcl> AccessAcl::parse(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize || (bytes.size() - kHeaderSize) % kEntrySize != 0 ||
        littleEndian(bytes, 0, 4) != kVersion)
        return std::nullopt;
    AccessAcl acl;
    int counts[6] = {};
    for (int at = kHeaderSize; at < bytes.size(); at += kEntrySize) {
        const std::optional<Tag> tag = tagOf(littleEndian(bytes, at, 2));
        const unsigned permissions = littleEndian(bytes, at + 2, 2);
        if (!tag || permissions > 07)
            return std::nullopt;
        ++counts[int(*tag)];
        if (*tag == Tag::Mask)
            acl.m_mask = permissions;
        acl.m_entries.push_back({*tag, permissions, littleEndian(bytes, at + 4, 4)});
    }
    const bool named = counts[int(Tag::User)] + counts[int(Tag::Group)] > 0;
    if (counts[int(Tag::Owner)] != 1 || counts[int(Tag::OwningGroup)] != 1 ||
        counts[int(Tag::Others)] != 1 || counts[int(Tag::Mask)] > 1 ||
        (named && counts[int(Tag::Mask)] == 0))
        return std::nullopt;
    return acl;
}

bool AccessAcl::allowsWrite(const Entry &entry) const
{
    if (!(entry.permissions & kWrite))
        return false;
    switch (entry.tag) {
    case Tag::User:
    case Tag::OwningGroup:
    case Tag::Group:
        return m_mask & kWrite;
    case Tag::Mask:
        return false;
    case Tag::Owner:
    case Tag::Others:
        return true;
    }
    return true;
}
