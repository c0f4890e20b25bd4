// The kill test's child: a game scene with one money currency on the real save store. It adds
// 1 as fast as it can and prints the amount once Add has returned (the currency saves before it
// announces), one line per value. The parent kills it at a random moment.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/economy/Currency.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kill_writer <save file>\n");
        return 2;
    }
    const std::string file = argv[1];
    engine::ApplicationServices services;
    services.makeStore = [&](engine::Log& log) {
        return std::make_shared<engine::SqliteSaveStore>(file, log);
    };
    engine::Application app(services);
    game::Currency* money = nullptr;
    app.scenes().AddScene("Kill", [&](engine::Scene& scene) {
        money = &scene.CreateGameObject("Money").AddComponent<game::Currency>();
        money->currencyName = "Money";
        money->startCurrencyCount = "0";
    });
    app.scenes().LoadScene(0);
    for (;;) {
        money->Add(1);
        std::fprintf(stdout, "%s\n", money->GetCurrency().ToString().c_str());
        std::fflush(stdout);
    }
}
