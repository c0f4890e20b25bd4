#include "game/scenes/GameScene.h"

namespace game::scenes {

// The economy's curve. Each level costs 1.3 times the last and adds the start profit twice
// again, so a piece pays back its next level in roughly 60 to 120 taps-plus-idle seconds
// early on. Each mine costs about 4 to 5 times what its last piece costs, and its pieces
// start where the previous mine's profits leave off, so every mine takes longer to reach
// than the one before while something is always within reach in the first hour.
const SiteTables& GameSiteTables() {
    static const SiteTables tables = [] {
        SiteTables t;
        t.moneyStart = "60";
        t.premiumStart = "10";
        t.startFuel = 600;
        t.startTankSize = 600;
        t.startUpgradePrice = 300;
        t.donateUpgradePrice = 5;
        t.taxProcent = 10;
        t.taxPayDonate = 3;

        using T = EquipmentType;
        t.mines = {
            {"Mine1_Quarry",
             "0",
             "0",
             {
                 //  name                      kind                    price        profit premium
                 {"Mine1_Excavator", T::Excavator, "50", "1", "2"},
                 {"Mine1_Dumper", T::Dumper, "400", "6", "4"},
                 {"Mine1_Wash", T::Wash, "2500", "30", "6"},
             }},
            {"Mine2_Riverbank",
             "12000",
             "20",
             {
                 {"Mine2_Generator", T::Generator, "20000", "150", "10"},
                 {"Mine2_Pump", T::Pump, "90000", "600", "14"},
                 {"Mine2_Loader", T::Loader, "350000", "2200", "18"},
             }},
            {"Mine3_OpenPit",
             "1500000",
             "40",
             {
                 {"Mine3_Dozer", T::Dozer, "2500000", "12000", "24"},
                 {"Mine3_Conveyor", T::Conveyor, "10000000", "45000", "30"},
                 {"Mine3_DredgeExcavator", T::Dredge_Excavator, "40000000", "160000", "36"},
             }},
            {"Mine4_Lagoon",
             "200000000",
             "80",
             {
                 {"Mine4_DredgeDrill", T::Dredge_Drill, "350000000", "1300000", "45"},
                 {"Mine4_DredgeBucket", T::Dredge_Bucket, "1500000000", "5000000", "55"},
                 {"Mine4_Excavator", T::Excavator, "6000000000", "18000000", "65"},
             }},
            {"Mine5_DeepShaft",
             "30000000000",
             "150",
             {
                 {"Mine5_Dumper", T::Dumper, "50000000000", "150000000", "80"},
                 {"Mine5_Wash", T::Wash, "220000000000", "600000000", "95"},
                 {"Mine5_Generator", T::Generator, "1000000000000", "2500000000", "110"},
             }},
        };
        return t;
    }();
    return tables;
}

}  // namespace game::scenes
