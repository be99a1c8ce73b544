// One line on stderr for each file that fails to load, until that file loads again.
#include "platform/internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a failure was said of: a file as it was then, or a folder that was missing.
struct Failure {
    char path[256];               // "" when the record is free
    char use[64];                 // what the file was loaded as ("" for any use)
    char cause[192];
    bool folder;
    struct stat file;             // as it was when it was said
};

const int max_failures = 128;
Failure g_failures[max_failures];
int g_next_failure;

Failure* find(const char* path, const char* use, const char* cause, bool folder)
{
    for (Failure& f : g_failures)
        if (f.path[0] && f.folder == folder && std::strcmp(f.path, path) == 0 &&
            std::strcmp(f.use, use) == 0 &&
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

// The folder part of path ("./img" of "./img/title.png"); false when it has none.
bool folder_of(const char* path, char* folder, int size)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash || slash == path || slash - path >= size) return false;
    std::memcpy(folder, path, (size_t)(slash - path));
    folder[slash - path] = 0;
    return true;
}

bool folder_missing(const char* path, char* folder, int size)
{
    struct stat st;
    return folder_of(path, folder, size) && stat(folder, &st) != 0 &&
           (errno == ENOENT || errno == ENOTDIR);
}

// Nothing more is said of the files of a missing folder: the game runs from the wrong
// place, and one line says so.
void report_missing_folder(const char* folder)
{
    if (find(folder, "", "", true)) return;
    Failure* f = free_record();
    *f = Failure();
    std::snprintf(f->path, sizeof f->path, "%s", folder);
    f->folder = true;
    char cwd[512];
    if (!getcwd(cwd, sizeof cwd)) std::snprintf(cwd, sizeof cwd, "?");
    std::fprintf(stderr,
                 "kurumoara: cannot load anything from %s: there is no such folder in %s "
                 "(run the game from the folder that holds img, se and bgm)\n", folder, cwd);
}

}  // namespace

void report_failure(const char* path, const char* cause, const char* use)
{
    if (!path) return;
    if (!use) use = "";
    char folder[256];
    if (folder_missing(path, folder, sizeof folder)) {
        report_missing_folder(folder);
        return;
    }
    if (std::strlen(path) >= sizeof g_failures[0].path ||
        std::strlen(use) >= sizeof g_failures[0].use) {
        std::fprintf(stderr, "kurumoara: cannot load %s: %s\n", path, cause);
        return;  // too long to remember; no path of the game's is
    }
    // The same cause of a file that has changed since is news: say it again.
    struct stat st;
    if (stat(path, &st) != 0) std::memset(&st, 0, sizeof st);
    Failure* f = find(path, use, cause, false);
    if (f && same_file(f->file, st)) return;
    if (!f) {
        f = free_record();
        *f = Failure();
        std::snprintf(f->path, sizeof f->path, "%s", path);
        std::snprintf(f->use, sizeof f->use, "%s", use);
        std::snprintf(f->cause, sizeof f->cause, "%s", cause);
    }
    f->file = st;
    std::fprintf(stderr, "kurumoara: cannot load %s: %s\n", path, cause);
}

void report_loaded(const char* path, const char* use)
{
    if (!path) return;
    char folder[256];
    bool in_folder = folder_of(path, folder, sizeof folder);
    for (Failure& f : g_failures) {
        if (!f.path[0]) continue;
        if (f.folder) {
            if (in_folder && std::strcmp(f.path, folder) == 0) f.path[0] = 0;
        } else if (std::strcmp(f.path, path) == 0 &&
                   (!use || !f.use[0] || std::strcmp(f.use, use) == 0)) {
            f.path[0] = 0;
        }
    }
}
