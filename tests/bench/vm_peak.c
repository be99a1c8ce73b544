/* Preloaded into a measured program: as it ends, writes its peak address space and peak
   resident memory (kB, from /proc/self/status) to the file VM_PEAK_OUT names, as
   "VmPeak VmHWM". The programs it starts are not measured. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char out[1024];

__attribute__((constructor)) static void vm_peak_start(void)
{
    const char* path = getenv("VM_PEAK_OUT");
    if (path) snprintf(out, sizeof out, "%s", path);
    unsetenv("VM_PEAK_OUT");
    unsetenv("LD_PRELOAD");
}

__attribute__((destructor)) static void vm_peak_end(void)
{
    if (!out[0]) return;
    FILE* s = fopen("/proc/self/status", "r");
    FILE* o = fopen(out, "w");
    char line[256];
    long peak = -1, hwm = -1;
    while (s && fgets(line, sizeof line, s)) {
        if (strncmp(line, "VmPeak:", 7) == 0) peak = atol(line + 7);
        if (strncmp(line, "VmHWM:", 6) == 0) hwm = atol(line + 6);
    }
    if (o) fprintf(o, "%ld %ld\n", peak, hwm);
    if (s) fclose(s);
    if (o) fclose(o);
}
