/*
 * Walks the site records mine by mine and reports the first problem as one line of text, or an
 * empty string when there is none. A single set of names travels through the whole walk, so mines
 * and machines draw on one pool of names. MineCount reads the game's own records, not the ones
 * handed to CheckRecords.
 */
#include <cstdint>
#include <limits>
#include <set>

#include "game/scenes/SiteRecords.h"

namespace game::scenes {

namespace {

// Digits only: "12000" passes, while "", "-5", "1.5" and "1e6" fail. Length is not limited here.
bool IsAmount(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The first problem of one mine, or empty.
std::string MineProblem(const MineRecord& mine, std::set<std::string>& names) {
    if (mine.name.empty()) return "has no name";
    // The mine's name goes in before its machines' names, so a machine named like its own mine is
    // refused too.
    if (!names.insert(mine.name).second) return "has a name another mine or machine has";
    if (!IsAmount(mine.price) || !IsAmount(mine.donatePrice))
        return "has a price that is not a number";
    if (!mine.ground) return "has no ground";
    if (!mine.camp) return "has no camp pose";
    // An unset variant keeps its default of -1 and is caught here.
    if (mine.campVariant < 0 || mine.campVariant >= SiteModels::kCampVariants)
        return "has camp variant " + std::to_string(mine.campVariant) + " (0 to " +
               std::to_string(SiteModels::kCampVariants - 1) + ")";
    // A tap pays ten times the profit during the bonus, in 32-bit arithmetic.
    if (mine.campProfit <= 0 || mine.campProfit > std::numeric_limits<std::int32_t>::max() / 10)
        return "has camp profit " + std::to_string(mine.campProfit);
    if (mine.equipment.empty()) return "has no machines";
    for (std::size_t e = 0; e < mine.equipment.size(); ++e) {
        const EquipmentRecord& piece = mine.equipment[e];
        // Messages count from 1, so index 0 reads "machine 1".
        const std::string which = "machine " + std::to_string(e + 1) + " '" + piece.name + "' ";
        if (piece.name.empty()) return "machine " + std::to_string(e + 1) + " has no name";
        if (!names.insert(piece.name).second) return which + "has a name already taken";
        if (!IsAmount(piece.startPrice) || !IsAmount(piece.startProfit) ||
            !IsAmount(piece.donatePrice))
            return which + "has an amount that is not a number";
        if (!piece.pose) return which + "has no pose";
    }
    return {};
}

}  // namespace

std::string CheckRecords(const SiteRecords& records) {
    if (records.mines.empty()) return "Site records: no mines";
    std::set<std::string> names;
    for (std::size_t m = 0; m < records.mines.size(); ++m) {
        const std::string problem = MineProblem(records.mines[m], names);
        if (!problem.empty())
            return "Site records: mine " + std::to_string(m + 1) + " '" + records.mines[m].name +
                   "' " + problem + "; the site is not built";
    }
    return {};
}

}  // namespace game::scenes

namespace game {

std::size_t MineCount() {
    return scenes::GameSiteRecords().mines.size();
}

}  // namespace game
