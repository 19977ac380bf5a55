#pragma once

// The memory pages of a buffer that will not be read again, given back to
// the system while the buffer itself lives on (it reads as zeros there).
class MemoryPages
{
public:
    // Gives back the whole pages of text[from, to); returns where the next
    // call on the same buffer starts (the first byte not given back).
    static int giveBack(char *text, int from, int to);
};
