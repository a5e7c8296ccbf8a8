#pragma once
// Work that falls into independent items (the 16 palettes of a large box, the tiles of a mural) done
// on a few threads at once. Each item is worked out alone and writes only its own result, so the
// results are those of doing the items one by one, bit for bit.

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

// At most this many threads, and no more than the machine has cores.
inline constexpr int kMostSideBySideThreads = 8;

inline int SideBySideThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMostSideBySideThreads);
}

// Calls each(i) for every i in [0, count), item i on thread i % threads (the caller's thread taking
// its share), and returns when all are done.
inline void RunSideBySide(int count, const std::function<void(int)>& each) {
    const int threads = SideBySideThreads();
    const auto share = [&](int first) {
        for (int i = first; i < count; i += threads) {
            each(i);
        }
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads && t < count; ++t) {
        helpers.emplace_back(share, t);
    }
    share(0);
    // Leaving, the helpers are joined.
}
