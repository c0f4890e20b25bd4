#pragma once

namespace game {

// The kind of a piece of equipment. Scenes store the numbers, so they never change.
enum class EquipmentType : int {
    Excavator = 0,
    Dumper = 1,
    Wash = 2,
    Generator = 3,
    Pump = 4,
    Loader = 5,
    Dozer = 6,
    Conveyor = 7,
    Dredge_Excavator = 8,
    Dredge_Drill = 9,
    Dredge_Bucket = 10,
};

// The enumerator's own name ("Dredge_Drill"); "Unknown" for a number outside the list.
const char* ToString(EquipmentType type);

}  // namespace game
