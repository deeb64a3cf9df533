/* A host written in C, as one built by another compiler sees the component:
 * no C++ declaration of any interface, only the plug-in's export LoadApp and
 * tables of virtual operations reached by slot number. On 32-bit Windows the
 * operations use the thiscall convention (the object in ECX), as Microsoft's
 * and MinGW's compilers build member functions; elsewhere the object is the
 * first argument like any other.
 *
 * Usage: chost PLUGIN DIRECTORY DATABASE [REFERENCE]
 *   Works in DIRECTORY, starts the plug-in with host setting 8 = DATABASE,
 *   calls every operation of the factory, of an antenna and of an iterator,
 *   and prints one "key value" line for each answer. With REFERENCE (the
 *   output of another build, the Linux one), compares instead: texts
 *   exactly, numbers to 1e-12, and exits 1 on the first difference it
 *   reports.
 * Usage: chost PLUGIN DIRECTORY --settings DATABASE...
 *   Works in DIRECTORY and starts the plug-in once per DATABASE, with host
 *   setting 8 = that text, and prints "setting LENGTH LOADAPP TABLES" for
 *   each: LoadApp's result and the number of tables of the database that
 *   opened (-1 when no factory was registered).
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "antfac/TextObject.h"

#ifdef _WIN32
#include <direct.h>
#include <windows.h>
#define chdir _chdir
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#if defined(_WIN32) && defined(__i386__)
/* Goes on the host's own operations as well as on the types it calls through, since the component
   calls back into the tables below and both sides must agree on where the object is passed. */
#define NY_CALL __attribute__((thiscall))
#else
#define NY_CALL
#endif

/* Interface ids and the setting number that the host fixes. */
enum { kRegistrarId = 102, kFactoryId = 147, kSystemId = 385, kDatabaseSetting = 8 };

/* Slots (0-based) of the tables of virtual operations. */
enum { kQuery = 0, kRelease = 1 };
/* The enumerators count up from 2, after query and release, so their order is the rule:
   kFacFindByNameAndSuffix is 3 and kFacSelectTable is 14. Adding or moving one shifts those behind
   it, and their calls would land in the wrong operation. */
enum {
  kFacCreateIterator = 2, kFacFindByNameAndSuffix, kFacFindByName, kFacFindByAlias, kFacFindByNumber,
  kFacFindByCode, kFacGetUnknownName, kFacGetUnknownLongName, kFacGetPhaseCenterMethod,
  kFacGetTableCount, kFacGetTable, kFacGetCurrentTable, kFacSelectTable
};
enum {
  kAntGetText = 2, kAntGetMethodName, kAntGetMethodAt, kAntGetMethodId, kAntGetMethodCount,
  kAntConvertHeight, kAntConvertMethodHeight, kAntSlantToVertical, kAntGetPhaseCenterCorrection,
  kAntIsUnknown, kAntHasVariationGrid, kAntGetNumberAttribute, kAntHasPhaseVariation, kAntGetFlagAttribute
};
enum { kIterCurrent = 2, kIterNext, kIterReset };

/* A neutral function type for storing an operation. It has to be cast to the type with the real
   signature and convention before the call. */
typedef void (*Slot)(void);
typedef struct Object {
  const Slot* table;
} Object;

/* Reads the table through the pointer at the start of the object. The object must not be null, and
   the slot must lie within its table. */
static Slot SlotOf(void* object, int slot) { return ((Object*)object)->table[slot]; }

/* The operation types, by signature. */
typedef void* (NY_CALL* QueryFn)(void*, int);
typedef int (NY_CALL* IntFn)(void*);
typedef void (NY_CALL* VoidFn)(void*);
typedef void* (NY_CALL* PointerFn)(void*);
typedef void* (NY_CALL* IntToPointerFn)(void*, int);
typedef void* (NY_CALL* TextIntToPointerFn)(void*, const char*, int);
typedef void* (NY_CALL* TextTextIntToPointerFn)(void*, const char*, const char*, int);
/* Serves flags, numbers and pointers alike: the last argument is untyped, and the caller has to
   pass the address of a variable of the kind that the operation writes. */
