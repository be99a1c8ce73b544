// Opening and reading the game's files without ever waiting on what is not a file.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The path is opened once and its descriptor checked: whatever stands at the path when
// it is opened is what is read. Without O_NONBLOCK, opening a FIFO waits for a writer.
int open_file(const char* path, char* why, int why_size, struct stat* st)
{
    why[0] = 0;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        describe_open_failure(path, errno, why, why_size);
        return -1;
    }
    struct stat own;
    if (!st) st = &own;
    if (fstat(fd, st) != 0) {
        describe_open_failure(path, errno, why, why_size);
        close(fd);
        return -1;
    }
    if (!S_ISREG(st->st_mode)) {
        std::snprintf(why, (size_t)why_size, "not a file");
        close(fd);
        return -1;
    }
    return fd;
}

bool readable_file(const char* path, char* why, int why_size, struct stat* st)
{
    int fd = open_file(path, why, why_size, st);
    if (fd < 0) return false;
    close(fd);
    return true;
}

long read_file_into(const char* path, uint8_t* buf, long capacity, char* why, int why_size,
                    struct stat* st)
{
    int fd = open_file(path, why, why_size, st);
    if (fd < 0) return -1;
    long size = 0;
    while (size < capacity) {
        ssize_t n = read(fd, buf + size, (size_t)(capacity - size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::snprintf(why, (size_t)why_size, "it cannot be read");
            close(fd);
            return -1;
        }
        if (n == 0) break;
        size += n;
    }
    close(fd);
    return size;
}

// A missing folder is told by report_failure, which looks for it itself.
void describe_open_failure(const char* path, int error, char* why, int why_size)
{
    if (error == ENOENT) std::snprintf(why, (size_t)why_size, "missing");
    else std::snprintf(why, (size_t)why_size, "%s", std::strerror(error));
}

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
