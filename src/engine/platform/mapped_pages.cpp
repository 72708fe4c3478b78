/*
 * Reads the kernel's list of this process's mappings in one pass, building up one entry at a time,
 * and sets aside the read-only file mappings that have resident pages. Once the list is closed,
 * each range kept is given to madvise, and the resident sizes of those it accepts are summed.
 */
#include "engine/platform/mapped_pages.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace Engine {

#if defined(__linux__)
namespace {

// One mapping of /proc/self/smaps as it is read: its header, then its fields.
struct Entry {
    unsigned long start = 0, end = 0;
    bool candidate = false;  // read-only, from a regular file
    long rssKb = 0, anonKb = 0;
    bool special = false;  // locked or a device's frames: the call refuses those
};

// Suppressed fields do not count in sscanf's result, nor does %n, so a full header gives 4: start,
// end, permissions and inode. A line such as "1000-3000 r--p 0 08:01 42 /lib/a.so" becomes a
// candidate; inode 0 means no file is behind the mapping.
bool IsHeader(const char* line, Entry& e) {
    char perms[8] = {};
    unsigned long inode = 0;
    int pathAt = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %lu %n", &e.start, &e.end, perms, &inode, &pathAt) <
        4)
        return false;
    const char* path = line + pathAt;
    e.candidate = inode != 0 && perms[0] == 'r' && perms[1] != 'w' && path[0] == '/' &&
                  std::strncmp(path, "/dev/", 5) != 0;
    e.rssKb = e.anonKb = 0;
    e.special = false;
    return true;
}

}  // namespace

std::size_t ReleaseMappedFilePages() {
    std::FILE* f = std::fopen("/proc/self/smaps", "re");
    if (!f) return 0;
    std::vector<Entry> ranges;
    Entry e;
    bool inEntry = false;
    char line[4096];
    auto finish = [&] {
        // A mapping with private copies (relocated tables made read-only afterwards) keeps them.
        if (inEntry && e.candidate && !e.special && e.anonKb == 0 && e.rssKb > 0)
            ranges.push_back(e);
    };
    while (std::fgets(line, sizeof line, f)) {
        // Field names start with a capital, while headers start with a lowercase hex address or a
        // digit.
        if (line[0] >= 'A' && line[0] <= 'Z') {
            if (!inEntry) continue;
            if (std::strncmp(line, "Rss:", 4) == 0)
                e.rssKb = std::atol(line + 4);
            else if (std::strncmp(line, "Anonymous:", 10) == 0)
                e.anonKb = std::atol(line + 10);
            else if (std::strncmp(line, "VmFlags:", 8) == 0)
                e.special = std::strstr(line, " lo") || std::strstr(line, " pf") ||
                            std::strstr(line, " io");
            continue;
        }
        // The previous entry is complete only when the next header appears, and IsHeader
        // overwrites it, so it is stored first. The last one has no header after it, hence the
        // call after the loop.
        finish();
        inEntry = IsHeader(line, e);
    }
    finish();
    std::fclose(f);
    std::size_t released = 0;
    // A range that madvise refuses is skipped and adds nothing; an accepted one with 12 kB
    // resident adds 12288.
    for (const Entry& r : ranges)
        if (madvise(reinterpret_cast<void*>(r.start), r.end - r.start, MADV_DONTNEED) == 0)
            released += static_cast<std::size_t>(r.rssKb) * 1024;
    return released;
}
#else
std::size_t ReleaseMappedFilePages() {
    return 0;
}
#endif

}  // namespace Engine
