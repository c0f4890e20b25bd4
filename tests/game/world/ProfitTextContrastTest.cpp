#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/Contrast.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/SiteModels.h"
#include "tests/game/world/ProfitMessagesFixture.h"

using engine::Color;
using engine::ContrastRatio;
using game::MineGround;
using game::Paint;
using game::SiteModels;
using testing_support::ProfitMessagesFixture;

namespace {

// Every paint a profit text can fly over on a mine: its ground's parts, the grass round it
// and the road through it.
std::set<Paint> GroundPaints(MineGround ground) {
    std::set<Paint> paints{Paint::Grass, Paint::Dirt, Paint::Rut};
    for (const game::ModelPart& part : SiteModels::GroundParts(ground)) paints.insert(part.paint);
    return paints;
}

}  // namespace

// A pale "$ 2" vanished on the sand: every message now carries a dark rim. The text reads
// against its rim, and where the ground is too pale for the white text the rim reads against
// the ground, on every ground of the site.
TEST(ProfitTextContrast, EveryMessageKeepsThreeToOneOverEveryGroundOfTheSite) {
    ProfitMessagesFixture f({});
    f.Show("$ 2", {540, 900});
    const engine::Text& label = *f.messages->profitTextMessagesPool[0]->textLabel;
    ASSERT_EQ(label.outlineColor.a, 1) << "the pool's copies lost their rim";
    ASSERT_GE(label.outlineWidth, 3);
    const Color rim = label.outlineColor;

    const struct {
        const char* name;
        Color text;
    } messages[] = {
        {"an ordinary tap", game::EquipmentInWorld::kMessageColor},
        {"a tap in the bonus", game::EquipmentInWorld::kBonusMessageColor},
    };
    for (const auto& m : messages)
        EXPECT_GE(ContrastRatio(m.text, rim), 4.5f) << m.name << " against its rim";

    const Color white = game::EquipmentInWorld::kMessageColor;
    int paleForTheText = 0;
    for (const MineGround ground : {MineGround::Quarry, MineGround::Riverbank, MineGround::OpenPit,
                                    MineGround::Lagoon, MineGround::DeepShaft})
        for (const Paint paint : GroundPaints(ground)) {
            const Color under = SiteModels::PaintColor(paint);
            const float text = ContrastRatio(white, under), edge = ContrastRatio(rim, under);
            if (text < 3) ++paleForTheText;
            EXPECT_GE(std::max(text, edge), 3.0f)
                << "ground " << static_cast<int>(ground) << ", paint " << static_cast<int>(paint)
                << ": text " << text << ", rim " << edge;
        }
    // The sands and the rock are why the rim exists: white alone fails on them.
    EXPECT_GT(paleForTheText, 3);
}
