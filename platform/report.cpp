// One line on stderr for each file that fails to load, until that file loads again.
#include "platform/internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Failure {
    char path[256];
    char cause[192];
};

const int max_failures = 128;
Failure g_failures[max_failures];
int g_next_failure;

// A file and a cause said already: a file whose fault changes back and forth is named
// once for each of its causes.
Failure* find(const char* path, const char* cause)
{
    for (Failure& f : g_failures)
        if (f.path[0] && std::strcmp(f.path, path) == 0 &&
            std::strncmp(f.cause, cause, sizeof f.cause - 1) == 0)
            return &f;
    return nullptr;
}

Failure* free_record()
{
    for (Failure& f : g_failures)
        if (!f.path[0]) return &f;
    Failure* f = &g_failures[g_next_failure];  // full: the oldest goes
    g_next_failure = (g_next_failure + 1) % max_failures;
    return f;
}

}  // namespace

void report_failure(const char* path, const char* cause)
{
    if (!path) return;
    if (std::strlen(path) >= sizeof g_failures[0].path) {
        std::fprintf(stderr, "kurumoara: cannot load %s: %s\n", path, cause);
        return;  // too long to remember; no path of the game's is
    }
    if (find(path, cause)) return;
    Failure* f = free_record();
    std::snprintf(f->path, sizeof f->path, "%s", path);
    std::snprintf(f->cause, sizeof f->cause, "%s", cause);
    std::fprintf(stderr, "kurumoara: cannot load %s: %s\n", path, cause);
}

void report_loaded(const char* path)
{
    if (!path) return;
    for (Failure& f : g_failures)
        if (f.path[0] && std::strcmp(f.path, path) == 0) f.path[0] = 0;
}

bool readable_file(const char* path, char* why, int why_size, struct stat* st)
{
    why[0] = 0;
    struct stat own;
    if (!st) st = &own;
    if (stat(path, st) != 0 || access(path, R_OK) != 0) {
        describe_open_failure(path, errno, why, why_size);
        return false;
    }
    if (!S_ISREG(st->st_mode)) {
        std::snprintf(why, (size_t)why_size, "not a file");
        return false;
    }
    return true;
}

void describe_open_failure(const char* path, int error, char* why, int why_size)
{
    if (error != ENOENT) {
        std::snprintf(why, (size_t)why_size, "%s", std::strerror(error));
        return;
    }
    // A missing folder means the game runs from the wrong place: say where it looked.
    char folder[256];
    std::snprintf(folder, sizeof folder, "%s", path);
    char* slash = std::strrchr(folder, '/');
    struct stat st;
    if (slash && slash != folder) {
        *slash = 0;
        if (stat(folder, &st) != 0) {
            char cwd[512];
            if (!getcwd(cwd, sizeof cwd)) std::snprintf(cwd, sizeof cwd, "?");
            std::snprintf(why, (size_t)why_size,
                          "missing: there is no folder %s in %s (run the game from the "
                          "folder that holds img, se and bgm)", folder, cwd);
            return;
        }
    }
    std::snprintf(why, (size_t)why_size, "missing");
}
