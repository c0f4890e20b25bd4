/*
 * Checks that the site is built from its mine records alone, by adding a sixth mine to the game's
 * five and by damaging that record in different ways. A complete record must reach the scene, the
 * economy, the taps and the shop, while an incomplete one must leave the scene without mines or
 * money and log a single error. The records go through the same builder as the game's, and the
 * handles it returns use the same mine index throughout. The records must be changed before Built
 * is constructed, because the scene is built in its constructor.
 */
#include "game/scenes/SiteRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/SiteInteraction.h"
#include "game/ui/ShopPages.h"
#include "game/world/CampInWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using game::scenes::MineRecord;
using game::scenes::PlayableHandles;
using game::scenes::SiteRecords;
using testing_support::TestWorld;

// The game's five mines and a sixth that exists only here, with its own ground, camp and
// camp profit, none of them mine 1's or mine 5's.
SiteRecords SixMines() {
    // Works on a copy, so the sixth mine never gets into the game's own records.
    SiteRecords records = game::scenes::GameSiteRecords();
    using T = game::EquipmentType;
    using Pose = game::SlotPose;
    records.mines.push_back({"Mine6_TestPit",
                             "50000000000000",
                             "300",
                             {
                                 {"Mine6_Dozer", T::Dozer, "90000000000000", "9000000000", "120",
                                  Pose{{6.5f, 0, 0.5f}, 20}},
                                 {"Mine6_Pump", T::Pump, "400000000000000", "40000000000", "140",
                                  Pose{{-6.5f, 0, 1.0f}, 15}},
                             },
                             game::MineGround::Riverbank,
                             Pose{{4.0f, 0, 8.0f}, 5},
                             2,
                             777});
    return records;
}

// The handles must stay declared before the world. Members are initialised in order of
// declaration, and the world's constructor runs the lambda that fills h; the other way round, h
// would be initialised only after it had been written.
struct Built {
    explicit Built(const SiteRecords& records)
        : world([this, &records](engine::Scene& s) {
              engine::Screen::SetSize(1280, 720);
              h = game::scenes::BuildPlayableGameSceneFrom(s, records);
          }) {}
    PlayableHandles h;
    TestWorld world;
};

// The names come in child order, so comparing two lists also compares the order of the parts.
std::vector<std::string> ChildNames(const engine::GameObject& object) {
    std::vector<std::string> names;
    for (const engine::Transform* child : object.transform().children())
        names.push_back(child->gameObject().name());
    return names;
}

// A negative parent marks a part that hangs directly on the model's root. Leaving out the deeper
// ones makes the list comparable with ChildNames, which looks only one level down.
std::vector<std::string> PartNames(const std::vector<game::ModelPart>& parts) {
    std::vector<std::string> names;
    for (const game::ModelPart& part : parts)
        if (part.parent < 0) names.push_back(part.name);
    return names;
}

// Looks only among the mine's direct children and gives null when none is called Ground.
const engine::GameObject* Ground(const game::scenes::SiteMineHandles& mine) {
    for (const engine::Transform* child : mine.object->transform().children())
        if (child->gameObject().name() == "Ground") return &child->gameObject();
    return nullptr;
}

}  // namespace

TEST(SiteRecords, TheGameHasOneCompleteRecordPerMineAndCountsThem) {
    // CheckRecords answers with a description of the problem, so an empty text means that the
    // records are complete.
    EXPECT_EQ(game::scenes::CheckRecords(game::scenes::GameSiteRecords()), "");
    EXPECT_EQ(game::MineCount(), game::scenes::GameSiteRecords().mines.size());
    EXPECT_GE(game::MineCount(), 1u);
}

