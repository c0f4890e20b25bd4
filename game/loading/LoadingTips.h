#pragma once

#include <string>
#include <vector>

#include "engine/platform/services/TableLocalization.h"

namespace game {

// The loading scene's tips, shipped in the program: keys "LoadingTip01".."LoadingTip12".
const std::vector<std::string>& LoadingTipKeys();
// The tips in English, the fallback language, in the order of their keys.
const std::vector<std::string>& EnglishLoadingTips();
// Adds the tips in every language we ship (English and German) to a localization table.
void AddLoadingTips(engine::TableLocalization& localization);

}  // namespace game
