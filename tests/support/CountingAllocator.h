#pragma once
// A counting global allocator for the benchmarks and the tests that hold steady play to no
// heap use. While armed it counts every operator new and, when sites are asked for, keeps the
// call stacks of the first allocations so a report can say which code allocated. It replaces
// the global operator new/delete: include it in exactly one source file of an executable.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace counting {

inline std::atomic<long> allocations{0};
inline std::atomic<bool> armed{false};

constexpr int kSites = 256, kDepth = 14;
struct Site {
  void* frames[kDepth];
  int depth;
};
inline Site sites[kSites];
inline std::atomic<int> siteCount{0};
inline bool recordSites = false;
inline thread_local bool inside = false;
// Called for each counted allocation when set (with allocation counting suspended), e.g.
// to tell whose code allocated from the call stack.
inline void (*onAllocation)() = nullptr;

// Counts the allocations made while alive.
struct Window {
  long start;
  Window() : start(allocations.load()) { armed = true; }
  ~Window() { armed = false; }
  long count() const { return allocations.load() - start; }
};

inline void note() {
  if (!armed.load(std::memory_order_relaxed) || inside) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  inside = true;  // backtrace may allocate the first time
  if (onAllocation) onAllocation();
  if (recordSites) {
    const int i = siteCount.fetch_add(1);
    if (i < kSites) sites[i].depth = ::backtrace(sites[i].frames, kDepth);
  }
  inside = false;
}

// Which of the mangled-name prefixes the innermost matching frame of the current stack
// starts with (its index), or -1 when none is on the stack.
inline int innermostOf(const char* const* prefixes, int count) {
  void* frames[48];
  const int n = ::backtrace(frames, 48);
  for (int f = 1; f < n; ++f) {
    Dl_info info;
    if (!::dladdr(frames[f], &info) || !info.dli_sname) continue;
    for (int i = 0; i < count; ++i) {
      const char* a = info.dli_sname;
      const char* b = prefixes[i];
      while (*b && *a == *b) ++a, ++b;
      if (!*b) return i;
    }
  }
  return -1;
}

// Names each recorded stack by its innermost frames outside the allocator and the
// standard library (the executable needs its symbols exported: ENABLE_EXPORTS).
inline void printSites(std::FILE* out, int framesShown = 4) {
  const int n = siteCount.load() < kSites ? siteCount.load() : kSites;
  std::fprintf(out, "%d allocation stacks recorded:\n", n);
  for (int i = 0; i < n; ++i) {
    std::fprintf(out, "  #%d", i);
    int shown = 0;
    for (int f = 1; f < sites[i].depth && shown < framesShown; ++f) {
      Dl_info info;
      if (!::dladdr(sites[i].frames[f], &info)) continue;
      if (!info.dli_sname) {  // a local symbol: addr2line -C -f -e BINARY OFFSET names it
        std::fprintf(out, "%s ?+%#lx", shown ? " <-" : "",
                     static_cast<unsigned long>(static_cast<char*>(sites[i].frames[f]) -
                                                static_cast<char*>(info.dli_fbase)));
        ++shown;
        continue;
      }
      int status = 0;
      char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      const char* text = status == 0 && name ? name : info.dli_sname;
      const bool library = text[0] == 's' && text[1] == 't' && text[2] == 'd' && text[3] == ':';
      const bool self = text[0] == 'o' && text[1] == 'p' && text[2] == 'e';  // operator new
      if (!library && !self) {
        std::fprintf(out, "%s %.160s", shown ? " <-" : "", text);
        ++shown;
      }
      std::free(name);
    }
    std::fprintf(out, "\n");
  }
}

}  // namespace counting

void* operator new(std::size_t n) {
  counting::note();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  counting::note();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return operator new(n, std::nothrow);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
