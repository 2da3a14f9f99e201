/* Counts the heap allocations of a whole process: loaded with LD_PRELOAD, it passes malloc,
 * calloc, realloc and the aligned forms on to the C library and counts them; at exit it writes
 * the count to the file named by ORB_ALLOC_COUNT_FILE. Used by bench/allocations.sh. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

static atomic_llong count;
static void* (*real_malloc)(size_t);
static void* (*real_calloc)(size_t, size_t);
static void* (*real_realloc)(void*, size_t);
static int (*real_posix_memalign)(void**, size_t, size_t);
static void* (*real_aligned_alloc)(size_t, size_t);

/* dlsym may itself call calloc: answer that one from a small static buffer. */
static char early[4096];
static size_t earlyUsed;
static int resolving;

static void resolve(void) {
    if (real_malloc || resolving) return;
    resolving = 1;
    real_malloc = dlsym(RTLD_NEXT, "malloc");
    real_calloc = dlsym(RTLD_NEXT, "calloc");
    real_realloc = dlsym(RTLD_NEXT, "realloc");
    real_posix_memalign = dlsym(RTLD_NEXT, "posix_memalign");
    real_aligned_alloc = dlsym(RTLD_NEXT, "aligned_alloc");
    resolving = 0;
}

void* malloc(size_t n) {
    resolve();
    atomic_fetch_add_explicit(&count, 1, memory_order_relaxed);
    return real_malloc(n);
}

void* calloc(size_t n, size_t size) {
    if (!real_calloc) {
        if (resolving) {
            size_t want = (n * size + 15) & ~(size_t)15;
            if (earlyUsed + want > sizeof early) return NULL;
            void* p = early + earlyUsed;
            earlyUsed += want;
            return p;
        }
        resolve();
    }
    atomic_fetch_add_explicit(&count, 1, memory_order_relaxed);
    return real_calloc(n, size);
}

void* realloc(void* p, size_t n) {
    resolve();
    atomic_fetch_add_explicit(&count, 1, memory_order_relaxed);
    return real_realloc(p, n);
}

int posix_memalign(void** out, size_t align, size_t n) {
    resolve();
    atomic_fetch_add_explicit(&count, 1, memory_order_relaxed);
    return real_posix_memalign(out, align, n);
}

void* aligned_alloc(size_t align, size_t n) {
    resolve();
    atomic_fetch_add_explicit(&count, 1, memory_order_relaxed);
    return real_aligned_alloc(align, n);
}

void free(void* p) {
    static void (*real_free)(void*);
    if ((char*)p >= early && (char*)p < early + sizeof early) return;
    if (!real_free) real_free = dlsym(RTLD_NEXT, "free");
    real_free(p);
}

__attribute__((destructor)) static void report(void) {
    const char* path = getenv("ORB_ALLOC_COUNT_FILE");
    if (!path) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "%lld\n", (long long)atomic_load(&count));
    fclose(f);
}
