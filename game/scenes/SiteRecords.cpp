#include "game/scenes/SiteRecords.h"

namespace game::scenes {

// The economy's curve. Each level costs 1.3 times the last and adds the start profit twice
// again, so a piece pays back its next level in roughly 60 to 120 taps-plus-idle seconds
// early on. Each mine costs about 4 to 5 times what its last piece costs, and its pieces
// start where the previous mine's profits leave off, so every mine takes longer to reach
// than the one before while something is always within reach in the first hour. A camp pays
// about what the mine's first machine pays at its first levels.
//
// Poses: dredges float on the water boxes of their ground (their origin is the water line);
// the other machines stand on the ground. Yaws turn each one a little towards the camera.
const SiteRecords& GameSiteRecords() {
    static const SiteRecords records = [] {
        SiteRecords r;
        r.moneyStart = "60";
        r.premiumStart = "10";
        r.startFuel = 600;
        r.startTankSize = 600;
        r.startUpgradePrice = 300;
        r.donateUpgradePrice = 5;
        r.taxProcent = 10;
        r.taxPayDonate = 3;
        // A quarter and half an hour of the site's income, then a handful of gems: early on
        // the least amounts make the gift worth a tap.
        r.dailyGifts = {{900, "100", 0}, {1800, "250", 0}, {0, "0", 5}};

        using T = EquipmentType;
        using G = MineGround;
        using Pose = SlotPose;
        r.mines = {
            {"Mine1_Quarry",
             "0",
             "0",
             {
                 //  name                kind        price    profit premium  pose
                 {"Mine1_Excavator", T::Excavator, "50", "1", "2", Pose{{6.5f, 0, 1.0f}, 20}},
                 {"Mine1_Dumper", T::Dumper, "400", "6", "4", Pose{{0, 0, 0}, -20}},
                 {"Mine1_Wash", T::Wash, "2500", "30", "6", Pose{{-6.5f, 0, 2.0f}, 15}},
             },
             G::Quarry,
             Pose{{-1.5f, 0, 6.6f}, -15},
             0,
             1},
            {"Mine2_Riverbank",
             "12000",
             "20",
             {
                 {"Mine2_Generator", T::Generator, "20000", "150", "10", Pose{{6.5f, 0, 1.0f}, 15}},
                 {"Mine2_Pump", T::Pump, "90000", "600", "14", Pose{{0, 0, 2.4f}, 10, 1.4f}},
                 {"Mine2_Loader", T::Loader, "350000", "2200", "18", Pose{{-6.5f, 0, 0.5f}, 25}},
             },
             G::Riverbank,
             Pose{{8.5f, 0, 9.0f}, 10},
             1,
             50},
            {"Mine3_OpenPit",
             "1500000",
             "40",
             {
                 {"Mine3_Dozer", T::Dozer, "2500000", "12000", "24", Pose{{7.0f, 0, 0.5f}, 25}},
                 {"Mine3_Conveyor", T::Conveyor, "10000000", "45000", "30",
                  Pose{{1.5f, 0, 3.5f}, 0}},
                 {"Mine3_DredgeExcavator", T::Dredge_Excavator, "40000000", "160000", "36",
                  Pose{{-6.5f, 0.09f, 1.5f}, 20}},
             },
             G::OpenPit,
             Pose{{8.5f, 0, 8.0f}, -10},
             2,
             3000},
            {"Mine4_Lagoon",
             "200000000",
             "80",
             {
                 {"Mine4_DredgeDrill", T::Dredge_Drill, "350000000", "1300000", "45",
                  Pose{{7.5f, 0.09f, 2.0f}, 15}},
                 {"Mine4_DredgeBucket", T::Dredge_Bucket, "1500000000", "5000000", "55",
                  Pose{{0, 0.09f, 3.0f}, -10}},
                 {"Mine4_Excavator", T::Excavator, "6000000000", "18000000", "65",
                  Pose{{-8.0f, 0, 0}, 30}},
             },
             G::Lagoon,
             Pose{{-8.0f, 0, 8.0f}, 15},
             0,
             200000},
            {"Mine5_DeepShaft",
             "30000000000",
             "150",
             {
                 {"Mine5_Dumper", T::Dumper, "50000000000", "150000000", "80",
                  Pose{{6.5f, 0, 0.5f}, 20}},
                 {"Mine5_Wash", T::Wash, "220000000000", "600000000", "95",
                  Pose{{0, 0, 2.0f}, -15}},
                 {"Mine5_Generator", T::Generator, "1000000000000", "2500000000", "110",
                  Pose{{-6.5f, 0, 1.0f}, 15}},
             },
             G::DeepShaft,
             Pose{{-9.0f, 0, 6.0f}, -20},
             1,
             20000000},
        };
        return r;
    }();
    return records;
}

}  // namespace game::scenes
