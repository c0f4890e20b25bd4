/*
 * Holds the ground and camp models as constant tables of parts and picks a table by ground or by
 * variant number. SiteModels::Build walks the chosen table and makes one scene object per row from
 * its name, shape, paint, position, Euler angles and scale. Box and cone shapes are centred on
 * their position, so a y of half the height stands a part on y = 0. Build also matches the names
 * "Body" and "Flag" exactly and hands those objects out on the model: without a "Body" row it
 * falls back to the root, and without a "Flag" row it sets no flag.
 */
#include "game/world/SiteModels.h"

// The grounds of the five mines and the camps, as tables of parts. A ground is a slab 26
// wide (x) from z = -7 to z = 14 with its top at y = 0; the equipment stands on the line
// z = 0 to 3, the camps at the back.

namespace game {

namespace {

using S = PartShape;
using P = Paint;

// Blocks in a row must share edges to close the 26 width: the first row spans x = -13 to -3, -3 to
// 7 and 7 to 13. The rows overlap in z, so no gap opens between them when seen from above.
const std::vector<ModelPart> kQuarry = {
    {"Body", S::Box, P::Quarry, {0, -0.25f, 3.5f}, {}, {26, 0.5f, 21}},
    // Rock terraces cut in blocks of uneven height, so the face reads as worked stone.
    {"Terrace_1a", S::Box, P::QuarryRock, {-8.0f, 0.5f, 10.2f}, {}, {10, 1.0f, 3.0f}},
    {"Terrace_1b", S::Box, P::Quarry, {2.0f, 0.65f, 10.4f}, {}, {10, 1.3f, 3.0f}},
    {"Terrace_1c", S::Box, P::QuarryRock, {10.0f, 0.45f, 10.0f}, {}, {6, 0.9f, 3.0f}},
    {"Terrace_2a", S::Box, P::Quarry, {-6.0f, 1.3f, 12.4f}, {}, {14, 2.6f, 2.0f}},
    {"Terrace_2b", S::Box, P::QuarryRock, {7.0f, 1.5f, 12.5f}, {}, {12, 3.0f, 2.0f}},
    {"Terrace_3", S::Box, P::Quarry, {0, 2.2f, 13.6f}, {}, {26, 4.4f, 1.0f}},
    {"Rock_1", S::Pyramid, P::QuarryRock, {-10.5f, 0.5f, 5.5f}, {0, 20, 0}, {1.8f, 1.0f, 1.6f}},
    {"Rock_2", S::Pyramid, P::QuarryRock, {3.5f, 0.35f, 6.5f}, {0, 60, 0}, {1.2f, 0.7f, 1.2f}},
    {"Rock_3", S::Pyramid, P::Quarry, {10.5f, 0.45f, -4.5f}, {0, 35, 0}, {1.4f, 0.9f, 1.3f}},
    {"Heap", S::Cone, P::QuarryRock, {-3.5f, 0.8f, 8.0f}, {}, {3.4f, 1.6f, 3.0f}},
};

// Flat layers need different top heights, or their faces flicker against each other. The river's
// top is at 0.02 + 0.05 = 0.07, clear of the sand at 0, and the ripples reach 0.085.
const std::vector<ModelPart> kRiverbank = {
    {"Body", S::Box, P::Sand, {0, -0.25f, 3.5f}, {}, {26, 0.5f, 21}},
    {"River", S::Box, P::River, {0, 0.02f, 6.6f}, {}, {26, 0.1f, 3.4f}},
    {"Ripple_1", S::Box, P::Foam, {-5.0f, 0.075f, 6.0f}, {}, {3.0f, 0.02f, 0.12f}},
    {"Ripple_2", S::Box, P::Foam, {4.0f, 0.075f, 7.2f}, {}, {2.2f, 0.02f, 0.12f}},
    {"Ripple_3", S::Box, P::Foam, {10.5f, 0.075f, 6.3f}, {}, {1.6f, 0.02f, 0.12f}},
    {"FarBank", S::Box, P::Grass, {0, 0.1f, 11.5f}, {}, {26, 0.2f, 5.0f}},
    {"Stone_1", S::Pyramid, P::QuarryRock, {-4.0f, 0.25f, 4.4f}, {0, 30, 0}, {0.8f, 0.5f, 0.7f}},
    {"Stone_2", S::Pyramid, P::QuarryRock, {8.5f, 0.3f, 4.6f}, {0, 10, 0}, {1.0f, 0.6f, 0.9f}},
    {"Bush_1", S::Cone, P::Foliage, {-10.0f, 0.9f, 10.5f}, {}, {1.6f, 1.8f, 1.6f}},
    {"Bush_2", S::Cone, P::Foliage, {5.0f, 0.8f, 12.0f}, {}, {1.4f, 1.6f, 1.4f}},
    {"Heap", S::Cone, P::Sand, {10.0f, 0.6f, 1.5f}, {}, {2.8f, 1.2f, 2.6f}},
};

// The pond's top at 0.09 lies 0.03 above its rim's at 0.06, which leaves the rim visible only
// where it reaches past the water, 0.75 at either end in x. Keep that order of heights when
// resizing them.
const std::vector<ModelPart> kOpenPit = {
    {"Body", S::Box, P::Ochre, {0, -0.25f, 3.5f}, {}, {26, 0.5f, 21}},
    {"Step_1", S::Box, P::OchreStep, {0, 0.5f, 9.5f}, {}, {26, 1.0f, 3.0f}},
    {"Step_2", S::Box, P::Ochre, {0, 1.25f, 11.75f}, {}, {26, 2.5f, 2.0f}},
    {"Step_3", S::Box, P::OchreStep, {0, 2.1f, 13.3f}, {}, {26, 4.2f, 1.4f}},
    {"SideStep_L", S::Box, P::OchreStep, {-12.2f, 0.5f, 3.5f}, {}, {1.6f, 1.0f, 21}},
    {"PondRim", S::Box, P::Sand, {-6.5f, 0.02f, 1.5f}, {}, {9.5f, 0.08f, 7.0f}},
    {"Pond", S::Box, P::Lagoon, {-6.5f, 0.04f, 1.5f}, {}, {8.0f, 0.1f, 5.6f}},
    {"Heap", S::Cone, P::OchreStep, {10.5f, 0.7f, 6.0f}, {}, {3.0f, 1.4f, 3.0f}},
};

// Three overlapping sheets are told apart by 0.005 of height: the shore tops out at 0.085, the
// water at 0.09 and the deep part at 0.095. The shore is 0.6 larger than the water both ways, so a
// 0.3 foam edge shows all round.
const std::vector<ModelPart> kLagoon = {
    {"Body", S::Box, P::Sand, {0, -0.25f, 3.5f}, {}, {26, 0.5f, 21}},
    {"Water", S::Box, P::Lagoon, {3.0f, 0.04f, 2.5f}, {}, {17, 0.1f, 10}},
    {"Deep", S::Box, P::River, {3.0f, 0.045f, 3.5f}, {}, {10, 0.1f, 5}},
    {"Shore", S::Box, P::Foam, {3.0f, 0.035f, 2.5f}, {}, {17.6f, 0.1f, 10.6f}},
    {"Ripple_1", S::Box, P::Foam, {-2.5f, 0.1f, -0.8f}, {}, {2.4f, 0.02f, 0.12f}},
    {"Ripple_2", S::Box, P::Foam, {9.0f, 0.1f, 5.6f}, {}, {2.0f, 0.02f, 0.12f}},
    {"Palm_1", S::Cylinder, P::Bark, {-11.0f, 1.2f, 9.0f}, {0, 0, 8}, {0.3f, 2.4f, 0.3f}},
    {"Palm_1Top", S::Pyramid, P::Foliage, {-10.8f, 2.6f, 9.0f}, {0, 45, 0}, {2.4f, 0.8f, 2.4f}},
    {"Palm_2", S::Cylinder, P::Bark, {12.0f, 1.1f, 9.5f}, {0, 0, -6}, {0.3f, 2.2f, 0.3f}},
    {"Palm_2Top", S::Pyramid, P::Foliage, {11.9f, 2.4f, 9.5f}, {0, 30, 0}, {2.2f, 0.8f, 2.2f}},
};

// The legs lean towards each other, so the beams shorten with height: 2.7 at y = 2 and 2.3 at y =
// 4. Changing the lean means refitting both. The sheave's 90 degrees about x lay the cylinder's
// axis along z, making it an upright wheel, and the rope hangs at x = 3.9, just inside the wheel's
// edge at 3.2 + 0.8 = 4.0.
const std::vector<ModelPart> kDeepShaft = {
    {"Body", S::Box, P::Earth, {0, -0.25f, 3.5f}, {}, {26, 0.5f, 21}},
    // The headframe over the shaft, between the machines and the back.
    {"Collar", S::Box, P::EarthDark, {3.2f, 0.08f, 9.5f}, {}, {4.0f, 0.16f, 4.0f}},
    {"Leg_L", S::Box, P::Red, {2.0f, 3.0f, 9.5f}, {0, 0, -6}, {0.35f, 6.0f, 0.35f}},
    {"Leg_R", S::Box, P::Red, {4.4f, 3.0f, 9.5f}, {0, 0, 6}, {0.35f, 6.0f, 0.35f}},
    {"Strut", S::Box, P::Red, {3.2f, 2.8f, 11.3f}, {-28, 0, 0}, {0.3f, 6.2f, 0.3f}},
    {"Beam_1", S::Box, P::Steel, {3.2f, 2.0f, 9.5f}, {}, {2.7f, 0.25f, 0.3f}},
    {"Beam_2", S::Box, P::Steel, {3.2f, 4.0f, 9.5f}, {}, {2.3f, 0.25f, 0.3f}},
    {"Top", S::Box, P::Red, {3.2f, 5.95f, 9.5f}, {}, {2.0f, 0.3f, 1.4f}},
    {"Sheave", S::Cylinder, P::Dark, {3.2f, 6.55f, 9.3f}, {90, 0, 0}, {1.6f, 0.2f, 1.6f}},
    {"Rope", S::Box, P::Dark, {3.9f, 3.5f, 9.3f}, {}, {0.05f, 6.0f, 0.05f}},
    {"Cage", S::Box, P::Steel, {3.9f, 1.2f, 9.3f}, {}, {0.7f, 0.9f, 0.7f}},
    {"Spoil_1", S::Cone, P::EarthDark, {-3.5f, 1.0f, 9.5f}, {}, {4.5f, 2.0f, 4.0f}},
    {"Spoil_2", S::Cone, P::Earth, {10.0f, 0.7f, 9.0f}, {}, {3.5f, 1.4f, 3.2f}},
};

// Camp positions are relative to the camp's own root, not to the ground. The flag's near edge is
// at 1.45 - 0.4 = 1.05, just off the pole's surface at 1.04, so move the pole and flag together.
const std::vector<ModelPart> kCampTents = {
    {"Body", S::Pyramid, P::Canvas, {0, 0.7f, 0}, {0, 45, 0}, {2.3f, 1.4f, 2.3f}},
    {"Tent_2", S::Pyramid, P::Green, {2.3f, 0.6f, 0.9f}, {0, 30, 0}, {1.9f, 1.2f, 1.9f}},
    {"Crate_1", S::Box, P::Wood, {-1.5f, 0.25f, -0.9f}, {0, 15, 0}, {0.5f, 0.5f, 0.5f}},
    {"Crate_2", S::Box, P::Wood, {-1.0f, 0.2f, -1.2f}, {0, -10, 0}, {0.4f, 0.4f, 0.4f}},
    {"Pole", S::Cylinder, P::Steel, {1.0f, 1.5f, -1.2f}, {}, {0.08f, 3.0f, 0.08f}},
    {"Flag", S::Box, P::FlagRed, {1.45f, 2.7f, -1.2f}, {}, {0.8f, 0.5f, 0.04f}},
};

// The roof is two wedges back to back, the rear one turned 180 degrees, overlapping by 0.05 at z =
// 0 so the ridge has no slit. The door and window stand 0.03 proud of the wall at z = -0.9; flush
// with it they would flicker.
const std::vector<ModelPart> kCampCabin = {
    {"Body", S::Box, P::Wood, {0, 0.7f, 0}, {}, {2.4f, 1.4f, 1.8f}},
    {"Roof_F", S::Wedge, P::Roof, {0, 1.7f, -0.5f}, {}, {2.7f, 0.6f, 1.05f}},
    {"Roof_B", S::Wedge, P::Roof, {0, 1.7f, 0.5f}, {0, 180, 0}, {2.7f, 0.6f, 1.05f}},
    {"Door", S::Box, P::Dark, {0.5f, 0.55f, -0.91f}, {}, {0.5f, 1.0f, 0.04f}},
    {"Window", S::Box, P::Glass, {-0.5f, 0.85f, -0.91f}, {}, {0.5f, 0.4f, 0.04f}},
    {"Tent", S::Pyramid, P::Canvas, {2.6f, 0.6f, 0.6f}, {0, 45, 0}, {1.9f, 1.2f, 1.9f}},
    {"Pole", S::Cylinder, P::Steel, {-1.8f, 1.5f, -0.6f}, {}, {0.08f, 3.0f, 0.08f}},
    {"Flag", S::Box, P::FlagBlue, {-1.35f, 2.7f, -0.6f}, {}, {0.8f, 0.5f, 0.04f}},
};

// Roof_2 repeats the x, z and turn of Cabin_2, as the two are separate rows: change one and the
// other must follow.
const std::vector<ModelPart> kCampCabins = {
    {"Body", S::Box, P::Wood, {0, 0.65f, 0}, {}, {2.2f, 1.3f, 1.7f}},
    {"Roof_F", S::Wedge, P::Roof, {0, 1.6f, -0.48f}, {}, {2.5f, 0.6f, 1.0f}},
    {"Roof_B", S::Wedge, P::Roof, {0, 1.6f, 0.48f}, {0, 180, 0}, {2.5f, 0.6f, 1.0f}},
    {"Door", S::Box, P::Dark, {0.4f, 0.5f, -0.86f}, {}, {0.5f, 0.95f, 0.04f}},
    {"Cabin_2", S::Box, P::Canvas, {2.6f, 0.6f, 0.8f}, {0, -10, 0}, {1.8f, 1.2f, 1.5f}},
    {"Roof_2", S::Box, P::Roof, {2.6f, 1.28f, 0.8f}, {0, -10, 0}, {2.0f, 0.16f, 1.7f}},
    {"Pole", S::Cylinder, P::Steel, {-1.7f, 1.5f, -0.8f}, {}, {0.08f, 3.0f, 0.08f}},
    {"Flag", S::Box, P::FlagRed, {-1.25f, 2.7f, -0.8f}, {}, {0.8f, 0.5f, 0.04f}},
    {"Fire", S::Cone, P::Orange, {1.2f, 0.2f, -1.4f}, {}, {0.4f, 0.4f, 0.4f}},
};

}  // namespace

// Returns a reference to the table itself, with no copy. The tables are filled during static
// initialisation, so other files' static initialisers must not call this.
const std::vector<ModelPart>& SiteModels::GroundParts(MineGround ground) {
    switch (ground) {
        case MineGround::Quarry:
            return kQuarry;
        case MineGround::Riverbank:
            return kRiverbank;
        case MineGround::OpenPit:
            return kOpenPit;
        case MineGround::Lagoon:
            return kLagoon;
        case MineGround::DeepShaft:
            return kDeepShaft;
    }
    // Reached only by a value that matches no case, which then gets the quarry instead of running
    // off the end.
    return kQuarry;
}

const std::vector<ModelPart>& SiteModels::CampParts(int variant) {
    // Holds pointers, so the tables are not copied. The order here is the variant number, and
    // kCampVariants must equal the number of entries: a larger count would leave null pointers for
    // the return to dereference.
    static const std::vector<ModelPart>* const kCamps[kCampVariants] = {&kCampTents, &kCampCabin,
                                                                        &kCampCabins};
    const int count = kCampVariants;
    // Wraps any variant into range, negatives included, since % keeps the sign of its left side.
    // With three camps, 4 gives 1, while -1 gives -1, then 2, then 2.
    return *kCamps[((variant % count) + count) % count];
}

}  // namespace game