typedef int (NY_CALL* IntPointerFn)(void*, void*);
typedef int (NY_CALL* IntIntPointerFn)(void*, int, void*);
typedef int (NY_CALL* IntIntFn)(void*, int);
typedef void* (NY_CALL* IntIntToPointerFn)(void*, int, int);
typedef int (NY_CALL* TextFn)(void*, int, char*, int);
typedef int (NY_CALL* MethodAtFn)(void*, int, int*, char*, int);
typedef int (NY_CALL* HeightFn)(void*, double*, double, int);
typedef int (NY_CALL* CorrectionFn)(void*, double, double, double*, double*);
typedef int (NY_CALL* TableFn)(void*, int, unsigned char*, char*, int, char*, int);

/* ---- The host's side: a root, a registrar and the settings. ---- */

typedef struct Host {
  Object root;
  Object registrar;
  Object system;
  void* factory; /* what the component registered under kFactoryId */
  const char* database;
} Host;

/* Static, so factory starts out null, and main can tell by it whether the component registered
   one. The host's operations reach this object directly and ignore self. */
static Host g_host;

/* Shared by all three tables, so each host object answers for the registrar and the system. No
   reference is counted. */
static void* NY_CALL RootQuery(void* self, int id) {
  (void)self;
  if (id == kRegistrarId) return &g_host.registrar;
  if (id == kSystemId) return &g_host.system;
  return NULL;
}
/* The host's objects live as long as the program, so there is nothing to count or free. */
static int NY_CALL Release(void* self) {
  (void)self;
  return 0;
}
/* Keeps the pointer as it is; a second registration under kFactoryId replaces the first. Other ids
   are accepted and dropped. */
static int NY_CALL Register(void* self, int id, void* object) {
  (void)self;
  if (id == kFactoryId) g_host.factory = object;
  return 0;
}

/* Setting 8 is filled through the text object's contract alone
 * (antfac/TextObject.h, the one header of the project that this host uses,
 * and C): the component hands over an empty object, the host puts a block
 * of the text heap in it. */
static int FillSetting(AntfacText* value, const char* text) {
  if (value->text != NULL || value->length != 0) {
    fprintf(stderr, "chost: the component handed over a text object that is not empty\n");
    return 1;
  }
  if (AntfacTextAssign(value, text) != 0) {
    fprintf(stderr, "chost: no memory for a setting of %u bytes\n", (unsigned)strlen(text));
    return 1;
  }
  return 0;
}

static int NY_CALL GetSetting(void* self, int number, void* value) {
  (void)self;
  if (number != kDatabaseSetting) return 1;
  return FillSetting((AntfacText*)value, g_host.database);
}

/* The order of the entries is the slot order: query at 0, release at 1, and the object's own
   operation, where it has one, at 2. */
static const Slot kRootTable[] = {(Slot)RootQuery, (Slot)Release};
static const Slot kRegistrarTable[] = {(Slot)RootQuery, (Slot)Release, (Slot)Register};
static const Slot kSystemTable[] = {(Slot)RootQuery, (Slot)Release, (Slot)GetSetting};

/* ---- Output: one "key value" line per answer. ---- */

/* Where the answers go: a temporary file, printed or compared at the end. */
static FILE* g_out;

static void Int(const char* key, int value) { fprintf(g_out, "%s %d\n", key, value); }
/* 17 significant digits are enough to read the same double back. */
static void Real(const char* key, double value) { fprintf(g_out, "%s %.17g\n", key, value); }
static void Text(const char* key, const char* value) { fprintf(g_out, "%s %s\n", key, value ? value : "(null)"); }
static void Flag(const char* key, int status, unsigned char value) {
  fprintf(g_out, "%s %d %d\n", key, status, value);
}

static void Texts(void* antenna) {
  char key[32];
  char buffer[300];
  int kind;
  for (kind = -1; kind <= 9; ++kind) {
    int status;
    /* Cleared before each call, so an operation that writes nothing prints an empty text and not
       the one before. */
    memset(buffer, 0, sizeof buffer);
    status = ((TextFn)SlotOf(antenna, kAntGetText))(antenna, kind, buffer, (int)sizeof buffer);
    sprintf(key, "text.%d", kind);
    fprintf(g_out, "%s %d %s\n", key, status, buffer);
  }
}

