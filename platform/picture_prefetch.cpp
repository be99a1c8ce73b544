// Reading a load's picture files on helper threads, ahead of the game asking for them.
//
// A full load reads 29 files one after another on the main thread. When a load starts
// as the last full one did, the rest of that one's files are decoded on a few helper
// threads while the main thread makes textures of those already decoded, a few files
// ahead at most. Whatever the load has not asked for by the end of its frame is dropped:
// nothing is read in the background between frames, and every load reads its files again.
#include "platform/internal.h"
#include "platform/picture_prefetch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <malloc.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

enum JobState { job_queued, job_running, job_done, job_taken };

struct Job {
    std::string path;
    int key = -1;
    JobState state = job_queued;
    int result = -1;
    struct stat file {};
    DecodedImage image;
    char why[256] = "";
};

// Decoded files not yet taken, at most: bounds the memory held ahead of the game.
const int ahead = 8;
const int max_helpers = 6;
// Decoding a picture takes little stack; the default of 8 MB each is address space that
// an address-space limit counts.
const size_t helper_stack = 512 << 10;

std::mutex g_lock;
std::condition_variable g_work, g_done;
std::vector<Job> g_jobs;
PictureLimits g_limits;
size_t g_next;     // the next job a helper picks
size_t g_taken;    // jobs taken or passed over by the main thread
int g_running;
bool g_quit;
pthread_t g_helpers[max_helpers];
int g_helper_count;
int g_read_ahead;  // decodes taken from the helpers

bool can_pick() { return g_next < g_jobs.size() && g_next < g_taken + ahead; }

void helper()
{
    std::unique_lock<std::mutex> hold(g_lock);
    for (;;) {
        g_work.wait(hold, [] {
            while (g_next < g_jobs.size() && g_jobs[g_next].state == job_taken) g_next++;
            return g_quit || can_pick();
        });
        if (g_quit) return;
        Job& job = g_jobs[g_next++];
        job.state = job_running;
        g_running++;
        PictureLimits limits = g_limits;
        hold.unlock();
        job.file = {};
        job.result = decode_png_file(job.path.c_str(), &job.image, job.why, sizeof job.why,
                                     job.key, limits, &job.file);
        hold.lock();
        job.state = job_done;
        g_running--;
        g_done.notify_all();
    }
}

void* helper_thread(void*)
{
    helper();
    return nullptr;
}

}  // namespace

void prefetch_start(const std::vector<PrefetchFile>& files, PictureLimits limits)
{
    prefetch_drop();
    if (files.empty()) return;
    if (g_helper_count == 0) {
        // The game may end the process with exit() mid-run: the helpers must be joined
        // before the statics they use are destroyed.
        static bool at_exit = std::atexit(prefetch_shutdown) == 0;
        (void)at_exit;
        // No thread from here on takes a malloc arena of its own: each reserves 64 MB of
        // address space, and the pixels the helpers decode have pages of their own.
        mallopt(M_ARENA_MAX, 1);
        unsigned cores = std::thread::hardware_concurrency();
        int n = (int)std::min((unsigned)max_helpers, std::max(1u, cores > 1 ? cores - 1 : 1));
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, helper_stack);
        std::lock_guard<std::mutex> hold(g_lock);
        g_quit = false;
        // Helpers that cannot be made are done without: with none, every file is read
        // by the main thread as it asks for it.
        while (g_helper_count < n &&
               pthread_create(&g_helpers[g_helper_count], &attr, helper_thread, nullptr) == 0)
            g_helper_count++;
        pthread_attr_destroy(&attr);
    }
    if (g_helper_count == 0) return;
    std::lock_guard<std::mutex> hold(g_lock);
    g_jobs.clear();
    g_jobs.resize(files.size());
    for (size_t i = 0; i < files.size(); i++) {
        g_jobs[i].path = files[i].path;
        g_jobs[i].key = files[i].key;
    }
    g_limits = limits;
    g_next = g_taken = 0;
    g_work.notify_all();
}

bool prefetch_take(const char* path, int key, const struct stat& file, DecodedImage* out,
                   int* result, char* why, int why_size)
{
    std::unique_lock<std::mutex> hold(g_lock);
    for (Job& job : g_jobs) {
        if (job.state == job_taken || job.key != key || job.path != path) continue;
        if (job.state == job_queued) {
            // Not begun: the main thread reads it itself, now.
            job.state = job_taken;
            g_taken++;
            g_work.notify_all();
            return false;
        }
        g_done.wait(hold, [&] { return job.state == job_done; });
        job.state = job_taken;
        g_taken++;
        g_work.notify_all();
        // A file that changed after it was read is read again.
        if (!same_file(job.file, file)) return false;
        *out = std::move(job.image);
        *result = job.result;
        g_read_ahead++;
        std::snprintf(why, (size_t)why_size, "%s", job.why);
        return true;
    }
    return false;
}

void prefetch_drop()
{
    std::unique_lock<std::mutex> hold(g_lock);
    g_next = g_jobs.size();
    g_done.wait(hold, [] { return g_running == 0; });
    g_jobs.clear();
    g_next = g_taken = 0;
}

int headless_pictures_read_ahead() { return g_read_ahead; }

int headless_pictures_held_ahead()
{
    std::lock_guard<std::mutex> hold(g_lock);
    int n = 0;
    for (const Job& job : g_jobs) n += job.state != job_taken;
    return n;
}

void headless_wait_for_read_ahead()
{
    std::unique_lock<std::mutex> hold(g_lock);
    g_done.wait(hold, [] {
        while (g_next < g_jobs.size() && g_jobs[g_next].state == job_taken) g_next++;
        return g_running == 0 && !can_pick();
    });
}

void prefetch_shutdown()
{
    prefetch_drop();
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_quit = true;
        g_work.notify_all();
    }
    for (int i = 0; i < g_helper_count; i++) pthread_join(g_helpers[i], nullptr);
    g_helper_count = 0;
}
