/*
 * Turns an equipment kind into fixed text, one case per enumerator; the results are string
 * literals, so callers free nothing.
 */
#include "game/economy/EquipmentType.h"

namespace game {

const char* ToString(EquipmentType type) {
    // Without a default label, compilers that check enum switches can warn when a new enumerator
    // has no case.
    switch (type) {
        case EquipmentType::Excavator:
            return "Excavator";
        case EquipmentType::Dumper:
            return "Dumper";
        case EquipmentType::Wash:
            return "Wash";
        case EquipmentType::Generator:
            return "Generator";
        case EquipmentType::Pump:
            return "Pump";
        case EquipmentType::Loader:
            return "Loader";
        case EquipmentType::Dozer:
            return "Dozer";
        case EquipmentType::Conveyor:
            return "Conveyor";
        case EquipmentType::Dredge_Excavator:
            return "Dredge_Excavator";
        case EquipmentType::Dredge_Drill:
            return "Dredge_Drill";
        case EquipmentType::Dredge_Bucket:
            return "Dredge_Bucket";
    }
    // Reached by a cast number such as 11.
    return "Unknown";
}

}  // namespace game
