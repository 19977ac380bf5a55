#pragma once

#include <QtGlobal>

// The memory pages of large buffers: made present before they are filled,
// given back once they will not be read again.
class MemoryPages
{
public:
    // Makes the whole pages of a fresh buffer's `size` bytes present in one
    // call, where writing them would fault on each page in turn (in a
    // virtual machine each fault costs several times its work).
    static void makePresent(char *data, qint64 size);
    // Gives back the whole pages of text[from, to), which will not be read
    // again, while the buffer itself lives on (it reads as zeros there);
    // returns where the next call on the same buffer starts (the first byte
    // not given back).
    static int giveBack(char *text, int from, int to);
};
