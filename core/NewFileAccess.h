#pragma once

#include "FileAccess.h"

#include <sys/types.h>

// What a file made now in a folder would let users do: what a copy is given
// when the file it was to replace has left its name by the time it takes it
// (moved away, removed, a link put in its place), as though the name had
// been free from the start.
class NewFileAccess
{
public:
    // Of a file of `owner` and of the group `group` (as the system made the
    // copy in the folder), made with the mode 0666 in the folder held open
    // as `folder`: the folder's default ACL gives it its entries, or, where
    // the folder has none (or its file system keeps none), the process's
    // umask takes from that mode. Where the default ACL cannot be read or is
    // no sound one, or the umask cannot be told, its owner's alone.
    static FileAccess in(int folder, uid_t owner, gid_t group);
};
