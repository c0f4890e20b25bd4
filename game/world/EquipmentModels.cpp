/*
 * Holds the part tables and picks one by equipment type. A row gives name, shape, paint, position,
 * turn in degrees and size, then optionally the index, counted from 0, of the row it hangs on. A
 * row with an index is placed in that parent's frame and moves with it, while one without is
 * placed in the model's own frame. The indices are plain numbers, so adding, removing or moving a
 * row above a group means renumbering the group's children.
 */
#include "game/world/SiteModels.h"

// The eleven kinds of equipment as tables of parts. Each stands on y = 0 with its front
// towards +x and its left side (the side the camera sees) towards -z. Every model names one
// part "Body"; parts named "Drum", "Fan", "Bed", "Blade", "Drill" and "Ladder" are the
// pivots their moving parts turn with; "Track_*", "Belt" and "Chain" run by their texture.

namespace game {

namespace {

using S = PartShape;
using P = Paint;

// Parts turn about their own centres, so a joint holds only while centres, lengths and angles
// agree. The boom's half length of 1.3 at 35 degrees puts its tip near (2.53, 3.10), and the arm's
// 0.95 at -65 degrees puts its upper end at nearly the same point. Change either angle and the
// centres must be worked out again. The window is a block pushed through the cab: its near face
// lies at z = -0.90 against the cab's -0.875, so the glass stands 0.025 proud.
const std::vector<ModelPart> kExcavator = {
    {"Track_L", S::Track, P::Tread, {0, 0.4f, -0.8f}},
    {"Track_R", S::Track, P::Tread, {0, 0.4f, 0.8f}},
    {"Undercarriage", S::Box, P::Dark, {0, 0.45f, 0}, {}, {2.2f, 0.4f, 1.1f}},
    {"Turntable", S::Cylinder, P::Dark, {0, 0.75f, 0}, {}, {1.3f, 0.2f, 1.3f}},
    {"Body", S::Box, P::Yellow, {-0.25f, 1.35f, 0}, {}, {2.1f, 1.0f, 1.8f}},
    {"Counterweight", S::Box, P::Orange, {-1.5f, 1.25f, 0}, {}, {0.45f, 0.8f, 1.8f}},
    {"Cab", S::Box, P::Yellow, {0.45f, 2.3f, -0.45f}, {}, {0.9f, 0.95f, 0.85f}},
    {"Window", S::Box, P::Glass, {0.52f, 2.42f, -0.46f}, {}, {0.8f, 0.5f, 0.88f}},
    {"Exhaust", S::Cylinder, P::Dark, {-1.0f, 2.1f, 0.5f}, {}, {0.14f, 0.5f, 0.14f}},
    {"Boom", S::Box, P::Orange, {1.47f, 2.35f, 0.3f}, {0, 0, 35}, {2.6f, 0.38f, 0.38f}},
    {"Ram", S::Box, P::Steel, {1.15f, 1.9f, 0.3f}, {0, 0, 48}, {1.3f, 0.14f, 0.14f}},
    {"Arm", S::Box, P::Orange, {2.93f, 2.23f, 0.3f}, {0, 0, -65}, {1.9f, 0.3f, 0.3f}},
    {"Bucket", S::Wedge, P::Dark, {3.45f, 1.05f, 0.3f}, {0, 90, 0}, {0.8f, 0.75f, 0.9f}},
};

// Rows with a 10 at the end hang on "Bed", the row at index 10, so the ore and the canopy tip
// along with the tray. Their positions count from the hinge: the canopy's 0.93 plus the hinge's
// 1.05 puts its centre at 1.98 and its top at 2.03, under the cab's 2.05. Wheels sit at half their
// 1.1 diameter to touch y = 0. Hubs are given only to the wheels on the camera's side.
const std::vector<ModelPart> kDumper = {
    {"Chassis", S::Box, P::Dark, {0, 0.85f, 0}, {}, {3.6f, 0.35f, 1.2f}},
    {"Wheel_FL", S::Cylinder, P::Dark, {1.15f, 0.55f, -0.75f}, {90, 0, 0}, {1.1f, 0.45f, 1.1f}},
    {"Wheel_FR", S::Cylinder, P::Dark, {1.15f, 0.55f, 0.75f}, {90, 0, 0}, {1.1f, 0.45f, 1.1f}},
    {"Wheel_RL", S::Cylinder, P::Dark, {-1.05f, 0.55f, -0.75f}, {90, 0, 0}, {1.1f, 0.45f, 1.1f}},
    {"Wheel_RR", S::Cylinder, P::Dark, {-1.05f, 0.55f, 0.75f}, {90, 0, 0}, {1.1f, 0.45f, 1.1f}},
    {"Hub_FL", S::Cylinder, P::Steel, {1.15f, 0.55f, -0.99f}, {90, 0, 0}, {0.5f, 0.04f, 0.5f}},
    {"Hub_RL", S::Cylinder, P::Steel, {-1.05f, 0.55f, -0.99f}, {90, 0, 0}, {0.5f, 0.04f, 0.5f}},
    {"Cab", S::Box, P::Yellow, {1.3f, 1.55f, -0.25f}, {}, {0.85f, 1.0f, 0.7f}},
    {"Window", S::Box, P::Glass, {1.36f, 1.7f, -0.26f}, {}, {0.76f, 0.45f, 0.74f}},
    {"Hood", S::Box, P::Yellow, {1.35f, 1.3f, 0.35f}, {}, {0.9f, 0.55f, 0.5f}},
    // The bed tips about its rear hinge.
    {"Bed", S::Group, P::Orange, {-1.75f, 1.05f, 0}},
    {"Body", S::Box, P::Orange, {1.3f, 0.1f, 0}, {}, {2.7f, 0.2f, 1.7f}, 10},
    {"BedFront", S::Box, P::Orange, {2.6f, 0.55f, 0}, {}, {0.15f, 0.9f, 1.7f}, 10},
    {"BedSide_L", S::Box, P::Orange, {1.3f, 0.5f, -0.82f}, {}, {2.7f, 0.8f, 0.08f}, 10},
    {"BedSide_R", S::Box, P::Orange, {1.3f, 0.5f, 0.82f}, {}, {2.7f, 0.8f, 0.08f}, 10},
    // Just under the cab's roof, so the two never share a plane and flicker.
    {"Canopy", S::Box, P::Orange, {2.95f, 0.93f, 0}, {}, {0.7f, 0.1f, 1.7f}, 10},
    {"Load", S::Pyramid, P::Ore, {1.3f, 0.55f, 0}, {0, 45, 0}, {1.5f, 0.7f, 1.5f}, 10},
};

// The drum's cylinder is laid along x by its 90 degree turn about z, so its size of 3.0 is its
// length. The ribs are 1.2 square inside a drum of radius 0.65: their flat sides, at 0.6, stay
// hidden and only the corners, at about 0.85, stick out. Rib_2 is turned 45 degrees so its corners
// fall between those of Rib_1. The chute slopes down towards -x and ends near (-3.0, 1.05), just
// above the tailings, whose tip is at 0.9.
const std::vector<ModelPart> kWash = {
    {"Skid", S::Box, P::Dark, {0, 0.15f, 0}, {}, {3.8f, 0.3f, 1.6f}},
    {"Leg_FL", S::Box, P::Steel, {1.3f, 0.9f, -0.6f}, {}, {0.18f, 1.4f, 0.18f}},
    {"Leg_FR", S::Box, P::Steel, {1.3f, 0.9f, 0.6f}, {}, {0.18f, 1.4f, 0.18f}},
    {"Leg_RL", S::Box, P::Steel, {-1.3f, 0.9f, -0.6f}, {}, {0.18f, 1.4f, 0.18f}},
    {"Leg_RR", S::Box, P::Steel, {-1.3f, 0.9f, 0.6f}, {}, {0.18f, 1.4f, 0.18f}},
    {"Frame", S::Box, P::Orange, {0, 1.6f, 0}, {}, {3.2f, 0.2f, 1.5f}},
    // The drum turns about its own axis, x.
    {"Drum", S::Group, P::Yellow, {0, 2.4f, 0}},
    {"Body", S::Cylinder, P::Yellow, {0, 0, 0}, {0, 0, 90}, {1.3f, 3.0f, 1.3f}, 6},
    {"Rib_1", S::Box, P::Dark, {-0.95f, 0, 0}, {}, {0.14f, 1.2f, 1.2f}, 6},
    {"Rib_2", S::Box, P::Dark, {0.95f, 0, 0}, {45, 0, 0}, {0.14f, 1.2f, 1.2f}, 6},
    {"Stripe", S::Box, P::Orange, {0, 0.62f, 0}, {}, {3.05f, 0.1f, 0.25f}, 6},
    {"Hopper", S::Box, P::Orange, {2.0f, 3.2f, 0}, {}, {1.0f, 0.7f, 1.3f}},
    {"HopperNeck", S::Cone, P::Dark, {2.0f, 2.6f, 0}, {180, 0, 0}, {1.1f, 0.6f, 1.1f}},
    {"Chute", S::Box, P::Steel, {-2.3f, 1.45f, 0}, {0, 0, 30}, {1.6f, 0.12f, 0.7f}},
    {"Tailings", S::Cone, P::Ore, {-3.1f, 0.45f, 0}, {}, {1.5f, 0.9f, 1.5f}},
    {"WaterTank", S::Cylinder, P::Steel, {-0.6f, 0.9f, 1.35f}, {}, {0.9f, 1.5f, 0.9f}},
};

// The layers on the camera's side step outwards in z to stay apart: the housing ends at -0.65, the
// grille at -0.685, and the blades begin at -0.69. Moving the fan back by more than 0.005 would
// sink them into the grille. Each blade is a bar through the hub, so three bars 60 degrees apart
// look like six arms.
const std::vector<ModelPart> kGenerator = {
    {"Skid", S::Box, P::Dark, {0, 0.12f, 0}, {}, {3.0f, 0.24f, 1.4f}},
    {"Body", S::Box, P::Yellow, {0, 0.95f, 0}, {}, {2.7f, 1.4f, 1.3f}},
    {"Roof", S::Box, P::Orange, {0, 1.7f, 0}, {}, {2.8f, 0.1f, 1.4f}},
    {"Stack", S::Cylinder, P::Dark, {-0.9f, 2.15f, 0.25f}, {}, {0.22f, 0.8f, 0.22f}},
    {"Grille", S::Cylinder, P::Dark, {0.5f, 0.95f, -0.66f}, {90, 0, 0}, {1.15f, 0.05f, 1.15f}},
    // The fan on the camera's side turns about z.
    {"Fan", S::Group, P::Steel, {0.5f, 0.95f, -0.71f}},
    {"Blade_1", S::Box, P::Steel, {0, 0, 0}, {0, 0, 0}, {0.98f, 0.16f, 0.04f}, 5},
    {"Blade_2", S::Box, P::Steel, {0, 0, 0}, {0, 0, 60}, {0.98f, 0.16f, 0.04f}, 5},
    {"Blade_3", S::Box, P::Steel, {0, 0, 0}, {0, 0, 120}, {0.98f, 0.16f, 0.04f}, 5},
    {"Hub", S::Cylinder, P::Orange, {0, 0, -0.03f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, 5},
    {"Panel", S::Box, P::Steel, {-0.75f, 0.95f, -0.67f}, {}, {0.6f, 0.7f, 0.04f}},
    {"Lamp", S::Box, P::Red, {-0.75f, 1.2f, -0.7f}, {}, {0.14f, 0.1f, 0.04f}},
};

// No group here, so no part has a pivot to turn with. The pipes make one run away from the camera:
// up at z = 0, across from z = 0 to 2.2, then down at z = 2.15. Both uprights end at 2.3, inside
// the crossing pipe centred on 2.25, which hides the joints.
const std::vector<ModelPart> kPump = {
    {"Skid", S::Box, P::Dark, {0, 0.1f, 0}, {}, {2.4f, 0.2f, 1.1f}},
    {"Body", S::Cylinder, P::Yellow, {-0.45f, 0.65f, 0}, {0, 0, 90}, {0.85f, 1.1f, 0.85f}},
    {"MotorCap", S::Cylinder, P::Dark, {-1.05f, 0.65f, 0}, {0, 0, 90}, {0.6f, 0.12f, 0.6f}},
    {"Volute", S::Cylinder, P::Orange, {0.5f, 0.75f, 0}, {90, 0, 0}, {1.2f, 0.55f, 1.2f}},
    {"PipeUp", S::Cylinder, P::Steel, {0.5f, 1.65f, 0}, {}, {0.3f, 1.3f, 0.3f}},
    {"PipeOver", S::Cylinder, P::Steel, {0.5f, 2.25f, 1.1f}, {90, 0, 0}, {0.3f, 2.2f, 0.3f}},
    {"PipeDown", S::Cylinder, P::Steel, {0.5f, 1.35f, 2.15f}, {}, {0.3f, 1.9f, 0.3f}},
    {"Hose", S::Cylinder, P::Dark, {1.7f, 0.3f, 0}, {0, 0, 90}, {0.26f, 1.8f, 0.26f}},
    {"Gauge", S::Cylinder, P::White, {0.5f, 0.75f, -0.3f}, {90, 0, 0}, {0.3f, 0.04f, 0.3f}},
};

// Size is applied before the turn, so the bucket's 1.9, given as x, becomes its width across z
// once it is turned 90 degrees about y, and its 0.9 becomes its depth along x. Its turn is -90
// where the excavator's bucket has +90, so the wedge faces the other way. The arms drop at 25
// degrees to about (2.08, 0.73), inside the bucket's back.
const std::vector<ModelPart> kLoader = {
    {"Body", S::Box, P::Yellow, {-0.85f, 1.15f, 0}, {}, {1.7f, 1.0f, 1.35f}},
    {"Grille", S::Box, P::Dark, {-1.72f, 1.15f, 0}, {}, {0.05f, 0.7f, 1.0f}},
    {"Front", S::Box, P::Yellow, {0.55f, 0.95f, 0}, {}, {1.1f, 0.55f, 1.1f}},
    {"Cab", S::Box, P::Yellow, {-0.25f, 2.05f, 0}, {}, {0.95f, 0.9f, 1.05f}},
    {"Window", S::Box, P::Glass, {-0.22f, 2.15f, 0}, {}, {0.99f, 0.5f, 1.09f}},
    {"Roof", S::Box, P::Orange, {-0.25f, 2.55f, 0}, {}, {1.1f, 0.1f, 1.2f}},
    {"Wheel_FL", S::Cylinder, P::Dark, {0.75f, 0.62f, -0.78f}, {90, 0, 0}, {1.24f, 0.5f, 1.24f}},
    {"Wheel_FR", S::Cylinder, P::Dark, {0.75f, 0.62f, 0.78f}, {90, 0, 0}, {1.24f, 0.5f, 1.24f}},
    {"Wheel_RL", S::Cylinder, P::Dark, {-1.0f, 0.62f, -0.78f}, {90, 0, 0}, {1.24f, 0.5f, 1.24f}},
    {"Wheel_RR", S::Cylinder, P::Dark, {-1.0f, 0.62f, 0.78f}, {90, 0, 0}, {1.24f, 0.5f, 1.24f}},
    {"Hub_FL", S::Cylinder, P::Steel, {0.75f, 0.62f, -1.04f}, {90, 0, 0}, {0.5f, 0.04f, 0.5f}},
    {"Hub_RL", S::Cylinder, P::Steel, {-1.0f, 0.62f, -1.04f}, {90, 0, 0}, {0.5f, 0.04f, 0.5f}},
    {"Arm_L", S::Box, P::Orange, {1.4f, 1.05f, -0.5f}, {0, 0, -25}, {1.5f, 0.2f, 0.16f}},
    {"Arm_R", S::Box, P::Orange, {1.4f, 1.05f, 0.5f}, {0, 0, -25}, {1.5f, 0.2f, 0.16f}},
    {"Bucket", S::Wedge, P::Steel, {2.25f, 0.5f, 0}, {0, -90, 0}, {1.9f, 0.85f, 0.9f}},
    {"Exhaust", S::Cylinder, P::Dark, {-1.3f, 1.9f, 0.4f}, {}, {0.14f, 0.6f, 0.14f}},
};

// Only the face and the edge hang on the blade, at index 8. The push arms stay still and merely
// reach its pivot: centre 1.25 plus half of 1.2 gives x = 1.85. At rest the cutting edge's
// underside is at 0.6 - 0.5 - 0.05 = 0.05, so a downward swing has little room before it meets the
// ground.
const std::vector<ModelPart> kDozer = {
    {"Track_L", S::Track, P::Tread, {0, 0.4f, -0.7f}, {}, {0.95f, 1, 1}},
    {"Track_R", S::Track, P::Tread, {0, 0.4f, 0.7f}, {}, {0.95f, 1, 1}},
    {"Body", S::Box, P::Yellow, {-0.2f, 1.05f, 0}, {}, {2.3f, 0.8f, 1.3f}},
    {"Hood", S::Box, P::Yellow, {0.45f, 1.6f, 0}, {}, {1.1f, 0.4f, 0.9f}},
    {"Cab", S::Box, P::Yellow, {-0.55f, 2.0f, 0}, {}, {0.95f, 1.1f, 1.1f}},
    {"Window", S::Box, P::Glass, {-0.52f, 2.1f, 0}, {}, {0.99f, 0.6f, 1.14f}},
    {"Roof", S::Box, P::Orange, {-0.55f, 2.6f, 0}, {}, {1.1f, 0.1f, 1.25f}},
    {"Stack", S::Cylinder, P::Dark, {0.6f, 2.1f, 0.25f}, {}, {0.14f, 0.6f, 0.14f}},
    // The blade rises and falls about its arms' pivot.
    {"Blade", S::Group, P::Orange, {1.85f, 0.6f, 0}},
    {"BladeFace", S::Box, P::Orange, {0, 0, 0}, {0, 0, 8}, {0.22f, 1.05f, 2.3f}, 8},
    {"BladeEdge", S::Box, P::Steel, {0.06f, -0.5f, 0}, {}, {0.26f, 0.1f, 2.3f}, 8},
    {"PushArm_L", S::Box, P::Dark, {1.25f, 0.6f, -0.8f}, {}, {1.2f, 0.16f, 0.14f}},
    {"PushArm_R", S::Box, P::Dark, {1.25f, 0.6f, 0.8f}, {}, {1.2f, 0.16f, 0.14f}},
    {"Ripper", S::Box, P::Dark, {-1.55f, 0.55f, 0}, {0, 0, -15}, {0.16f, 0.9f, 0.2f}},
};

// The 0 that ends a row is a real parent, the incline at index 0, while the legs, hopper and pile
// leave it out and stay upright. Leg heights are therefore fitted by hand to the slope: at x = -3,
// 0 and 3 the belt's line is at about 1.0, 1.8 and 2.6, and the legs end at 0.9, 1.64 and 2.4.
// Changing the 15 degrees or the incline's height means resizing them. Each leg's centre is half
// its height, which keeps its foot on y = 0.
const std::vector<ModelPart> kConveyor = {
    // Everything on the incline turns with it: 15 degrees up towards the head end (+x).
    {"Incline", S::Group, P::Steel, {0, 1.8f, 0}, {0, 0, 15}},
    {"Belt", S::Belt, P::BeltTread, {0, 0, 0}, {}, {1, 1, 1}, 0},
    {"Body", S::Box, P::Orange, {0, 0, -0.48f}, {}, {8.0f, 0.36f, 0.1f}, 0},
    {"Rail_R", S::Box, P::Orange, {0, 0, 0.48f}, {}, {8.0f, 0.36f, 0.1f}, 0},
    {"HeadDrum", S::Cylinder, P::Dark, {4.0f, 0, 0}, {90, 0, 0}, {0.42f, 1.05f, 0.42f}, 0},
    {"TailDrum", S::Cylinder, P::Dark, {-4.0f, 0, 0}, {90, 0, 0}, {0.42f, 1.05f, 0.42f}, 0},
    {"Leg_1L", S::Box, P::Steel, {-3, 0.45f, -0.45f}, {}, {0.14f, 0.9f, 0.14f}},
    {"Leg_1R", S::Box, P::Steel, {-3, 0.45f, 0.45f}, {}, {0.14f, 0.9f, 0.14f}},
    {"Leg_2L", S::Box, P::Steel, {0, 0.82f, -0.45f}, {}, {0.14f, 1.64f, 0.14f}},
    {"Leg_2R", S::Box, P::Steel, {0, 0.82f, 0.45f}, {}, {0.14f, 1.64f, 0.14f}},
    {"Leg_3L", S::Box, P::Steel, {3, 1.2f, -0.45f}, {}, {0.14f, 2.4f, 0.14f}},
    {"Leg_3R", S::Box, P::Steel, {3, 1.2f, 0.45f}, {}, {0.14f, 2.4f, 0.14f}},
    {"Hopper", S::Box, P::Yellow, {-3.7f, 1.35f, 0}, {}, {1.0f, 0.7f, 1.3f}},
    {"Pile", S::Cone, P::Ore, {4.7f, 0.75f, 0}, {}, {2.6f, 1.5f, 2.6f}},
};

// The three dredges float: their origin is the water line.
const std::vector<ModelPart> kDredgeExcavator = {
    {"Pontoon_L", S::Box, P::Red, {0, 0.1f, -1.05f}, {}, {4.2f, 0.5f, 0.8f}},
    {"Pontoon_R", S::Box, P::Red, {0, 0.1f, 1.05f}, {}, {4.2f, 0.5f, 0.8f}},
    {"Deck", S::Box, P::White, {0, 0.45f, 0}, {}, {3.8f, 0.22f, 2.8f}},
    {"Body", S::Box, P::White, {-0.9f, 1.2f, 0.1f}, {}, {1.7f, 1.3f, 1.7f}},
    {"HouseRoof", S::Box, P::Red, {-0.9f, 1.92f, 0.1f}, {}, {1.9f, 0.14f, 1.9f}},
    {"Window", S::Box, P::Glass, {-0.85f, 1.4f, 0.1f}, {}, {1.74f, 0.45f, 1.74f}},
    {"Stack", S::Cylinder, P::Dark, {-1.5f, 2.3f, 0.6f}, {}, {0.16f, 0.7f, 0.16f}},
    {"Turntable", S::Cylinder, P::Dark, {0.8f, 0.65f, 0}, {}, {1.0f, 0.2f, 1.0f}},
    {"Boom", S::Box, P::Red, {1.68f, 1.29f, 0}, {0, 0, 35}, {2.4f, 0.32f, 0.32f}},
    {"Arm", S::Box, P::Red, {2.99f, 1.09f, 0}, {0, 0, -70}, {1.9f, 0.28f, 0.28f}},
    {"Bucket", S::Wedge, P::Dark, {3.45f, 0.05f, 0}, {0, 90, 0}, {0.8f, 0.7f, 0.9f}},
    {"Railing", S::Box, P::Steel, {0.4f, 0.8f, -1.35f}, {}, {3.4f, 0.06f, 0.06f}},
};

// The rod is centred on its pivot at y = 1.0 and is 3.2 long, so it runs from 2.6 down through the
// deck to 0.6 below the water line. The head, at 1.5 above the pivot, tops out at 2.7, just clear
// of Brace_2's underside at 2.74. The flight sits off the axis because a plain round rod would
// hardly show that it turns.
const std::vector<ModelPart> kDredgeDrill = {
    {"Pontoon_L", S::Box, P::Red, {0, 0.1f, -1.05f}, {}, {4.2f, 0.5f, 0.8f}},
    {"Pontoon_R", S::Box, P::Red, {0, 0.1f, 1.05f}, {}, {4.2f, 0.5f, 0.8f}},
    {"Deck", S::Box, P::White, {0, 0.45f, 0}, {}, {3.8f, 0.22f, 2.8f}},
    {"Body", S::Box, P::White, {-0.95f, 1.2f, 0.1f}, {}, {1.6f, 1.3f, 1.7f}},
    {"HouseRoof", S::Box, P::Red, {-0.95f, 1.92f, 0.1f}, {}, {1.8f, 0.14f, 1.9f}},
    {"Window", S::Box, P::Glass, {-0.9f, 1.4f, 0.1f}, {}, {1.64f, 0.45f, 1.74f}},
    {"Mast_L", S::Box, P::Red, {1.1f, 2.7f, -0.4f}, {}, {0.16f, 4.3f, 0.16f}},
    {"Mast_R", S::Box, P::Red, {1.1f, 2.7f, 0.4f}, {}, {0.16f, 4.3f, 0.16f}},
    {"Brace_1", S::Box, P::Steel, {1.1f, 1.5f, 0}, {}, {0.12f, 0.12f, 0.8f}},
    {"Brace_2", S::Box, P::Steel, {1.1f, 2.8f, 0}, {}, {0.12f, 0.12f, 0.8f}},
    {"Brace_3", S::Box, P::Steel, {1.1f, 4.1f, 0}, {}, {0.12f, 0.12f, 0.8f}},
    {"MastTop", S::Box, P::Red, {1.1f, 4.9f, 0}, {}, {0.5f, 0.3f, 1.0f}},
    // The drill string turns about y.
    {"Drill", S::Group, P::Steel, {1.1f, 1.0f, 0}},
    {"DrillRod", S::Cylinder, P::Steel, {0, 0, 0}, {}, {0.16f, 3.2f, 0.16f}, 12},
    {"DrillHead", S::Cylinder, P::Dark, {0, 1.5f, 0}, {}, {0.5f, 0.4f, 0.5f}, 12},
    {"Flight", S::Box, P::Yellow, {0.22f, 1.5f, 0}, {}, {0.22f, 0.26f, 0.12f}, 12},
    {"Tank", S::Cylinder, P::White, {-0.1f, 0.95f, 0.95f}, {0, 0, 90}, {0.6f, 1.4f, 0.6f}},
};

const std::vector<ModelPart> kDredgeBucket = {
    {"Pontoon_L", S::Box, P::Red, {0, 0.1f, -1.05f}, {}, {4.6f, 0.5f, 0.8f}},
    {"Pontoon_R", S::Box, P::Red, {0, 0.1f, 1.05f}, {}, {4.6f, 0.5f, 0.8f}},
    {"Deck", S::Box, P::White, {0, 0.45f, 0}, {}, {4.2f, 0.22f, 2.8f}},
    {"Body", S::Box, P::White, {-1.2f, 1.25f, 0.2f}, {}, {1.6f, 1.4f, 1.6f}},
    {"HouseRoof", S::Box, P::Red, {-1.2f, 2.02f, 0.2f}, {}, {1.8f, 0.14f, 1.8f}},
    {"Window", S::Box, P::Glass, {-1.15f, 1.5f, 0.2f}, {}, {1.64f, 0.45f, 1.64f}},
    {"Gantry_L", S::Box, P::Steel, {0.9f, 1.6f, -0.55f}, {0, 0, -15}, {0.14f, 2.4f, 0.14f}},
    {"Gantry_R", S::Box, P::Steel, {0.9f, 1.6f, 0.55f}, {0, 0, -15}, {0.14f, 2.4f, 0.14f}},
    {"GantryTop", S::Box, P::Red, {1.2f, 2.75f, 0}, {}, {0.3f, 0.2f, 1.3f}},
    // The bucket line runs down its ladder into the water.
    {"Ladder", S::Group, P::Red, {1.9f, 0.9f, 0}, {0, 0, -30}},
    {"Chain", S::BucketLine, P::BeltTread, {1.0f, 0, 0}, {}, {1, 1, 1}, 9},
    {"LadderBeam", S::Box, P::Red, {1.0f, 0, 0}, {}, {5.2f, 0.2f, 0.9f}, 9},
    {"Spout", S::Box, P::Steel, {0.2f, 1.1f, -1.2f}, {0, 0, -20}, {1.4f, 0.12f, 0.5f}},
};

}  // namespace

// Returns a reference to the table itself, without copying. The tables are filled during static
// initialisation, so do not call this from another file's static initialiser, where they may still
// be empty. A new type needs its own case.
const std::vector<ModelPart>& SiteModels::EquipmentParts(EquipmentType type) {
    switch (type) {
        case EquipmentType::Excavator:
            return kExcavator;
        case EquipmentType::Dumper:
            return kDumper;
        case EquipmentType::Wash:
            return kWash;
        case EquipmentType::Generator:
            return kGenerator;
        case EquipmentType::Pump:
            return kPump;
        case EquipmentType::Loader:
            return kLoader;
        case EquipmentType::Dozer:
            return kDozer;
        case EquipmentType::Conveyor:
            return kConveyor;
        case EquipmentType::Dredge_Excavator:
            return kDredgeExcavator;
        case EquipmentType::Dredge_Drill:
            return kDredgeDrill;
        case EquipmentType::Dredge_Bucket:
            return kDredgeBucket;
    }
    // Reached only by a value with no case above, such as a bad number cast to the type; it gets
    // the excavator, so the caller still has a model to build.
    return kExcavator;
}

}  // namespace game