static void Methods(void* antenna) {
  char key[48];
  char buffer[100];
  /* -7 marks a result that the operation did not write; it would show up in the output as such. */
  int count = -7;
  int index;
  int selector;
  Int("methods.count.status", ((IntPointerFn)SlotOf(antenna, kAntGetMethodCount))(antenna, &count));
  Int("methods.count", count);
  /* Goes one index past the count, so the answer to an index out of range is recorded as well.
     With a count still at -7 the loop does not run. */
  for (index = 0; index <= count; ++index) {
    int id = -7;
    int status;
    memset(buffer, 0, sizeof buffer);
    status = ((MethodAtFn)SlotOf(antenna, kAntGetMethodAt))(antenna, index, &id, buffer, (int)sizeof buffer);
    sprintf(key, "method.%d", index);
    fprintf(g_out, "%s %d %d %s\n", key, status, id, buffer);
    memset(buffer, 0, sizeof buffer);
    status = ((TextFn)SlotOf(antenna, kAntGetMethodName))(antenna, id, buffer, (int)sizeof buffer);
    sprintf(key, "method.%d.name", index);
    fprintf(g_out, "%s %d %s\n", key, status, buffer);
  }
  for (selector = 0; selector <= 3; ++selector) {
    int id = -7;
    const int status = ((IntIntPointerFn)SlotOf(antenna, kAntGetMethodId))(antenna, selector, &id);
    sprintf(key, "method.id.%d", selector);
    fprintf(g_out, "%s %d %d\n", key, status, id);
  }
}

/* Runs three operations of one signature over five method numbers and writes a status and a value
   for each, 30 lines in all. Method 255, for example, gives the keys convert.255.status and
   convert.255. */
static void Heights(void* antenna) {
  static const int kMethods[] = {-1, 0, 1, 255, 9};
  char key[48];
  size_t m;
  for (m = 0; m < sizeof kMethods / sizeof kMethods[0]; ++m) {
    const struct {
      const char* name;
      int slot;
    } operations[] = {{"convert", kAntConvertHeight},
                      {"convert.method", kAntConvertMethodHeight},
                      {"slant", kAntSlantToVertical}};
    size_t o;
    for (o = 0; o < sizeof operations / sizeof operations[0]; ++o) {
      double result = -7.0;
      const int status =
          ((HeightFn)SlotOf(antenna, operations[o].slot))(antenna, &result, 1.8527, kMethods[m]);
      sprintf(key, "%s.%d.status", operations[o].name, kMethods[m]);
      Int(key, status);
      sprintf(key, "%s.%d", operations[o].name, kMethods[m]);
      Real(key, result);
    }
  }
}

static void Corrections(void* antenna) {
  static const double kDegrees = 3.14159265358979323846 / 180.0;
  static const double kDirections[][2] = {{90, 0}, {30, 45}, {12.5, 200}, {0, 359.5}, {5, 90}};
  char key[48];
  size_t d;
  for (d = 0; d < sizeof kDirections / sizeof kDirections[0]; ++d) {
    double correction1 = -7.0;
    double correction2 = -7.0;
    /* The operation gets radians while the keys keep the degrees: the direction {12.5, 200} is
       passed as about 0.218 and 3.491 and printed under pcc.12.5.200.1 and pcc.12.5.200.2. */
    const int status = ((CorrectionFn)SlotOf(antenna, kAntGetPhaseCenterCorrection))(
        antenna, kDirections[d][0] * kDegrees, kDirections[d][1] * kDegrees, &correction1, &correction2);
    sprintf(key, "pcc.%g.%g.status", kDirections[d][0], kDirections[d][1]);
    Int(key, status);
    sprintf(key, "pcc.%g.%g.1", kDirections[d][0], kDirections[d][1]);
    Real(key, correction1);
    sprintf(key, "pcc.%g.%g.2", kDirections[d][0], kDirections[d][1]);
    Real(key, correction2);
  }
}

