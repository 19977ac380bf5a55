#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The memory the process may still take, as the system tells it: what the
// machine has available (free, or given back by its caches), what the
// process's limits of address space and data leave it, and what the memory
// limit of its control group leaves (each group up to the root: a parent's
// limit binds its children too). The least of them, so that a file is
// opened only when the process can take what it needs, in a container too.
struct AvailableMemory
{
    // A limit and what is held under it; -1 when not known (or no limit).
    // A limit whose use is not known bounds what is free by itself.
    struct Limit
    {
        qint64 limit = -1;
        qint64 used = -1;
        // What the system gives back of the use when asked (its file caches).
        qint64 reclaimable = 0;
    };

    // /proc/meminfo's MemAvailable.
    qint64 machine = -1;
    // RLIMIT_AS beside VmSize, RLIMIT_DATA beside VmData.
    Limit addressSpace;
    Limit data;
    // The address space that the process takes beside its memory while a
    // file is read and shown, which only an address-space limit counts: the
    // stacks of the threads the reading starts (ParallelChunks' and a few
    // more) and the room a heap of the allocator keeps for itself.
    qint64 addressSpaceReserve = 0;
    // The memory limits of the process's control groups, its own first.
    QVector<Limit> groups;

    // The least that any of them leaves, or -1 when none tells.
    qint64 bytes() const;

    // The figures of the running process, its files read under `root`
    // ("/proc/meminfo", "/proc/self/status", "/proc/self/cgroup",
    // "/proc/self/mountinfo" and the control groups' files where
    // mountinfo mounts them).
    static AvailableMemory read(const QString &root = QStringLiteral("/"));
};
