// Opening and reading the game's files: pictures, sound effects and tunes.
#pragma once
#include <cstdint>
#include <sys/stat.h>

// Opens path to read without waiting: a FIFO or a device in a file's place is turned
// away, not waited on. The descriptor of a regular file, its status as opened in *st if
// given, or -1 with the cause in why.
int open_file(const char* path, char* why, int why_size, struct stat* st = nullptr);
// True when path is a file that can be read, with its status in *st if given; otherwise
// false with the cause in why.
bool readable_file(const char* path, char* why, int why_size, struct stat* st = nullptr);
// Reads at most `capacity` bytes of the file into buf, its status as opened in *st if
// given: the bytes read (capacity when there may be more), or -1 with the cause in why.
long read_file_into(const char* path, uint8_t* buf, long capacity, char* why, int why_size,
                    struct stat* st = nullptr);
// The cause of a failed open of path, from errno.
void describe_open_failure(const char* path, int error, char* why, int why_size);
// Two states of a file are of the same file, unchanged.
bool same_file(const struct stat& a, const struct stat& b);
