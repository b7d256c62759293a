// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef BANDPOOL_H
#define BANDPOOL_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that share out the bands of one job with the thread that asks
// for it, and sleep in between. Threads start when a job first needs them and
// stop with the pool.
class BandPool
{
public:
    BandPool() = default;
    ~BandPool();
    BandPool(const BandPool &) = delete;
    BandPool &operator=(const BandPool &) = delete;

    // Calls work(band) once for every band in [0, bands), on the calling
    // thread and at most threads - 1 others, each taking the next band not yet
    // taken; returns, when every band is done, how many threads took part.
    int run(int bands, int threads, const std::function<void(int)> &work);

    // Threads started so far, besides the callers'.
    int workers() const { return int(pool.size()); }

private:
    void serve(int index);
    void takeBands();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    // The job, written under the mutex before a new generation is announced.
    const std::function<void(int)> *job = nullptr;
    int bandCount = 0;
    int helpers = 0;
    int busy = 0;
    unsigned generation = 0;
    bool stopping = false;
    std::atomic<int> nextBand{0};
    std::vector<std::thread> pool;
};

#endif // BANDPOOL_H
