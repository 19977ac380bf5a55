#include "Shake.h"

#include "ShakenIncubation.h"

#include <QQmlEngine>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPoints = int(Shake::Point::PagePiece) + 1;

// The longest usual delay of each point, in milliseconds: about what a
// loaded machine of two cores holds a thread or a frame back.
constexpr std::array<int, kPoints> kLongest = {
    40, // WorkerStart
    40, // WorkerEnd
    40, // SamplesRead
    40, // SamplesHandBack
    20, // PageMaking
    12, // PagePiece
};

struct Seed
{
    bool set = false;
    quint64 value = 0;
};

Seed seedFromEnvironment()
{
#ifdef VALTRIX_SHAKE
    const char *text = std::getenv("VALTRIX_SHAKE_SEED");
    if (!text || !*text)
        return {};
    char *end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end) {
        std::fprintf(stderr, "VALTRIX_SHAKE_SEED=%s is no number: nothing is shaken\n", text);
        return {};
    }
    std::fprintf(stderr, "VALTRIX_SHAKE_SEED=%llu: seeded delays at the asynchronous points\n",
                 value);
    return {true, value};
#else
    return {};
#endif
}

const Seed &theSeed()
{
    static const Seed seed = seedFromEnvironment();
    return seed;
}

// How often each point has drawn a delay.
std::array<std::atomic<quint64>, kPoints> &draws()
{
    static std::array<std::atomic<quint64>, kPoints> counts{};
    return counts;
}

quint64 mixed(quint64 x)
{
    // splitmix64's finaliser: neighbouring inputs give unrelated outputs.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

#ifdef VALTRIX_SHAKE
// Read when the library is loaded, so that each program says its seed first.
const bool Shake::s_on = theSeed().set;
#endif

quint64 Shake::seed()
{
    return theSeed().value;
}

int Shake::delayMs(Point point)
{
    if (!isOn())
        return 0;
    const int index = int(point);
    const quint64 draw = draws()[index].fetch_add(1, std::memory_order_relaxed);
    const quint64 random = mixed(mixed(seed() ^ mixed(quint64(index) + 1)) + draw);
    const int longest = kLongest[index];
    // A quarter of the time no delay, now and then a stall several times as
    // long, else anything up to the usual longest.
    switch (random % 16) {
    case 0:
    case 1:
    case 2:
    case 3:
        return 0;
    case 4:
        return int((random >> 8) % quint64(4 * longest)) + 1;
    default:
        return int((random >> 8) % quint64(longest)) + 1;
    }
}

void Shake::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void Shake::shakeIncubation(QQmlEngine *engine)
{
    if (isOn() && engine)
        engine->setIncubationController(new ShakenIncubation(engine));
}
