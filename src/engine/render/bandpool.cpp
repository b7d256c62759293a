// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "bandpool.h"

#include <algorithm>
#include <system_error>

// Shares numbered bands of work between the calling thread and helper threads that sleep between
// jobs. run() publishes a job under the mutex, then caller and helpers draw band numbers from one
// atomic counter until none remain. The destructor wakes the sleepers with the stop flag set and
// joins them.
BandPool::~BandPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread &thread : pool)
        thread.join();
}

int BandPool::run(int bands, int threads, const std::function<void(int)> &work)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The caller takes bands too: 3 bands and 4 threads want 2 helpers.
    int wanted = std::min(threads, bands) - 1;
    while (int(pool.size()) < wanted) {
        const int index = int(pool.size());
        try {
            pool.emplace_back([this, index] { serve(index); });
        } catch (const std::system_error &) {
            // No more threads to be had: the frame is shared among those
            // there are, or painted here alone.
            wanted = int(pool.size());
        }
    }
    if (wanted <= 0) {
        lock.unlock();
        for (int band = 0; band < bands; ++band)
            work(band);
        return 1;
    }
    job = &work;
    bandCount = bands;
    helpers = wanted;
    busy = wanted;
    nextBand.store(0, std::memory_order_relaxed);
    ++generation;
    lock.unlock();
    wake.notify_all();

    takeBands();

    lock.lock();
    // The job is only a pointer to the caller's function, so no helper may still be using it on
    // return.
    finished.wait(lock, [this] { return busy == 0; });
    job = nullptr;
    return wanted + 1;
}

void BandPool::takeBands()
{
    for (int band = nextBand.fetch_add(1); band < bandCount; band = nextBand.fetch_add(1))
        (*job)(band);
}

void BandPool::serve(int index)
{
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // Comparing generations catches a job published before this thread began to wait.
        wake.wait(lock, [&] { return stopping || generation != seen; });
        if (stopping)
            return;
        seen = generation;
        // Threads the job does not ask for sleep on.
        if (index >= helpers)
            continue;
        lock.unlock();
        takeBands();
        lock.lock();
        if (--busy == 0)
            finished.notify_one();
    }
}