static void Attributes(void* antenna) {
  unsigned char flag = 7;
  int number = -7;
  int status = ((IntPointerFn)SlotOf(antenna, kAntIsUnknown))(antenna, &flag);
  Flag("unknown", status, flag);
  /* Set again before the next call: 7 is neither 0 nor 1, so an answer left over from the call
     before cannot pass for a new one. */
  flag = 7;
  status = ((IntPointerFn)SlotOf(antenna, kAntHasVariationGrid))(antenna, &flag);
  Flag("variation.grid", status, flag);
  status = ((IntPointerFn)SlotOf(antenna, kAntGetNumberAttribute))(antenna, &number);
  fprintf(g_out, "number.attribute %d %d\n", status, number);
  flag = 7;
  status = ((IntPointerFn)SlotOf(antenna, kAntHasPhaseVariation))(antenna, &flag);
  Flag("phase.variation", status, flag);
  flag = 7;
  status = ((IntPointerFn)SlotOf(antenna, kAntGetFlagAttribute))(antenna, &flag);
  Flag("flag.attribute", status, flag);
}

/* Every operation of one antenna, then its release. */
static void Antenna(const char* prefix, void* antenna) {
  if (antenna == NULL) {
    Text(prefix, "null");
    return;
  }
  Text(prefix, "found");
  Text("antenna.query", ((QueryFn)SlotOf(antenna, kQuery))(antenna, kSystemId) ? "object" : "null");
  Texts(antenna);
  Methods(antenna);
  Heights(antenna);
  Corrections(antenna);
  Attributes(antenna);
  /* Must come last, since the antenna may be gone after it. */
  Int("antenna.release", ((IntFn)SlotOf(antenna, kRelease))(antenna));
}

static void Releases(const char* key, void* antenna) {
  Text(key, antenna ? "found" : "null");
  if (antenna) Int("release", ((IntFn)SlotOf(antenna, kRelease))(antenna));
}