TEST(SiteRecords, ASixthMineGetsItsOwnGroundCampAndCampProfitAndTheShopReachesIt) {
    const SiteRecords records = SixMines();
    Built built(records);
    const PlayableHandles& h = built.h;
    // The sizes come first because the same index is used below in the records and in all three
    // sets of handles.
    ASSERT_EQ(h.game.mines.size(), records.mines.size());
    ASSERT_EQ(h.site.mines.size(), records.mines.size());
    ASSERT_EQ(h.interaction.mines.size(), records.mines.size());
    const std::size_t last = records.mines.size() - 1;
    const MineRecord& record = records.mines[last];
    const game::scenes::SiteMineHandles& sixth = h.site.mines[last];

    // Its ground is the one its record names, not the first mine's.
    const engine::GameObject* ground = Ground(sixth);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ChildNames(*ground), PartNames(game::SiteModels::GroundParts(*record.ground)));
    EXPECT_NE(ChildNames(*ground), ChildNames(*Ground(h.site.mines[0])));

    // Its camp stands where its record says, in its variant, and pays its profit.
    ASSERT_NE(sixth.campSpot, nullptr);
    EXPECT_EQ(sixth.campSpot->transform().localPosition().x, record.camp->position.x);
    EXPECT_EQ(sixth.campSpot->transform().localPosition().z, record.camp->position.z);
    EXPECT_EQ(ChildNames(*sixth.camp.root),
              PartNames(game::SiteModels::CampParts(record.campVariant)));
    ASSERT_NE(h.interaction.mines[last].camp, nullptr);
    // The figure 777 occurs only in the sixth record, and the look at the mine before it rules out
    // one value given to every camp.
    EXPECT_EQ(h.interaction.mines[last].camp->profit, 777);
    EXPECT_NE(h.interaction.mines[last - 1].camp->profit, 777);

    // The shop has a page for it, and it is for sale once mine 5's last machine is bought.
    const game::ShopPages* pages = h.interaction.hud.shopPages;
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->titles.size(), records.mines.size());
    // The title counts from 1 and includes the added mine in the total, so neither number can be
    // fixed at five.
    EXPECT_EQ(pages->titles[last], "Mine 6 of 6: Test Pit");
    EXPECT_EQ(pages->mines[last].get(), h.game.mines[last].mine);

    // The money comes before the refused purchase: with 10^30 against a price of 5 * 10^13, only
    // the closed mine can be the reason for the refusal.
    h.game.money->Add(engine::BigInteger::Pow(10, 30));
    game::BuyableObject& mine6 = *h.game.mines[last].mine;
    EXPECT_FALSE(mine6.Upgrade(false)) << "closed until mine 5's pieces are bought";
    // Goes through the mines in order and buys each one before its machines, since the next mine
    // opens only after those.
    for (std::size_t m = 0; m < last; ++m) {
        ASSERT_TRUE(h.game.mines[m].mine->Upgrade(false)) << m;
        for (game::Equipment* piece : h.game.mines[m].equipment) ASSERT_TRUE(piece->Upgrade(false));
    }
    EXPECT_TRUE(mine6.Upgrade(false));
    EXPECT_TRUE(h.game.mines[last].equipment.front()->Upgrade(false));

    // Placed over mine 6, the camera frames its machines.
    game::PlaceCameraOverMine(h.site, last);
    built.world.Frame();
    const engine::Camera* camera = h.site.camera;
    ASSERT_NE(camera, nullptr);
    for (const game::SiteModel& machine : sixth.equipment) {
        // Viewport coordinates run from 0 to 1 across the picture, and a positive z lies in front
        // of the camera. The bounds keep each machine's body at least 5% away from the edges.
        const engine::Vector3 v =
            camera->WorldToViewportPoint(machine.body->transform().position());
        EXPECT_GT(v.z, 0);
        EXPECT_GT(v.x, 0.05f) << machine.root->name();
        EXPECT_LT(v.x, 0.95f) << machine.root->name();
        EXPECT_GT(v.y, 0.05f) << machine.root->name();
        EXPECT_LT(v.y, 0.95f) << machine.root->name();
    }
}

TEST(SiteRecords, AnIncompleteRecordBuildsNothingAndSaysWhatIsMissingInOneLine) {
    struct Case {
        const char* what;
        std::function<void(MineRecord&)> spoil;
    };
    // Each text is both the label of the case and the words that the error line must contain. Each
    // function damages one thing in an otherwise complete record, for example a machine's name
    // already used in mine 1, or a price written as 9e13 instead of plain digits.
    const std::vector<Case> cases = {
        {"has no pose", [](MineRecord& m) { m.equipment[1].pose.reset(); }},
        {"has no ground", [](MineRecord& m) { m.ground.reset(); }},
        {"has no camp pose", [](MineRecord& m) { m.camp.reset(); }},
        {"has camp variant 3", [](MineRecord& m) { m.campVariant = 3; }},
        {"has camp profit 0", [](MineRecord& m) { m.campProfit = 0; }},
        {"has no machines", [](MineRecord& m) { m.equipment.clear(); }},
        {"has a name already taken", [](MineRecord& m) { m.equipment[1].name = "Mine1_Wash"; }},
        {"not a number", [](MineRecord& m) { m.equipment[0].startPrice = "9e13"; }},
    };
    for (const Case& c : cases) {
        // New records for every case, so that the damage of one does not carry over to the next.
        SiteRecords records = SixMines();
        c.spoil(records.mines.back());
        Built built(records);
        std::vector<std::string> errors;
        for (const engine::LogLine& line : built.world.log().Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        // Must stop the test when it fails, as errors[0] is read right after it.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("mine 6 'Mine6_TestPit'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.what), std::string::npos) << errors[0];
        // A refused record must not leave half a site behind: not even the five sound mines or the
        // money are created.
        EXPECT_FALSE(built.h.game.built()) << c.what;
        EXPECT_TRUE(built.world.app().FindObjectsOfType<game::MineSlot>().empty()) << c.what;
        EXPECT_TRUE(built.world.app().FindObjectsOfType<game::Currency>().empty()) << c.what;
    }
}
