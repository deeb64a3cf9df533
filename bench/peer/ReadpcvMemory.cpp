// readpcv_memory FILE.atx: the heap in use and the resident memory that one
// readpcv() of RTKLIB (Debian's libRTKLib.so) adds, printed as
// "heap<TAB>bytes<TAB>bytes" and "resident<TAB>bytes<TAB>bytes", the same
// lines as `antfac_host_bench memory`. Built by scripts/bench-peer.sh only:
// the project does not depend on RTKLIB.
//
// Debian ships no header; readpcv(file, set) fills a set of the shape
// {int count, int capacity, record*} whose records come from the C heap.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct RecordSet {
  int count;
  int capacity;
  void* records;
};

double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

double Resident() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace

extern "C" {
int readpcv(const char* file, RecordSet* set);

// The library's progress hooks, which its user supplies; never shown here.
struct LibraryTime {
  time_t time;
  double seconds;
};
int showmsg(const char*, ...) { return 0; }
void settspan(LibraryTime, LibraryTime) {}
void settime(LibraryTime) {}
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: readpcv_memory FILE.atx\n");
    return 2;
  }
  RecordSet set{0, 0, nullptr};
  const double heap = HeapInUse();
  const double resident = Resident();
  if (!readpcv(argv[1], &set)) {
    std::fprintf(stderr, "readpcv failed on %s\n", argv[1]);
    return 1;
  }
  std::printf("heap\t%.0f\tbytes\nresident\t%.0f\tbytes\n", HeapInUse() - heap, Resident() - resident);
  std::free(set.records);
  return 0;
}
