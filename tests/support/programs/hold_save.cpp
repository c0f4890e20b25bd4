// The two-programs test's child: opens the save, says whether it keeps progress and why not,
// writes its name under "Owner" (then says so) and plays on (a set a second) until it is killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hold_save <save file> <name>\n");
        return 2;
    }
    engine::Log log;
    engine::SqliteSaveStore store(argv[1], log, {.backupsKept = 0});
    const auto& line = store.OpeningLine();
    for (int second = 0;; ++second) {
        store.SetString("Owner", argv[2]);
        store.SetInt("Seconds", second);
        if (second == 0) {
            // Said once its first set has returned.
            std::printf("%s %s\n", store.IsPersistent() ? "kept" : "not-kept",
                        line ? line->text.c_str() : "");
            std::fflush(stdout);
        }
        sleep(1);
    }
}
