/*
 * Shares numbered bands of work between the calling thread and helper threads kept from job to
 * job. run publishes a job under the mutex and wakes the helpers; caller and helpers then claim
 * bands from one atomic counter until they run out.
 */
#include "bandpool.h"

#include <algorithm>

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

void BandPool::run(int bands, int threads, const std::function<void(int)> &work)
{
    // The caller takes bands too: 8 threads for 3 bands need 2 helpers.
    const int wanted = std::min(threads, bands) - 1;
    if (wanted <= 0) {
        for (int band = 0; band < bands; ++band)
            work(band);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex);
    while (int(pool.size()) < wanted) {
        const int index = int(pool.size());
        pool.emplace_back([this, index] { serve(index); });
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
    // Helpers reach the caller's work object through job, so run must outlast them.
    finished.wait(lock, [this] { return busy == 0; });
    job = nullptr;
}

void BandPool::takeBands()
{
    for (int band = nextBand.fetch_add(1); band < bandCount; band = nextBand.fetch_add(1))
        (*job)(band);
}

void BandPool::serve(int index)
{
    // A thread started by run gets the mutex only after generation has moved on, so it joins that
    // job.
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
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
