// A plan of an install run as a person reads it (UTF-8 text, per disk) and as one JSON document.
#pragma once

#include <string>

#include "installer/engine/install_plan.h"

namespace installer::engine {

std::string PlanText(const InstallPlan& plan);
std::string PlanJson(const InstallPlan& plan);

}  // namespace installer::engine
