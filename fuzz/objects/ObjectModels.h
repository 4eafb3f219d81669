#pragma once
// The model files the objects target's elements name, written below the scratch folder: "m\models.qorm" (models
// "alpha" and "beta"), "m\hit.qort" (triangle sets "area" and "btn_T") and "m\pts.qorp" (point set "dots"). Shared
// by the target and its seed maker, so seeds and files agree.

#include <string>
#include <utility>
#include <vector>

namespace qorfuzz
{

// (file name below the data folder, bytes).
std::vector<std::pair<std::string, std::string>> ObjectModelFiles();

} // namespace qorfuzz
