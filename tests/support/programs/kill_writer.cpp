// The kill test's child: counts up the saved money as fast as it can and prints each value
// once its set has returned, one line per value. The parent kills it at a random moment.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kill_writer <save file>\n");
        return 2;
    }
    engine::Log log;
    engine::SqliteSaveStore store(argv[1], log);

    const std::string saved = store.GetString("Currency_Money", "0");
    std::uint64_t money = 0;
    std::from_chars(saved.data(), saved.data() + saved.size(), money);
    for (;;) {
        const std::string text = std::to_string(++money);
        store.SetString("Currency_Money", text);
        std::fprintf(stdout, "%s\n", text.c_str());
        std::fflush(stdout);
    }
}