static void Factory(void* factory, const char* name) {
  char code[8] = "DM";
  char table[100];
  char description[100];
  unsigned char flag = 7;
  const char* current = NULL;
  int count = -7;
  int status;
  void* iterator;

  /* Compares addresses: the factory has to pass on the very system object that RootQuery hands out
     for the line to read "the root's". */
  Text("factory.query.system", ((QueryFn)SlotOf(factory, kQuery))(factory, kSystemId) == &g_host.system
                                   ? "the root's"
                                   : "other");
  Int("factory.release", ((IntFn)SlotOf(factory, kRelease))(factory));
  Text("unknown.name", ((PointerFn)SlotOf(factory, kFacGetUnknownName))(factory));
  Text("unknown.long.name", ((PointerFn)SlotOf(factory, kFacGetUnknownLongName))(factory));
  Int("phase.center.method", ((IntFn)SlotOf(factory, kFacGetPhaseCenterMethod))(factory));
  status = ((IntPointerFn)SlotOf(factory, kFacGetTableCount))(factory, &count);
  fprintf(g_out, "table.count %d %d\n", status, count);
  memset(table, 0, sizeof table);
  memset(description, 0, sizeof description);
  status = ((TableFn)SlotOf(factory, kFacGetTable))(factory, 0, &flag, table, (int)sizeof table, description,
                                                    (int)sizeof description);
  fprintf(g_out, "table.0 %d %d %s | %s\n", status, flag, table, description);
  /* Passes the address of the pointer, through which the factory stores where its text is; the
     text itself is not copied here. */
  status = ((IntPointerFn)SlotOf(factory, kFacGetCurrentTable))(factory, (void*)&current);
  fprintf(g_out, "table.current %d %s\n", status, current ? current : "(null)");
  Int("table.select.0", ((IntIntFn)SlotOf(factory, kFacSelectTable))(factory, 0));

  Antenna("by.name", ((TextIntToPointerFn)SlotOf(factory, kFacFindByName))(factory, name, 0));
  Releases("by.alias", ((TextIntToPointerFn)SlotOf(factory, kFacFindByAlias))(factory, "AOAD/M_T", 2));
  Releases("by.suffix",
           ((TextTextIntToPointerFn)SlotOf(factory, kFacFindByNameAndSuffix))(factory, name, "NONE", 0));
  Releases("by.number", ((IntIntToPointerFn)SlotOf(factory, kFacFindByNumber))(factory, 1, 0));
  Releases("by.code", ((TextIntToPointerFn)SlotOf(factory, kFacFindByCode))(factory, code, 0));
  Antenna("unknown", ((TextIntToPointerFn)SlotOf(factory, kFacFindByName))(factory, "no such antenna", 0));

  iterator = ((IntToPointerFn)SlotOf(factory, kFacCreateIterator))(factory, 0);
  if (iterator == NULL) {
    Text("iterator", "null");
    return;
  }
  Text("iterator.query", ((QueryFn)SlotOf(iterator, kQuery))(iterator, kSystemId) ? "object" : "null");
  {
    int visited = 0;
    int nexts = 0;
    void* first = ((PointerFn)SlotOf(iterator, kIterCurrent))(iterator);
    void* antenna = first;
    /* The end is known by a null current antenna, not by what next answers. Antennas got here are
       not released, unlike those from the lookups. */
    while (antenna != NULL) {
      ++visited;
      nexts = ((IntFn)SlotOf(iterator, kIterNext))(iterator);
      antenna = ((PointerFn)SlotOf(iterator, kIterCurrent))(iterator);
    }
    Int("iterator.visited", visited);
    Int("iterator.next", nexts);
    ((VoidFn)SlotOf(iterator, kIterReset))(iterator);
    /* Only the address is compared. For an iterator with nothing in it both are null, and the line
       reads "first". */
    Text("iterator.reset", ((PointerFn)SlotOf(iterator, kIterCurrent))(iterator) == first ? "first" : "other");
  }
  Int("iterator.release", ((IntFn)SlotOf(iterator, kRelease))(iterator));
}

/* ---- Comparing with another build's output. ---- */

/* Compares one line: the same key and texts, numbers to 1e-12. Returns 0
 * when they agree. */
static int SameLine(const char* mine, const char* theirs) {
  const char* a = mine;
  const char* b = theirs;
  while (*a && *b) {
    char* endA;
    char* endB;
    const double x = strtod(a, &endA);
    const double y = strtod(b, &endB);
    /* A number counts only when it ends at a space or the end of the line on both sides. In "12AB"
       strtod stops at the A, so the text is compared character by character. */
    if (endA != a && endB != b && (*endA == ' ' || *endA == '\n' || *endA == '\0') &&
        (*endB == ' ' || *endB == '\n' || *endB == '\0')) {
      /* Equal infinities need the second test, as their difference is NaN. A NaN fails both tests
         and counts as different. */
      if (!(fabs(x - y) <= 1e-12) && !(x == y)) return 1;
      a = endA;
      b = endB;
      continue;
    }
    if (*a != *b) return 1;
    ++a;
    ++b;
  }
  /* At least one side has ended here; they agree only if the other has too. */
  return *a != *b;
}

static int Compare(const char* produced, const char* referencePath) {
  FILE* reference = fopen(referencePath, "rb");
  char line[1024];
  const char* cursor = produced;
  int lineNumber = 0;
  int exact = 0;
  if (reference == NULL) {
    fprintf(stderr, "chost: cannot read %s\n", referencePath);
    return 1;
  }
  while (fgets(line, sizeof line, reference) != NULL) {
    char mine[1024];
    const char* end = strchr(cursor, '\n');
    size_t length;
    ++lineNumber;
    /* Each answer is written with a newline at its end, so finding none means that this build gave
       fewer lines. */
    if (end == NULL) {
      fprintf(stderr, "chost: line %d missing, reference has: %s", lineNumber, line);
      fclose(reference);
      return 1;
    }
    length = (size_t)(end - cursor) + 1;
    memcpy(mine, cursor, length);
    mine[length] = '\0';
    cursor = end + 1;
    /* The exact match is tried first so that it can be counted; SameLine is asked only when the
       bytes differ. */
    if (strcmp(mine, line) == 0) {
      ++exact;
    } else if (SameLine(mine, line) != 0) {
      fprintf(stderr, "chost: line %d differs\n  this build: %s  reference:  %s", lineNumber, mine, line);
      fclose(reference);
      return 1;
    }
  }
  fclose(reference);
  if (*cursor != '\0') {
    fprintf(stderr, "chost: more lines than the reference: %s", cursor);
    return 1;
  }
  printf("chost: %d lines agree with %s, %d of them byte for byte\n", lineNumber, referencePath, exact);
  return 0;
}

