/*
 * Pairs each built mine with the record at the same index and passes the list to AddAmbientLife.
 */
#include "game/scenes/SiteAmbience.h"

#include <vector>

#include "game/scenes/SiteRecords.h"
#include "game/scenes/SiteWorld.h"

namespace game::scenes {

AmbientLifeHandles AddSiteAmbience(engine::Scene& scene, const SiteModels& models,
                                   const SiteWorldHandles& site, const SiteRecords& records) {
    std::vector<AmbientMine> mines;
    mines.reserve(site.mines.size());
    // Stops at the shorter list: five mines with three records give three entries. A record
    // without a ground counts as Quarry.
    for (std::size_t m = 0; m < site.mines.size() && m < records.mines.size(); ++m) {
        const MineRecord& record = records.mines[m];
        mines.push_back({site.mines[m].object, record.ground.value_or(MineGround::Quarry),
                         &site.mines[m].camp});
    }
    return AddAmbientLife(scene, models, mines);
}

}  // namespace game::scenes
