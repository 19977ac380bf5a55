#pragma once

#include <sys/stat.h>

// What tells a file written since from one left as it was, where its device
// and inode do not (a write in place, a truncation, an append keep them): a
// time the system sets at every write, to the nanosecond, and the size.
struct FileStamp
{
    long long seconds = 0;
    long long nanoseconds = 0;
    long long size = 0;

    // By its change time, which no one can set: every write, every new name
    // or permission moves it.
    static FileStamp changeOf(const struct stat &file)
    {
        return {file.st_ctim.tv_sec, file.st_ctim.tv_nsec, file.st_size};
    }
    // By its modification time, which a rename keeps (the change time of a
    // file moves with the rename that puts it in its place).
    static FileStamp modificationOf(const struct stat &file)
    {
        return {file.st_mtim.tv_sec, file.st_mtim.tv_nsec, file.st_size};
    }

    bool operator==(const FileStamp &other) const
    {
        return seconds == other.seconds && nanoseconds == other.nanoseconds && size == other.size;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
