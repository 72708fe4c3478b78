// Letting go of mapped file pages: clean pages leave the resident set and read back the same from
// the file; a mapping holding private copies (data written before it was made read-only, as the
// loader does with relocated tables) keeps them; writable mappings are left alone.
#include "engine/platform/mapped_pages.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/headless_app.h"
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t kPage = 4096;
constexpr std::size_t kPages = 16;

// Kilobytes of the mapping at `at` resident in this process, from /proc/self/smaps; -1 if absent.
long ResidentKb(const void* at) {
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return -1;
    char line[4096];
    bool inside = false;
    long kb = -1;
    const auto a = reinterpret_cast<unsigned long>(at);
    while (std::fgets(line, sizeof line, f)) {
        unsigned long s = 0, e = 0;
        if (line[0] >= 'A' && line[0] <= 'Z') {
            if (inside && std::strncmp(line, "Rss:", 4) == 0) {
                kb = std::atol(line + 4);
                inside = false;
            }
        } else if (std::sscanf(line, "%lx-%lx", &s, &e) == 2) {
            inside = a >= s && a < e;
        }
    }
    std::fclose(f);
    return kb;
}

// A mapping of the test file, closed at the end.
struct Mapping {
    unsigned char* bytes = nullptr;
    Mapping(int fd, int prot, int flags) {
        void* p = mmap(nullptr, kPage * kPages, prot, flags, fd, 0);
        if (p != MAP_FAILED) bytes = static_cast<unsigned char*>(p);
    }
    ~Mapping() {
        if (bytes) munmap(bytes, kPage * kPages);
    }
    unsigned Touch() const {
        unsigned sum = 0;
        for (std::size_t i = 0; i < kPages; ++i) sum += bytes[i * kPage];
        return sum;
    }
};

TEST(MappedPages, CleanPagesGoAndReadBackWhilePrivateCopiesAndWritableMapsStay) {
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-mapped");
    const std::string path = (dir / "pages.bin").string();
    std::vector<unsigned char> content(kPage * kPages);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<unsigned char>(i / kPage + 1);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);

    Mapping clean(fd, PROT_READ, MAP_PRIVATE);
    // Written while writable, then made read-only: the loader's relocated tables look so.
    Mapping copied(fd, PROT_READ | PROT_WRITE, MAP_PRIVATE);
    Mapping writable(fd, PROT_READ | PROT_WRITE, MAP_PRIVATE);
    ASSERT_TRUE(clean.bytes && copied.bytes && writable.bytes);
    const unsigned expected = clean.Touch();
    copied.Touch();
    copied.bytes[3 * kPage] = 0xAB;
    ASSERT_EQ(mprotect(copied.bytes, kPage * kPages, PROT_READ), 0);
    writable.Touch();
    writable.bytes[5 * kPage] = 0xCD;
    ASSERT_GT(ResidentKb(clean.bytes), 0);

    EXPECT_GE(Engine::ReleaseMappedFilePages(), kPage * kPages);

    EXPECT_EQ(ResidentKb(clean.bytes), 0) << "the clean mapping's pages are let go";
    EXPECT_EQ(clean.Touch(), expected) << "and read back from the file";
    EXPECT_GT(ResidentKb(clean.bytes), 0);
    EXPECT_EQ(copied.bytes[3 * kPage], 0xAB) << "a private copy is kept";
    EXPECT_EQ(copied.bytes[4 * kPage], 5);
    EXPECT_EQ(writable.bytes[5 * kPage], 0xCD);
    close(fd);
    std::filesystem::remove_all(dir);
}

// The process's own code and libraries are among what goes, and the program runs on through them.
TEST(MappedPages, TheProgramsOwnCodeGoesAndRunsOn) {
    const void* code = reinterpret_cast<const void*>(&Engine::ReleaseMappedFilePages);
    const long before = ResidentKb(code);
    ASSERT_GT(before, 0);
    EXPECT_GT(Engine::ReleaseMappedFilePages(), 0u);
    // What the call itself and the check run faults back, in whole page-cache folios whose size
    // the kernel chose when it read the file: no fixed figure holds (a sanitizer build got 2.9 MB
    // back). The same code ran before the call, so less than was there can come back.
    const long after = ResidentKb(code);
    EXPECT_LT(after, before) << "at most what the call itself and the check touched came back";
    EXPECT_GT(Engine::ReleaseMappedFilePages(), 0u);
}
#else
TEST(MappedPages, NothingToReleaseWithoutTheSystemCall) {
    EXPECT_EQ(Engine::ReleaseMappedFilePages(), 0u);
}
#endif

}  // namespace