typedef int (*LoadAppFn)(void*);

/* Gives null both when the library does not load and when it lacks the export. The handle is
   dropped and the library stays loaded, as its code is called for the rest of the run. */
static LoadAppFn LoadPlugin(const char* path) {
#ifdef _WIN32
  HMODULE module = LoadLibraryA(path);
  return module ? (LoadAppFn)(void (*)(void))GetProcAddress(module, "LoadApp") : NULL;
#else
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  LoadAppFn loadApp = NULL;
  /* ISO C defines no conversion from an object pointer to a function pointer, so the address is
     stored through a pointer to void*. */
  if (module != NULL) *(void**)(&loadApp) = dlsym(module, "LoadApp");
  return loadApp;
#endif
}

/* One start of the plug-in per setting text; each LoadApp opens the
 * database anew (a failed open with no AntFac.ini around fails LoadApp). */
static int StartWithEachSetting(LoadAppFn loadApp, int count, char** settings) {
  int i;
  for (i = 0; i < count; ++i) {
    int tables = -1;
    int result;
    g_host.database = settings[i];
    g_host.factory = NULL;
    result = loadApp(&g_host.root);
    if (g_host.factory != NULL &&
        ((IntPointerFn)SlotOf(g_host.factory, kFacGetTableCount))(g_host.factory, &tables) != 0) {
      tables = -1;
    }
    printf("setting %u %d %d\n", (unsigned)strlen(settings[i]), result, tables);
  }
  return 0;
}

int main(int argc, char** argv) {
  static char produced[1 << 16];
  LoadAppFn loadApp;
  FILE* out;
  const int settingsMode = argc >= 4 && strcmp(argv[3], "--settings") == 0;
  if (!settingsMode && argc != 4 && argc != 5) {
    fprintf(stderr, "usage: chost PLUGIN DIRECTORY DATABASE [REFERENCE]\n"
                    "       chost PLUGIN DIRECTORY --settings DATABASE...\n");
    return 2;
  }
  loadApp = LoadPlugin(argv[1]);
  if (loadApp == NULL) {
    fprintf(stderr, "chost: %s does not load or exports no LoadApp\n", argv[1]);
    return 1;
  }
  if (chdir(argv[2]) != 0) {
    fprintf(stderr, "chost: cannot work in %s\n", argv[2]);
    return 1;
  }
  g_host.root.table = kRootTable;
  g_host.registrar.table = kRegistrarTable;
  g_host.system.table = kSystemTable;
  if (settingsMode) return StartWithEachSetting(loadApp, argc - 4, argv + 4);
  g_host.database = argv[3];

  /* Collect the answers, then print them or compare them. */
  out = tmpfile();
  if (out == NULL) return 1;
  g_out = out;
  {
    size_t length;
    Int("loadapp", loadApp(&g_host.root));
    if (g_host.factory != NULL) Factory(g_host.factory, "AOAD/M_T        NONE");
    fflush(out);
    rewind(out);
    length = fread(produced, 1, sizeof produced - 1, out);
    produced[length] = '\0';
    fclose(out);
  }
  if (g_host.factory == NULL) {
    fputs(produced, stdout);
    fprintf(stderr, "chost: the component registered no factory\n");
    return 1;
  }
  if (argc == 5) return Compare(produced, argv[4]);
  fputs(produced, stdout);
  return 0;
}
