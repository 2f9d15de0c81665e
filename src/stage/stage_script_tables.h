// The stages' script tables, each in its own file (stage1_script.cpp, ...).
#pragma once

#include <span>

#include "stage/stage_scripts.h"

extern const std::span<const ScriptCall> kStage1Script;
extern const std::span<const ScriptCall> kStage2Script;
extern const std::span<const ScriptCall> kStage4Script;
extern const std::span<const ScriptCall> kStage5Script;
extern const std::span<const ScriptCall> kStage3Script;
